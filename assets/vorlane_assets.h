// Embedded data of the show, generated at build time by the programs in tools/.
#ifndef VORLANE_ASSETS_H
#define VORLANE_ASSETS_H

#include <cstdint>

// The music: an Impulse Tracker module.
extern const unsigned char g_MUSIC_MAIN[];
extern const int g_nMUSIC_MAIN_LENGTH;

#endif  // VORLANE_ASSETS_H
