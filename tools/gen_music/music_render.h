// Mixes a module with libmikmod exactly as the show plays it: through the program's memory
// reader and Impulse Tracker loader, at 22050 Hz, 16-bit stereo, software mixing, up to
// 64 voices, at a player volume of 0..128.
#ifndef GEN_MUSIC_MUSIC_RENDER_H
#define GEN_MUSIC_MUSIC_RENDER_H

#include <cstdint>
#include <vector>

namespace music {

constexpr int MIX_RATE = 22050;
constexpr int MIX_CHANNELS = 2;

// Interleaved left/right samples until the song ends (or after dMaxSeconds). Returns
// false, with nothing mixed, when libmikmod cannot start or cannot load the module.
bool RenderWithMikMod(const uint8_t* pModule, int nLength, int nVolume, double dMaxSeconds,
                      std::vector<int16_t>& mix);

}  // namespace music

#endif  // GEN_MUSIC_MUSIC_RENDER_H
