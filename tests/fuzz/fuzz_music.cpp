// Fuzz target: the memory reader driven by libmikmod's Impulse Tracker loader, as the
// driver sets them up, on mutated modules. The reader must serve only the module's own
// bytes and keep its position within 0..length; a module that loads is started and mixed
// for a few blocks, then stopped and freed.
//
// Input: the module bytes themselves.
#include <mikmod.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_input.h"
#include "music_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    md_device = RegisterMusicPlugins(&drv_nos);
    md_mixfreq = 22050;
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX | DMODE_SOFT_MUSIC;
    if (MikMod_Init("")) FuzzFail("libmikmod does not start with the no-sound driver");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize > (1u << 20)) return 0;
    // A copy of exactly the module's size, so a read past its end is caught.
    auto* pModuleBytes = static_cast<unsigned char*>(std::malloc(nSize ? nSize : 1));
    if (nSize) std::memcpy(pModuleBytes, pData, nSize);
    PrepareMainMusicMREADER();
    g_pMainMusic = pModuleBytes;
    g_nMainMusicLength = int(nSize);

    MODULE* pModule = Player_LoadGeneric(&g_MainMusic, 64, 0);
    if (g_nMainMusicPtr < 0 || g_nMainMusicPtr > g_nMainMusicLength)
        FuzzFail("the reader's position left the module");
    if (pModule) {
        Player_Start(pModule);
        for (int i = 0; i < 4 && Player_Active(); ++i) MikMod_Update();
        Player_Stop();
        Player_Free(pModule);
    }
    g_pMainMusic = nullptr;
    g_nMainMusicLength = 0;
    std::free(pModuleBytes);
    return 0;
}
