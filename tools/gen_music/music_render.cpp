// Renders a module to PCM through libmikmod's no-sound driver, as the show would play it.
#include "music_render.h"

#include <mikmod.h>

#include "music_reader.h"

namespace music {

bool RenderWithMikMod(const uint8_t* pModule, int nLength, int nVolume, double dMaxSeconds,
                      std::vector<int16_t>& mix) {
    mix.clear();
    PrepareMainMusicMREADER();
    g_pMainMusic = pModule;
    g_nMainMusicLength = nLength;
    // No sound device: the no-sound driver leaves the mixing to VC_WriteBytes below.
    md_device = RegisterMusicPlugins(&drv_nos);
    md_mixfreq = MIX_RATE;
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX | DMODE_SOFT_MUSIC;
    if (MikMod_Init("") != 0) return false;
    MODULE* pPlayer = Player_LoadGeneric(&g_MainMusic, 64, 0);
    if (!pPlayer) {
        MikMod_Exit();
        return false;
    }
    Player_Start(pPlayer);
    Player_SetVolume(SWORD(nVolume));

    const size_t nMaxSamples = size_t(dMaxSeconds * MIX_RATE) * MIX_CHANNELS;
    std::vector<int16_t> block(1024 * MIX_CHANNELS);
    while (Player_Active() && mix.size() < nMaxSamples) {
        VC_WriteBytes(reinterpret_cast<SBYTE*>(block.data()), ULONG(block.size() * 2));
        mix.insert(mix.end(), block.begin(), block.end());
    }
    Player_Stop();
    Player_Free(pPlayer);
    MikMod_Exit();
    return true;
}

}  // namespace music
