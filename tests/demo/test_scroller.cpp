// The scroller part: its glyph string and the first frames. The scroll position lives for
// the whole run, so these frames are the part's first ones in this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "demo_parts.h"
#include "dp_effects.h"
#include "dp_partsetup.h"
#include "dp_scroller.h"
#include "mox_lowLevel.h"
#include "parts_video.h"

namespace {
class Scroller : public PartsVideo {
  protected:
    static constexpr uint16_t kInk = 0x0042;  // every font pixel
    void SetUp() override {
        PartsVideo::SetUp();
        MOX_DP_Scroller_Reset();
        MOX_DP_Scroller_Init(0);
        ASSERT_NE(g_usFontTable, nullptr);
        std::fill(g_usFontTable, g_usFontTable + DP_FONT_GLYPHS * 1024, kInk);
    }
    // Paints the frame at a and counts the letter pixels of the picture it drew.
    long Ink(uint32_t a) {
        FillDrawBuffers(0);
        MOX_DP_Scroller_Paint(a, 20000, 0);
        return std::count(Drawn(), Drawn() + 320 * 240, kInk);
    }
};

TEST_F(Scroller, TextAndFirstFrames) {
    EXPECT_EQ(g_nScrollLen, 55);
    EXPECT_EQ(g_szScroll[0], 'k' - 'a');
    EXPECT_EQ(g_szScroll[9], 26);  // the space
    // The first frame starts the text at x = -720 half pixels: off the right edge.
    EXPECT_EQ(Ink(5), 0);
    EXPECT_EQ(Ink(21), 0);
    // 4000 ms later the first letters have entered.
    EXPECT_GT(Ink(4005), 0);
}

// A show started inside the part: the text stands where a show played from the part's
// start on the frame grid has it. Played, the first frame (0 ms) moves nothing and the
// second (16 ms) restarts the count, so at 10016 ms the text has moved by 10000 ms.
TEST_F(Scroller, StartedInsideThePartTheTextStandsWherePlayingPutIt) {
    auto drawnAt = [this](bool bStarted) {
        MOX_DP_Scroller_Reset();
        if (!bStarted) {
            Ink(0);
            Ink(16);
        } else {
            DP_Scroller_StartAt(10016);
        }
        Ink(10016);
        return std::vector<uint16_t>(Drawn(), Drawn() + 320 * 240);
    };
    const std::vector<uint16_t> played = drawnAt(false);
    EXPECT_GT(std::count(played.begin(), played.end(), kInk), 0);
    EXPECT_TRUE(drawnAt(true) == played);
}
// The text with its own font, every frame of the part on the frame grid in each output:
// it stays inside the picture's safe area, the lines a television shows inside its
// overscan (3.5 % of the height at the top and the bottom), and so is never cut at the
// LCD's bottom either.
class ScrollerText : public PartsVideo, public ::testing::WithParamInterface<int> {};

TEST_P(ScrollerText, StaysInsideTheSafeAreaThroughThePart) {
    const int nMode = GetParam();
    const DP_PartSize size = DP_GetPartSize(nMode);
    const int nMargin = size.nHeight * 35 / 1000;
    MOX_DP_Scroller_Reset();
    MOX_DP_Scroller_Init(nMode);
    int nTop = size.nHeight, nBottom = -1, nOutside = 0, nFrames = 0, nWithText = 0;
    for (int n = 0; DP_FrameGridMs(n) < 20000; ++n, ++nFrames) {
        MOX_DP_Scroller_Paint(uint32_t(DP_FrameGridMs(n)), 20000, nMode);
        int nFrameTop = size.nHeight, nFrameBottom = -1;
        for (int y = 0; y < size.nHeight; ++y)
            for (int x = 0; x < size.nWidth; ++x)
                if (Drawn()[y * size.nWidth + x] != 0xFFFF) {
                    nFrameTop = std::min(nFrameTop, y);
                    nFrameBottom = std::max(nFrameBottom, y);
                }
        if (nFrameBottom < 0) continue;
        ++nWithText;
        nTop = std::min(nTop, nFrameTop);
        nBottom = std::max(nBottom, nFrameBottom);
        nOutside += nFrameTop < nMargin || nFrameBottom >= size.nHeight - nMargin;
    }
    std::printf("mode %2d: text on lines %d..%d of %d in %d of %d frames; %d frames outside "
                "lines %d..%d\n", nMode, nTop, nBottom, size.nHeight, nWithText, nFrames,
                nOutside, nMargin, size.nHeight - 1 - nMargin);
    EXPECT_GT(nWithText, nFrames / 2);
    EXPECT_EQ(nOutside, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScrollerText,
                         ::testing::Values(DEMO_MODE_LCD, DEMO_MODE_NTSC, DEMO_MODE_PAL));
}  // namespace
