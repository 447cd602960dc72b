// The driver loop end to end on the virtual clock, headless.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "mox_quitRequest.h"
#include "mox_tinymenu_vol.h"
#include "mox_viewer.h"
#include "run_show.h"
#include "virtual_show.h"
#include "timeline_stand_in.h"
#include "vorlane_main.h"

namespace {
struct Paint {
    int nRow;
    uint32_t ulElapsed, ulDuration;
    int nMode;
};
std::vector<Paint> g_paints;
int g_nResets = 0;

template <int Row>
int RecordPaint(uint32_t ulElapsed, uint32_t ulDuration, int nMode) {
    g_paints.push_back({Row, ulElapsed, ulDuration, nMode});
    return 0;
}
int RecordReset() {
    ++g_nResets;
    return 0;
}

class Driver : public ::testing::Test {
  protected:
    void SetUp() override {
        parts.Install({RecordPaint<1>, RecordPaint<2>, RecordPaint<3>, RecordPaint<4>,
                       RecordPaint<5>, RecordPaint<6>},
                      RecordReset);
        g_paints.clear();
        g_nResets = 0;
        show.Install();
    }
    void TearDown() override {
        parts.Restore();
    }
    int Run(MDRIVER* pDriver = &drv_nos) { return RunShow(pDriver, &out); }
    TimelineStandIn parts;
    VirtualShow show;
    std::string out;
};

TEST_F(Driver, QuitHeldAtFirstFrameEndsWithoutPaintAndShutsDown) {
    show.buttons = [](uint32_t) { return uint32_t(MOX_BTN_QUIT); };
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(g_paints.empty());
    EXPECT_EQ(show.ulFrames, 0u);
    EXPECT_EQ(g_nResets, DEMO_PART_COUNT);
    EXPECT_EQ(out, "Hardware GP2X Library v1.01\n");
    // Shut-down ran: the library is freed and region 5 is back to opaque.
    EXPECT_EQ(g_GP2X_VIDEO_BASE_PTR, nullptr);
    EXPECT_EQ(g_RGBLayerRegion[4].bEnable, 1u);
    EXPECT_EQ(g_RGBLayerRegion[4].usBlendMode, 0);
    EXPECT_EQ(g_YUVScaler[0].usH, 1024);
    EXPECT_EQ(g_YUVScaler[1].usV, 1024);
}

TEST_F(Driver, PaintsTheRowOfTheClockWithElapsedAndDuration) {
    const struct {
        uint32_t ulClock;
        int nRow;
        uint32_t ulElapsed, ulDuration;
    } cases[] = {
        {0, 1, 0, 11000},         {10999, 1, 10999, 11000}, {11000, 6, 0, 10000},
        {21000, 3, 0, 14000},     {35000, 2, 0, 12000},     {47000, 5, 0, 20000},
        {66999, 5, 19999, 20000}, {67000, 4, 0, 15000},
    };
    for (const auto& c : cases) {
        g_paints.clear();
        show.ulButtonReads = 0;
        // The clock starts with the music; the one frame comes c.ulClock ms later, then quit.
        show.buttons = [&](uint32_t n) {
            if (n == 0) show.ulNowMs += c.ulClock;
            return n == 0 ? 0u : uint32_t(MOX_BTN_QUIT);
        };
        ASSERT_EQ(Run(), 0);
        ASSERT_EQ(g_paints.size(), 1u) << c.ulClock;
        EXPECT_EQ(g_paints[0].nRow, c.nRow) << c.ulClock;
        EXPECT_EQ(g_paints[0].ulElapsed, c.ulElapsed) << c.ulClock;
        EXPECT_EQ(g_paints[0].ulDuration, c.ulDuration) << c.ulClock;
        EXPECT_EQ(g_paints[0].nMode, 0) << c.ulClock;
    }
}

TEST_F(Driver, LoopEndsAfterFirstFramePast81999) {
    show.buttons = [&](uint32_t n) {
        if (n == 0) show.ulNowMs += 81990;
        return 0u;
    };
    show.ulFrameMs = 9;  // 81990, 81999, 82008
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(g_paints.size(), 2u);
    EXPECT_EQ(g_paints[0].nRow, 4);
    EXPECT_EQ(g_paints[1].nRow, 4);
    EXPECT_EQ(g_paints[1].ulElapsed, 14999u);
    // The frame at 82008 paints nothing but is still presented before the loop ends.
    EXPECT_EQ(show.ulFrames, 3u);
}

TEST_F(Driver, WholeShowPlaysEveryRowInTimeOrder) {
    show.ulFrameMs = 20;
    EXPECT_EQ(Run(), 0);
    std::vector<int> order;
    for (const Paint& p : g_paints)
        if (order.empty() || order.back() != p.nRow) order.push_back(p.nRow);
    EXPECT_EQ(order, (std::vector<int>{1, 6, 3, 2, 5, 4}));
    EXPECT_EQ(show.ulFrames, 82000u / 20 + 1);
}

// Start-up (module loading, the parts' precomputation) may take seconds; the show's clock
// starts with the song, so its first frame is show time 0 and the song's first row.
TEST_F(Driver, SlowStartUpIsNotShowTime) {
    static VirtualShow* s_pShow = nullptr;
    s_pShow = &show;
    show.ulNowMs = 1000;
    for (DemoPartEntry& row : g_DEMO_TIMELINE)
        row.pfnReset = [] {
            s_pShow->ulNowMs += 700;
            return RecordReset();
        };
    struct Seen {
        uint32_t ulClock;
        uint32_t ulSongTime;  // 1/1024 s
        int nSongPos, nRow;
    };
    static std::vector<Seen> s_seen;
    s_seen.clear();
    g_DEMO_TIMELINE[0].pfnPaint = [](uint32_t ulElapsed, uint32_t, int) {
        const MODULE* pModule = Player_GetModule();
        s_seen.push_back({ulElapsed, pModule ? uint32_t(pModule->sngtime) : ~0u,
                          pModule ? pModule->sngpos : -1, pModule ? pModule->patpos : -1});
        return 0;
    };
    show.buttons = [](uint32_t n) { return n < 3 ? 0u : uint32_t(MOX_BTN_QUIT); };
    EXPECT_EQ(Run(), 0);
    s_pShow = nullptr;
    ASSERT_EQ(s_seen.size(), 3u);
    EXPECT_EQ(g_nResets, DEMO_PART_COUNT);
    EXPECT_EQ(s_seen[0].ulClock, 0u);
    EXPECT_EQ(s_seen[0].ulSongTime, 0u);
    EXPECT_EQ(s_seen[0].nSongPos, 0);
    EXPECT_EQ(s_seen[0].nRow, 0);
    EXPECT_EQ(s_seen[1].ulClock, 16u);
    EXPECT_EQ(s_seen[2].ulClock, 32u);
}

// Ctrl-C, kill, a hang-up and the window's close button end the show as the quit button does, also
// while the buttons come from the test hooks; the signal handlers found before are back
// afterwards.
TEST_F(Driver, SignalsAndWindowCloseEndTheShowCleanly) {
    struct sigaction counting {};
    counting.sa_handler = [](int) {};
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP}) sigaction(nSignal, &counting, nullptr);
    for (int nCause : {SIGINT, SIGTERM, SIGHUP, MOX_QUIT_WINDOW}) {
        SCOPED_TRACE(nCause);
        g_paints.clear();
        show.ulNowMs = 0;
        show.ulFrames = show.ulButtonReads = 0;
        static int s_nCause;
        s_nCause = nCause;
        show.buttons = [](uint32_t n) {
            if (n == 2 && s_nCause == MOX_QUIT_WINDOW) {
                SDL_Event ev{};
                ev.type = SDL_QUIT;
                SDL_PushEvent(&ev);
            } else if (n == 2) {
                raise(s_nCause);
            }
            return 0u;
        };
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(MOX_QuitRequested(), nCause);
        EXPECT_EQ(show.ulFrames, 2u);
        EXPECT_EQ(g_paints.size(), 2u);
        EXPECT_EQ(g_GP2X_VIDEO_BASE_PTR, nullptr);
        for (int nSignal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction now {};
            sigaction(nSignal, nullptr, &now);
            EXPECT_EQ(now.sa_handler, counting.sa_handler) << nSignal;
        }
    }
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP}) signal(nSignal, SIG_DFL);
}

