// libmikmod's Impulse Tracker loader on every cut of a module, through the memory reader:
// each cut loads or is refused, none makes the loader read on for ever.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "mikmod_recorder.h"
#include "music_reader.h"

namespace {
TEST(MusicCutOff, EveryCutOfAModuleLoadsOrIsRefused) {
    md_device = RegisterMusicPlugins(&drv_nos);
    ASSERT_EQ(MikMod_Init(""), 0);
    const std::vector<uint8_t> module = MakeTestItModule(1);
    alarm(20);  // a cut the loader reads on for ever ends the test here
    int nLoaded = 0;
    for (size_t n = 1; n <= module.size(); ++n) {
        const std::vector<uint8_t> cut(module.begin(), module.begin() + long(n));
        PrepareMainMusicMREADER();
        g_pMainMusic = cut.data();
        g_nMainMusicLength = int(n);
        MODULE* pModule = Player_LoadGeneric(&g_MainMusic, 64, 0);
        EXPECT_GE(g_nMainMusicPtr, 0);
        EXPECT_LE(g_nMainMusicPtr, int(n));
        if (pModule) ++nLoaded;
        Player_Free(pModule);
    }
    alarm(0);
    MikMod_Exit();
    EXPECT_GE(nLoaded, 1);  // at least the whole module
}
}  // namespace
