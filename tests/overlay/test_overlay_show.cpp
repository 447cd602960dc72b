// The whole driver with the overlay, on the virtual clock: pausing through the menu
// freezes the show, its clock and the music; Play resumes them; Exit ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mikmod_recorder.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "mox_tinymenu_vol.h"
#include "music_reader.h"
#include "run_show.h"
#include "virtual_show.h"
#include "vorlane_main.h"

namespace {
std::vector<uint32_t> g_paintClocks;  // demo clock of every Paint, in order

template <int Row>
int RecordPaint(uint32_t ulElapsed, uint32_t, int) {
    g_paintClocks.push_back(g_DEMO_TIMELINE[Row].ulStartMs + ulElapsed);
    return 0;
}
int NoReset() { return 0; }

// What the music player looks like at the start of a frame.
struct MusicSample {
    const MDRIVER* pDriver;  // the output driver libmikmod opened
    int bPaused;
    int nPosition;  // song position * 64 + row
    int nUpdates;
    uint32_t ulClock;
};

class OverlayShow : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < DEMO_PART_COUNT; ++i) saved[i] = g_DEMO_TIMELINE[i];
        int (*const paints[])(uint32_t, uint32_t, int) = {RecordPaint<0>, RecordPaint<1>,
                                                          RecordPaint<2>, RecordPaint<3>,
                                                          RecordPaint<4>, RecordPaint<5>};
        for (int i = 0; i < DEMO_PART_COUNT; ++i) {
            g_DEMO_TIMELINE[i].pfnPaint = paints[i];
            g_DEMO_TIMELINE[i].pfnReset = NoReset;
        }
        g_paintClocks.clear();
        g_mikmodRecord = MikModRecord{};
        g_pMikModTestModule = &module;
        // The clock is never reset by the overlay: each run starts with a clean one.
        g_TMV_ABSOLUTE_TIMER_START = 0;
        g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;
        show.ulNowMs = 500;
        show.Install();
    }
    void TearDown() override {
        for (int i = 0; i < DEMO_PART_COUNT; ++i) g_DEMO_TIMELINE[i] = saved[i];
        g_pMikModTestModule = nullptr;
    }
    // Runs the show; buttons(n) gives the mask of frame n, and every frame's start is
    // sampled into samples[n].
    int Run(MDRIVER* pDriver, std::function<uint32_t(uint32_t)> buttons) {
        show.buttons = [this, buttons](uint32_t n) {
            const MODULE* pModule = Player_GetModule();
            samples.push_back({md_driver, Player_Paused(),
                               pModule ? pModule->sngpos * 64 + pModule->patpos : -1,
                               g_mikmodRecord.nUpdates, MOX_TMV_Retrieve_Absolute_Timer()});
            return buttons(n);
        };
        return RunShow(pDriver, &out);
    }

    const std::vector<uint8_t> module = MakeTestItModule(200);
    DemoPartEntry saved[DEMO_PART_COUNT];
    VirtualShow show;
    std::vector<MusicSample> samples;
    std::string out;
};

