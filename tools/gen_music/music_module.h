// The show's music: the whole Impulse Tracker module, built from code.
#ifndef GEN_MUSIC_MUSIC_MODULE_H
#define GEN_MUSIC_MUSIC_MODULE_H

#include <cstdint>
#include <vector>

namespace music {

// The .it file's bytes; the same on every call and every build.
std::vector<uint8_t> BuildMusicModule();

}  // namespace music

#endif  // GEN_MUSIC_MUSIC_MODULE_H
