// Cuts between parts in the whole show: the first frame a part presents shows its own
// picture, never the previous part's last one through the new layer settings. The
// reference is a second frame of the same part painted at the same time, which shows
// only what that part drew.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "mox_lowLevel.h"
#include "parts_screen.h"
#include "show_sheet.h"
#include "virtual_show.h"
#include "vorlane_main.h"

namespace {
// Every part's first frame, each after one frame of the part before it.
const uint32_t kClocks[] = {0,     10990, 11000, 20990, 21000, 34990, 35000,
                            46990, 47000, 66990, 67000, 82000};

struct CutScript {
    VirtualShow show;
    int nMode = 0;
    size_t nFrame = 0;
    std::vector<uint32_t> checked;
    std::vector<uint32_t> differing;  // first frames that showed something else
};
CutScript* g_pCut = nullptr;

const DemoPartEntry* RowStartingAt(uint32_t ulClock) {
    for (const DemoPartEntry& row : g_DEMO_TIMELINE)
        if (row.ulStartMs == ulClock) return &row;
    return nullptr;
}

int PresentAndCheckCut() {
    CutScript& s = *g_pCut;
    const uint32_t ulClock = kClocks[s.nFrame];
    if (const DemoPartEntry* pRow = RowStartingAt(ulClock)) {
        const Composed first = ComposeNow();
        pRow->pfnPaint(0, pRow->ulEndMs - pRow->ulStartMs, s.nMode);
        const Composed reference = ComposeNow();
        if (reference.frame != first.frame) s.differing.push_back(ulClock);
        EXPECT_TRUE(SamePicture(first.frame, reference.frame, first.nOutW, first.nOutH))
            << "first frame at " << ulClock;
        s.checked.push_back(ulClock);
    }
    ++s.nFrame;
    if (s.nFrame < std::size(kClocks)) s.show.ulFrameMs = kClocks[s.nFrame] - ulClock;
    return MOX_LowLevelAPI_SoftRender();
}

class PartCuts : public ::testing::TestWithParam<int> {};

TEST_P(PartCuts, EachPartsFirstFrameShowsItsOwnPicture) {
    CutScript s;
    s.nMode = GetParam();
    g_pCut = &s;
    s.show.Install();

    VorlanePlatform platform{};
    platform.pSoundDriver = &drv_nos;
    platform.pfnPresent = PresentAndCheckCut;
    platform.ulTestTvMode = uint32_t(s.nMode);
    testing::internal::CaptureStdout();
    EXPECT_EQ(VorlaneMain(platform), 0);
    testing::internal::GetCapturedStdout();
    g_pCut = nullptr;

    EXPECT_EQ(s.nFrame, std::size(kClocks));
    EXPECT_EQ(s.checked, (std::vector<uint32_t>{0, 11000, 21000, 35000, 47000, 67000}));
    EXPECT_EQ(s.differing, std::vector<uint32_t>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, PartCuts,
                         ::testing::Values(DEMO_MODE_LCD, DEMO_MODE_NTSC, DEMO_MODE_PAL));
}  // namespace