TEST_F(OverlayShow, MenuPausesEverythingPlayResumesExitEnds) {
    // Frame: 10 START (menu), 330 START (Play), 400 START (menu), 430 RIGHT (to Exit),
    // 460 START (Exit).
    const auto buttons = [](uint32_t n) -> uint32_t {
        switch (n) {
            case 10: case 330: case 400: case 460: return MOX_BTN_START;
            case 430: return MOX_BTN_RIGHT;
            default: return 0;
        }
    };
    ASSERT_EQ(Run(&drv_nos, buttons), 0);
    const MikModRecord& r = g_mikmodRecord;
    ASSERT_NE(r.pLoaded, nullptr) << "the test module did not load";
    EXPECT_EQ(r.pLoadReader, &g_MainMusic);
    EXPECT_EQ(r.nLoadMaxChannels, 64);
    EXPECT_EQ(r.bLoadCurious, 0);
    EXPECT_EQ(r.volumes, std::vector<int>{44});  // the starting volume, once

    // Exit ends the loop right after its frame.
    EXPECT_EQ(show.ulFrames, 461u);
    ASSERT_EQ(samples.size(), 461u);

    // Painted only while running (frames 0-9 and 330-399), with a clock that continues
    // across the pause as if it had not happened.
    ASSERT_EQ(g_paintClocks.size(), 80u);
    for (size_t i = 1; i < g_paintClocks.size(); ++i)
        ASSERT_EQ(g_paintClocks[i] - g_paintClocks[i - 1], 16u) << "paint " << i;

    // While paused: the clock holds, the player is paused, nothing is mixed and the song
    // position stays.
    for (uint32_t n = 11; n <= 330; ++n) {
        EXPECT_EQ(samples[n].ulClock, samples[11].ulClock) << n;
        EXPECT_EQ(samples[n].bPaused, 1) << n;
        EXPECT_EQ(samples[n].nUpdates, samples[11].nUpdates) << n;
        EXPECT_EQ(samples[n].nPosition, samples[11].nPosition) << n;
    }
    EXPECT_EQ(samples[11].nUpdates, 10);
    EXPECT_GT(samples[10].nPosition, 0);
    // Running again after Play: mixing every frame, the song moving on from where it was.
    EXPECT_EQ(samples[331].bPaused, 0);
    EXPECT_EQ(samples[331].pDriver, &drv_nos);
    EXPECT_EQ(samples[400].nUpdates, 80);
    EXPECT_GT(samples[400].nPosition, samples[330].nPosition);
    EXPECT_EQ(samples[400].ulClock, samples[11].ulClock + 70 * 16);
    EXPECT_EQ(r.nUpdates, 80);

    // The music was paused twice and resumed once; shut-down stopped and freed it.
    const std::vector<std::string> want = {
        "Player_LoadGeneric", "Player_Start",  "Player_TogglePause", "Player_TogglePause",
        "Player_TogglePause", "Player_Stop",   "Player_Free",        "MikMod_Exit"};
    EXPECT_EQ(r.calls, want);
    EXPECT_EQ(out, "Hardware GP2X Library v1.01\n");
    EXPECT_EQ(g_GP2X_VIDEO_BASE_PTR, nullptr);
    EXPECT_EQ(g_RGBLayerRegion[4].bEnable, 1u);
    EXPECT_EQ(g_RGBLayerRegion[4].usBlendMode, 0);
}

// The desktop program's output driver: SDL, here on its dummy audio device.
TEST_F(OverlayShow, SdlSoundDriverStartsOnTheDummyDevice) {
    const auto buttons = [](uint32_t n) { return n < 30 ? 0u : uint32_t(MOX_BTN_QUIT); };
    ASSERT_EQ(Run(&drv_sdl, buttons), 0);
    EXPECT_EQ(out, "Hardware GP2X Library v1.01\n");
    EXPECT_NE(g_mikmodRecord.pLoaded, nullptr);
    EXPECT_EQ(g_paintClocks.size(), 30u);
    ASSERT_GE(samples.size(), 30u);
    EXPECT_EQ(samples[29].pDriver, &drv_sdl);
    EXPECT_EQ(samples[29].bPaused, 0);
    EXPECT_EQ(g_mikmodRecord.calls.back(), "MikMod_Exit");
}

TEST_F(OverlayShow, FailedSoundStartRunsOnlyTheTail) {
    ASSERT_EQ(Run(BrokenSoundDriver(), [](uint32_t) { return 0u; }), 1);
    EXPECT_EQ(out, std::string("Hardware GP2X Library v1.01\nCould not init sound: ") +
                       MikMod_strerror(MMERR_DETECTING_DEVICE) + "\n");
    EXPECT_EQ(g_mikmodRecord.calls,
              (std::vector<std::string>{"Player_Stop", "Player_Free(null)", "MikMod_Exit"}));
    EXPECT_TRUE(g_paintClocks.empty());
    EXPECT_EQ(show.ulFrames, 0u);
    EXPECT_EQ(g_GP2X_VIDEO_BASE_PTR, nullptr);
}
}  // namespace
