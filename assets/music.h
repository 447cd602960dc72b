// The show's music, embedded at build time.
#ifndef ASSETS_MUSIC_H
#define ASSETS_MUSIC_H

#include <cstdint>

// The music: an Impulse Tracker module.
extern const unsigned char g_MUSIC_MAIN[];
extern const int g_nMUSIC_MAIN_LENGTH;

#endif  // ASSETS_MUSIC_H
