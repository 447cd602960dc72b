// Starting the show at a given moment: the frame and the song position there are those of
// a show played from the beginning up to that moment on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "cmdline.h"
#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "demo_parts.h"
#include "music_seek.h"
#include "parts_screen.h"
#include "timeline_stand_in.h"
#include "virtual_show.h"
#include "vorlane_main.h"

namespace {
// The show's frame grid: 60 frames a second, as a recording plays it.
constexpr uint32_t kFps = 60;

// Each part's first moment, then moments through every part (the splash's last second
// too, where its logo has gone dark). All lie on the frame grid, and none in the last
// frame before a row of the song, so that one frame's sound stays in the row.
const uint32_t kMoments[] = {11000, 21000, 35000, 47000, 67000, 5000,  10500, 13050,
                             16000, 20500, 25050, 30000, 38000, 44050, 50000, 55500,
                             57000, 63050, 70000, 75050, 81500};

bool Watched(uint32_t ulClock) {
    return std::find(std::begin(kMoments), std::end(kMoments), ulClock) != std::end(kMoments);
}

// The sound of exactly one frame per update, as the recorder mixes it at this pace.
uint64_t g_ullSoundFrame = 0;
MDRIVER* PacedSilentDriver() {
    static MDRIVER s_paced = [] {
        MDRIVER d = drv_nos;
        d.next = nullptr;
        d.Update = [] {
            static std::vector<SBYTE> s_block;
            const uint64_t n = g_ullSoundFrame++;
            const uint64_t ullSamples = (n + 1) * md_mixfreq / kFps - n * md_mixfreq / kFps;
            s_block.resize(size_t(ullSamples) * 4);
            VC_WriteBytes(s_block.data(), ULONG(s_block.size()));
        };
        return d;
    }();
    return &s_paced;
}

struct Seen {
    Composed composed;
    int nOrder = -1, nRow = -1;
};

struct Watch {
    VirtualShow show;
    std::map<uint32_t, Seen> seen;  // by demo clock
    uint32_t ulStopAfter = ~0u;     // quit after this many frames
};
Watch* g_pWatch = nullptr;

int PresentAndWatch() {
    Watch& w = *g_pWatch;
    const uint32_t ulClock = MOX_TMV_Retrieve_Absolute_Timer();
    if (Watched(ulClock)) {
        const MODULE* pModule = Player_GetModule();
        w.seen[ulClock] = {ComposeNow(), pModule ? pModule->sngpos : -1,
                           pModule ? pModule->patpos : -1};
    }
    return MOX_LowLevelAPI_SoftRender();
}

void Play(Watch* pWatch, uint32_t ulStartMs) {
    g_pWatch = pWatch;
    g_ullSoundFrame = 0;
    pWatch->show.ulFps = kFps;
    pWatch->show.buttons = [pWatch](uint32_t n) {
        return n >= pWatch->ulStopAfter ? uint32_t(MOX_BTN_QUIT) : 0u;
    };
    pWatch->show.Install();
    VorlanePlatform platform{};
    platform.pSoundDriver = PacedSilentDriver();
    platform.pfnPresent = PresentAndWatch;
    platform.ulStartMs = ulStartMs;
    testing::internal::CaptureStdout();
    EXPECT_EQ(VorlaneMain(platform), 0);
    testing::internal::GetCapturedStdout();
    g_pWatch = nullptr;
}

// A show started at a moment of the frame grid presents first exactly the frame that the
// show played from the start presents there, in every part: the part's picture of the
// frame before (a part shows what it drew a frame earlier), with the scroller's text
// where the frames since the part's start have moved it. The song is compared after the
// frame's sound was mixed.
TEST(StartAnywhere, EachMomentShowsWhatPlayingUpToItShows) {
    Watch whole;
    Play(&whole, 0);
    ASSERT_EQ(whole.seen.size(), std::size(kMoments));

    for (uint32_t ulMoment : kMoments) {
        SCOPED_TRACE(ulMoment);
        Watch started;
        started.ulStopAfter = 1;
        Play(&started, ulMoment);
        ASSERT_EQ(started.show.ulFrames, 1u);
        ASSERT_EQ(started.seen.count(ulMoment), 1u) << "first frame not at the start moment";
        const Seen& s = started.seen[ulMoment];
        const Seen& w = whole.seen[ulMoment];
        EXPECT_EQ(s.nOrder, w.nOrder);
        EXPECT_EQ(s.nRow, w.nRow);
        EXPECT_TRUE(SamePicture(s.composed.frame, w.composed.frame, s.composed.nOutW,
                                s.composed.nOutH));
    }
}

// Paints that only pass through to the parts' own, as the comparison run's frame notes do.
template <int Part>
int PassThroughPaint(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode) {
    return g_DEMO_PARTS[Part].pfnPaint(ulElapsedMs, ulDurationMs, nDisplayMode);
}

// A part's state is put in place for a start inside it whatever stands in the timeline:
// the scroller's text stands where it does with the parts' own Paints.
TEST(StartAnywhere, WrappedPaintsStartTheScrollerWhereItStands) {
    constexpr uint32_t kInsideScroller = 57000;
    Watch plain;
    plain.ulStopAfter = 1;
    Play(&plain, kInsideScroller);
    TimelineStandIn parts;
    parts.Install({PassThroughPaint<0>, PassThroughPaint<1>, PassThroughPaint<2>,
                   PassThroughPaint<3>, PassThroughPaint<4>, PassThroughPaint<5>},
                  nullptr);
    Watch wrapped;
    wrapped.ulStopAfter = 1;
    Play(&wrapped, kInsideScroller);
    parts.Restore();
    ASSERT_EQ(plain.seen.count(kInsideScroller), 1u);
    ASSERT_EQ(wrapped.seen.count(kInsideScroller), 1u);
    const Composed& a = plain.seen[kInsideScroller].composed;
    const Composed& b = wrapped.seen[kInsideScroller].composed;
    EXPECT_TRUE(SamePicture(b.frame, a.frame, a.nOutW, a.nOutH));
}

TEST(StartAnywhere, StartSecondsAreReadOrRefused) {
    const struct {
        const char* sz;
        bool bOk;
        uint32_t ulMs;
    } cases[] = {
        {"0", true, 0},         {"47", true, 47000},     {"11.5", true, 11500},
        {"81.999", true, 81999}, {".25", true, 250},      {"3.", true, 3000},
        {"82", false, 0},       {"81.9991", false, 0},   {"-1", false, 0},
        {"", false, 0},         {".", false, 0},         {"1e3", false, 0},
        {" 5", false, 0},       {"4294967.296", false, 0}, {"1.2.3", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        uint32_t ulMs = 12345;
        EXPECT_EQ(ParseStartSeconds(c.sz, &ulMs), c.bOk) << c.sz;
        EXPECT_EQ(ulMs, c.bOk ? c.ulMs : 12345u) << c.sz;
    }
}
}  // namespace
