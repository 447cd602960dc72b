// The controls soaked: random button masks, frame after frame on the virtual clock, through
// the real driver loop with the music loaded and the real parts painting, in the LCD, NTSC
// and PAL layouts in turn. After every frame the menu, volume, clock, painting, mixing and
// the player's pause state are checked. A show that ends (Exit, end of the timeline) is
// followed by the next one until the frame budget is spent.
//
// VORLANE_SOAK_FRAMES sets the budget (default 3000; make soak runs 100000) and
// VORLANE_SOAK_SEED the random sequence (default 1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "mikmod_recorder.h"
#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "music.h"
#include "mox_winHooks.h"
#include "vorlane_main.h"

namespace {
uint32_t EnvNumber(const char* szName, uint32_t ulDefault) {
    const char* sz = std::getenv(szName);
    return sz && *sz ? uint32_t(std::strtoul(sz, nullptr, 10)) : ulDefault;
}

constexpr uint32_t kOverlayKeys = MOX_BTN_LEFT | MOX_BTN_RIGHT | MOX_BTN_START |
                                  MOX_BTN_SELECT | MOX_BTN_B | MOX_BTN_VOLDOWN | MOX_BTN_VOLUP;
constexpr uint32_t kAllButNotQuit = MOX_BTN_QUIT - 1;

struct Soak {
    std::mt19937 rng;
    uint32_t ulBudget = 0;   // frames to run in all
    uint32_t ulFrames = 0;   // frames presented in all
    uint32_t ulNowMs = 1;    // time base; never 0, which the overlay reads as "no stamp"
    uint32_t ulMask = 0;     // buttons of the current frame
    uint32_t ulMode = 0;     // display mode of the current show

    // What the current frame did, and what the previous frames left.
    int nPaints = 0;
    bool bPaintedWhilePaused = false;
    bool bPaintModeWrong = false;
    uint32_t ulHeldClock = 0;   // clock of the last Paint of this show
    bool bClockWentBack = false;
    uint32_t ulDemoClock = 0;   // the show's clock at the last check
    int nUpdatesSeen = 0;
    size_t nCallsSeen = 0;
    size_t nVolumesSeen = 0;
    int nPrevState = MOX_TMV_STATE_RUNNING;

    // Totals for the report.
    uint32_t ulShows = 0, ulPauses = 0, ulResumes = 0, ulVolumeSends = 0, ulPausedFrames = 0;

