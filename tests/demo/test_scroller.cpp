// The scroller part: its glyph string and the first frames. The scroll position lives for
// the whole run, so these frames are the part's first ones in this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demo_parts.h"
#include "dp_effects.h"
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
// start has it. 10002 and 10001 ms of scrolling put the text at the same column, so the
// started frame equals the frame after a first one at 1 ms.
TEST_F(Scroller, StartedInsideThePartTheTextStandsWherePlayingPutIt) {
    auto drawnAt = [this](bool bStarted) {
        MOX_DP_Scroller_Reset();
        if (bStarted) DP_Scroller_StartAt(10002);
        else Ink(1);
        Ink(10002);
        return std::vector<uint16_t>(Drawn(), Drawn() + 320 * 240);
    };
    const std::vector<uint16_t> played = drawnAt(false);
    EXPECT_GT(std::count(played.begin(), played.end(), kInk), 0);
    EXPECT_TRUE(drawnAt(true) == played);
}
}  // namespace
