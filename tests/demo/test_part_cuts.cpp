// Cuts between parts in the whole show, on the 60 fps frame grid: a part shows each
// picture a frame after drawing it, and at a cut that rhythm goes straight on. The first
// frame of a part shows the part's own picture of the frame before its start, never the
// previous part's last one through the new layer settings, and the second frame shows its
// start, so no frame is repeated unless the part's own pictures are the same. The
// references are the part painted afresh at those moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "dp_partsetup.h"
#include "mox_lowLevel.h"
#include "parts_screen.h"
#include "show_sheet.h"
#include "virtual_show.h"
#include "vorlane_main.h"

namespace {
constexpr uint32_t kCuts[] = {11000, 21000, 35000, 47000, 67000};

// The show's first two frames, then around every cut the previous part's last frame and
// the new part's first two.
std::vector<uint32_t> Clocks() {
    std::vector<uint32_t> clocks = {0, uint32_t(DP_FrameGridMs(1))};
    for (uint32_t ulCut : kCuts)
        for (int k = -1; k <= 1; ++k) clocks.push_back(uint32_t(int32_t(ulCut) + DP_FrameGridMs(k)));
    clocks.push_back(82000);
    return clocks;
}

struct CutScript {
    VirtualShow show;
    std::vector<uint32_t> clocks = Clocks();
    int nMode = 0;
    size_t nFrame = 0;
    std::map<uint32_t, std::vector<uint8_t>> frames;  // by clock
    std::vector<uint32_t> repeated;        // cuts whose first two frames are equal
    std::vector<uint32_t> ownRepeated;     // cuts where the part's own pictures are equal
};
CutScript* g_pCut = nullptr;

const DemoPartEntry* RowStartingAt(uint32_t ulClock) {
    if (std::find(std::begin(kCuts), std::end(kCuts), ulClock) == std::end(kCuts)) return nullptr;
    for (const DemoPartEntry& row : g_DEMO_TIMELINE)
        if (row.ulStartMs == ulClock) return &row;
    return nullptr;
}

// The part's picture at elapsed time a, shown: painted twice, so that the frame shows what
// the second Paint found drawn.
std::vector<uint8_t> PaintedAt(const DemoPartEntry& row, int32_t a, int nMode) {
    for (int i = 0; i < 2; ++i) row.pfnPaint(uint32_t(a), row.ulEndMs - row.ulStartMs, nMode);
    return ComposeNow().frame;
}

int PresentAndCheckCut() {
    CutScript& s = *g_pCut;
    const uint32_t ulClock = s.clocks[s.nFrame];
    const Composed shown = ComposeNow();
    s.frames[ulClock] = shown.frame;
    const uint32_t ulCut = ulClock - uint32_t(DP_FrameGridMs(1));
    if (const DemoPartEntry* pRow = RowStartingAt(ulCut)) {
        // The part's second frame: compare both of its frames with their references. The
        // references repaint the part, which the show's next frame does not look at.
        const std::vector<uint8_t>& first = s.frames[ulCut];
        const std::vector<uint8_t> before = PaintedAt(*pRow, DP_FrameBefore(0), s.nMode);
        const std::vector<uint8_t> start = PaintedAt(*pRow, 0, s.nMode);
        EXPECT_TRUE(SamePicture(first, before, shown.nOutW, shown.nOutH))
            << "first frame at " << ulCut;
        EXPECT_TRUE(SamePicture(shown.frame, start, shown.nOutW, shown.nOutH))
            << "second frame at " << ulCut;
        EXPECT_NE(first, s.frames[ulCut + uint32_t(DP_FrameGridMs(-1))])
            << "the cut at " << ulCut << " shows the previous part's last frame";
        if (first == shown.frame) s.repeated.push_back(ulCut);
        if (before == start) s.ownRepeated.push_back(ulCut);
    }
    ++s.nFrame;
    if (s.nFrame < s.clocks.size()) s.show.ulFrameMs = s.clocks[s.nFrame] - ulClock;
    return MOX_LowLevelAPI_SoftRender();
}

class PartCuts : public ::testing::TestWithParam<int> {};

TEST_P(PartCuts, EachCutGoesOnInThePartsOwnRhythm) {
    CutScript s;
    s.nMode = GetParam();
    g_pCut = &s;
    s.show.ulFrameMs = s.clocks[1];
    s.show.Install();

    VorlanePlatform platform{};
    platform.pSoundDriver = &drv_nos;
    platform.pfnPresent = PresentAndCheckCut;
    platform.ulTestTvMode = uint32_t(s.nMode);
    testing::internal::CaptureStdout();
    EXPECT_EQ(VorlaneMain(platform), 0);
    testing::internal::GetCapturedStdout();
    g_pCut = nullptr;

    EXPECT_EQ(s.nFrame, s.clocks.size());
    EXPECT_NE(s.frames[0], s.frames[s.clocks[1]]) << "the show's first frame repeated";
    // A repeat only where the part itself does not move yet: the curlicue's walkers take
    // no step at their start and the scroller's text is still off the right edge.
    EXPECT_EQ(s.repeated, s.ownRepeated);
    EXPECT_EQ(s.ownRepeated, (std::vector<uint32_t>{35000, 47000}));
}

INSTANTIATE_TEST_SUITE_P(Modes, PartCuts,
                         ::testing::Values(DEMO_MODE_LCD, DEMO_MODE_NTSC, DEMO_MODE_PAL));
}  // namespace