    std::string failure;  // first broken rule, with its frame
};
Soak s_soak;

DemoPartEntry s_real[DEMO_PART_COUNT];

// Paint of row Row: checked, then passed on to the real part.
template <int Row>
int SoakPaint(uint32_t ulElapsed, uint32_t ulDuration, int nMode) {
    Soak& s = s_soak;
    ++s.nPaints;
    if (MOX_TMV_TinyMenu_GetState() != MOX_TMV_STATE_RUNNING) s.bPaintedWhilePaused = true;
    if (uint32_t(nMode) != s.ulMode) s.bPaintModeWrong = true;
    const uint32_t ulClock = s_real[Row].ulStartMs + ulElapsed;
    if (ulClock < s.ulHeldClock) s.bClockWentBack = true;
    s.ulHeldClock = ulClock;
    return s_real[Row].pfnPaint(ulElapsed, ulDuration, nMode);
}

void Fail(const std::string& why) {
    if (s_soak.failure.empty())
        s_soak.failure = why + " (frame " + std::to_string(s_soak.ulFrames) + ", show " +
                         std::to_string(s_soak.ulShows) + ", mode " +
                         std::to_string(s_soak.ulMode) + ")";
}

// The rules, after each presented frame (a frame ended by the quit button presents nothing).
void CheckFrame() {
    Soak& s = s_soak;
    const MikModRecord& r = g_mikmodRecord;
    const int nState = MOX_TMV_TinyMenu_GetState();
    const bool bPaused = nState != MOX_TMV_STATE_RUNNING;
    if (nState < 0 || nState > 3) Fail("menu state " + std::to_string(nState));
    if (g_TMV_VOLUME_INDEX < 0 || g_TMV_VOLUME_INDEX > 20)
        Fail("volume step " + std::to_string(g_TMV_VOLUME_INDEX));
    if (s.bPaintedWhilePaused) Fail("Paint while paused");
    if (s.bPaintModeWrong) Fail("Paint with another display mode");
    if (s.bClockWentBack) Fail("held clock went backwards");
    if (s.nPaints > 1) Fail(std::to_string(s.nPaints) + " Paints in one frame");

    const int nUpdates = r.nUpdates - s.nUpdatesSeen;
    s.nUpdatesSeen = r.nUpdates;
    if (bPaused && nUpdates) Fail("mixing while paused");
    if (nUpdates > 1) Fail("mixed twice in one frame");

    const uint32_t ulDemoClock = MOX_TMV_Retrieve_Absolute_Timer();
    if (ulDemoClock < s.ulDemoClock) Fail("demo clock went backwards");
    if (bPaused && s.nPrevState != MOX_TMV_STATE_RUNNING && ulDemoClock != s.ulDemoClock)
        Fail("demo clock moved while paused");
    s.ulDemoClock = ulDemoClock;

    // Pause and resume alternate: one toggle exactly when the show stops or starts running,
    // so the player is paused exactly while the show is.
    int nToggles = 0;
    for (; s.nCallsSeen < r.calls.size(); ++s.nCallsSeen)
        if (r.calls[s.nCallsSeen] == "Player_TogglePause") ++nToggles;
    const bool bWasPaused = s.nPrevState != MOX_TMV_STATE_RUNNING;
    if (nToggles != (bWasPaused != bPaused ? 1 : 0))
        Fail(std::to_string(nToggles) + " pause toggles going from state " +
             std::to_string(s.nPrevState) + " to " + std::to_string(nState));
    if (nToggles) ++(bPaused ? s.ulPauses : s.ulResumes);
    if (r.pLoaded && Player_Paused() != (bPaused ? 1 : 0)) Fail("player pause state differs");
    if (bPaused) ++s.ulPausedFrames;

    // The player always has the overlay's volume.
    s.ulVolumeSends += uint32_t(r.volumes.size() - s.nVolumesSeen);
    s.nVolumesSeen = r.volumes.size();
    const int nWant = g_TMV_MUTE_ENABLE ? 0 : g_TMV_VOLUME_TABLE[g_TMV_VOLUME_INDEX];
    if (r.pLoaded && (r.volumes.empty() || r.volumes.back() != nWant))
        Fail("player volume " + (r.volumes.empty() ? "unset" : std::to_string(r.volumes.back())) +
             ", overlay " + std::to_string(nWant));

    s.nPrevState = nState;
    s.nPaints = 0;
    s.bPaintedWhilePaused = s.bPaintModeWrong = s.bClockWentBack = false;
}

// The next frame's buttons: often held over, sometimes none, else a fresh random mix that
// favours the overlay's keys (START less, so that the show also runs). Exit is chosen
// rarely so that shows last.
uint32_t NextMask() {
    Soak& s = s_soak;
    std::uniform_int_distribution<int> pick(0, 99);
    const int n = pick(s.rng);
    uint32_t m = s.ulMask;
    if (n >= 40 && n < 55) {
        m = 0;
    } else if (n >= 55) {
        m = 0;
        for (uint32_t bit = 1; bit < MOX_BTN_QUIT; bit <<= 1)
            if (pick(s.rng) < (bit == MOX_BTN_START ? 6 : bit & kOverlayKeys ? 30 : 3)) m |= bit;
    }
    if (MOX_TMV_TinyMenu_GetState() == MOX_TMV_STATE_MENU &&
        g_TMV_TINYMENU_SELITEM == MOX_TMV_ITEM_EXIT && pick(s.rng) < 90)
        m &= ~(MOX_BTN_START | MOX_BTN_B);
    return m & kAllButNotQuit;
}

void InstallHooks() {
    MOX_WinHooks h{};
    h.pfnGetTicks = [](void*) { return s_soak.ulNowMs; };
    h.pfnDelay = [](void*, uint32_t) {};
    h.pfnGetButtons = [](void*) {
        Soak& s = s_soak;
        if (s.ulFrames >= s.ulBudget || !s.failure.empty()) return uint32_t(MOX_BTN_QUIT);
        s.ulMask = NextMask();
        return s.ulMask;
    };
    h.pfnAfterPresent = [](void*) {
        Soak& s = s_soak;
        CheckFrame();
        ++s.ulFrames;
        // Mostly the 60 Hz step; now and then a stall, a long frame or no time at all.
        static constexpr uint32_t kSteps[] = {16, 16, 16, 17, 16, 0, 1, 33, 120, 16, 290, 16};
        s.ulNowMs += kSteps[std::uniform_int_distribution<int>(0, 11)(s.rng)];
    };
    MOX_WinSetHooks(&h);
}

TEST(Soak, RandomButtonsThroughTheDriverKeepEveryRule) {
    Soak& s = s_soak;
    s = Soak{};
    s.ulBudget = EnvNumber("VORLANE_SOAK_FRAMES", 3000);
    s.rng.seed(EnvNumber("VORLANE_SOAK_SEED", 1));
    // The embedded module when there is one, else a small synthetic one.
    const std::vector<uint8_t> synthetic = MakeTestItModule(200);
    if (g_nMUSIC_MAIN_LENGTH == 0) g_pMikModTestModule = &synthetic;

    for (int i = 0; i < DEMO_PART_COUNT; ++i) s_real[i] = g_DEMO_TIMELINE[i];
    int (*const paints[])(uint32_t, uint32_t, int) = {SoakPaint<0>, SoakPaint<1>, SoakPaint<2>,
                                                      SoakPaint<3>, SoakPaint<4>, SoakPaint<5>};
    for (int i = 0; i < DEMO_PART_COUNT; ++i) g_DEMO_TIMELINE[i].pfnPaint = paints[i];
    InstallHooks();

    static constexpr uint32_t kModes[] = {0, 12, 26};
    while (s.ulFrames < s.ulBudget && s.failure.empty()) {
        // Each show starts as a fresh program would: clock from now, nothing paused.
        g_mikmodRecord = MikModRecord{};
        s.nUpdatesSeen = 0;
        s.nCallsSeen = s.nVolumesSeen = 0;
        s.nPrevState = MOX_TMV_STATE_RUNNING;
        s.ulHeldClock = 0;
        s.ulDemoClock = 0;
        s.ulMask = 0;
        s.ulMode = kModes[s.ulShows % 3];
        g_TMV_ABSOLUTE_TIMER_START = s.ulNowMs;
        g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;

        VorlanePlatform platform{};
        platform.pSoundDriver = &drv_nos;
        platform.pfnPresent = MOX_LowLevelAPI_SoftRender;
        platform.ulTestTvMode = s.ulMode;
        testing::internal::CaptureStdout();
        const int nStatus = VorlaneMain(platform);
        const std::string out = testing::internal::GetCapturedStdout();
        ++s.ulShows;
        ASSERT_EQ(nStatus, 0);
        ASSERT_EQ(out, "Hardware GP2X Library v1.01\n");
        ASSERT_NE(g_mikmodRecord.pLoaded, nullptr) << "the music did not load";
        ASSERT_EQ(g_mikmodRecord.calls.back(), "MikMod_Exit");
    }
    MOX_WinSetHooks(nullptr);
    for (int i = 0; i < DEMO_PART_COUNT; ++i) g_DEMO_TIMELINE[i] = s_real[i];
    g_pMikModTestModule = nullptr;

    EXPECT_EQ(s.failure, "");
    EXPECT_GE(s.ulFrames, s.ulBudget);
    // The random keys reached the interesting places.
    EXPECT_GT(s.ulPauses, 0u);
    EXPECT_GT(s.ulResumes, 0u);
    EXPECT_GT(s.ulVolumeSends, s.ulShows);
    std::printf("soak: %u frames in %u shows, %u paused frames, %u pauses, %u resumes, "
                "%u volume changes sent\n",
                s.ulFrames, s.ulShows, s.ulPausedFrames, s.ulPauses, s.ulResumes,
                s.ulVolumeSends);
}
}  // namespace