// A show that ended paused (the menu open, or frozen) leaves the next show in the same
// process (the web page's "play again") a running clock from 0.
TEST_F(Driver, NextShowStartsOnARunningClockWhateverEndedTheLastOne) {
    for (const char* szEnd : {"menu", "freeze"}) {
        SCOPED_TRACE(szEnd);
        static bool s_bMenu;
        s_bMenu = szEnd[0] == 'm';
        show.ulButtonReads = 0;
        show.buttons = [](uint32_t n) {
            if (n == 2 && s_bMenu) return uint32_t(MOX_BTN_START);
            if (n == 2) MOX_Viewer_Press(MOX_VIEW_FREEZE);
            return n < 5 ? 0u : uint32_t(MOX_BTN_QUIT);
        };
        ASSERT_EQ(Run(), 0);
        ASSERT_NE(g_TMV_ABSOLUTE_TIMER_START_PAUSE, 0u) << "the show did not end paused";
        g_paints.clear();
        show.ulButtonReads = 0;
        show.buttons = [](uint32_t n) { return n < 4 ? 0u : uint32_t(MOX_BTN_QUIT); };
        ASSERT_EQ(Run(), 0);
        std::vector<uint32_t> elapsed;
        for (const Paint& p : g_paints) elapsed.push_back(p.ulElapsed);
        EXPECT_EQ(elapsed, (std::vector<uint32_t>{0, 16, 32, 48}));
    }
}

// Without a silent driver to fall back on (the handheld), a failed sound start ends the
// program with 1.
TEST_F(Driver, FailedSoundStartPrintsMessageAndRestores) {
    EXPECT_EQ(Run(BrokenSoundDriver()), 1);
    EXPECT_EQ(out.rfind("Hardware GP2X Library v1.01\nCould not init sound: ", 0), 0u) << out;
    EXPECT_TRUE(g_paints.empty());
    EXPECT_EQ(g_nResets, 0);
    EXPECT_EQ(show.ulFrames, 0u);
    EXPECT_EQ(g_GP2X_VIDEO_BASE_PTR, nullptr);
}

TEST(DriverNoDisplay, MissingDisplayReportsCauseAndExits1) {
    // An unknown video driver makes the window impossible to open.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    VorlanePlatform platform{};
    platform.pSoundDriver = &drv_nos;
    platform.pfnPresent = MOX_LowLevelAPI_SoftRender;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int nStatus = VorlaneMain(platform);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nStatus, 1);
    EXPECT_EQ(err.rfind("vorlane: cannot start the display: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_EQ(g_GP2X_VIDEO_BASE_PTR, nullptr);
    EXPECT_EQ(g_pGP2X_DUALCORE_MEM, nullptr);
}
}  // namespace
