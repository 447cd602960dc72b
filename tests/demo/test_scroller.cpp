// The scroller part: its glyph string and the first frames. The scroll position lives for
// the whole run, so these frames are the part's first ones in this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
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
    EXPECT_EQ(g_szScroll[21], 'y' - 'a');  // "you", in the middle of the text
    EXPECT_EQ(g_szScroll[54], 'o' - 'a');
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
// The text with its own font, every frame of the part on the frame grid in each output,
// against the picture's safe area: the lines a television shows inside its overscan
// (3.5 % of the height at the top and the bottom). The letters sit low in their cells, so
// the swing's highest point leaves them below the top margin in every output. At its
// lowest with the letters large the cells reach lower than the 240-line pictures' bottom
// margin, which no glyph can avoid: there the frames outside are pinned as measured.
struct SafeAreaCase {
    int nMode;
    int nFramesBelow;  // frames whose letters reach into the bottom margin
};
class ScrollerText : public PartsVideo, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(ScrollerText, StaysInsideTheSafeAreaWhereItsGlyphsCan) {
    const int nMode = GetParam().nMode;
    const DP_PartSize size = DP_GetPartSize(nMode);
    const int nMargin = size.nHeight * 35 / 1000;
    MOX_DP_Scroller_Reset();
    MOX_DP_Scroller_Init(nMode);
    int nTop = size.nHeight, nBottom = -1, nFrames = 0, nWithText = 0;
    int nAbove = 0, nBelow = 0, nLastLine = 0, nFirstBelowMs = -1, nLastBelowMs = -1;
    for (int n = 0; DP_FrameGridMs(n) < 20000; ++n, ++nFrames) {
        const int a = DP_FrameGridMs(n);
        MOX_DP_Scroller_Paint(uint32_t(a), 20000, nMode);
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
        nAbove += nFrameTop < nMargin;
        nLastLine += nFrameBottom == size.nHeight - 1;
        if (nFrameBottom >= size.nHeight - nMargin) {
            ++nBelow;
            if (nFirstBelowMs < 0) nFirstBelowMs = a;
            nLastBelowMs = a;
        }
    }
    std::printf("mode %2d: text on lines %d..%d of %d in %d of %d frames; safe lines %d..%d; "
                "%d frames above, %d below (%d..%d ms), %d on the last line\n",
                nMode, nTop, nBottom, size.nHeight, nWithText, nFrames, nMargin,
                size.nHeight - 1 - nMargin, nAbove, nBelow, nFirstBelowMs, nLastBelowMs,
                nLastLine);
    EXPECT_GT(nWithText, nFrames / 2);
    EXPECT_EQ(nAbove, 0);
    EXPECT_EQ(nBelow, GetParam().nFramesBelow);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScrollerText,
                         ::testing::Values(SafeAreaCase{DEMO_MODE_LCD, 45},
                                           SafeAreaCase{DEMO_MODE_NTSC, 45},
                                           SafeAreaCase{DEMO_MODE_PAL, 0}),
                         [](const auto& info) { return std::to_string(info.param.nMode); });
}  // namespace
