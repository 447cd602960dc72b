// The scroller part: its glyph string and the first frames. The scroll position lives for
// the whole run, so these frames are the part's first ones in this process.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_parts.h"
#include "dp_effects.h"
#include "dp_scroller.h"
#include "mox_lowLevel.h"
#include "trig.h"

namespace {
class Scroller : public ::testing::Test {
  protected:
    static constexpr uint16_t kInk = 0x0042;  // every font pixel
    static void SetUpTestSuite() { precalc_sincos(); }
    void SetUp() override {
        ASSERT_EQ(MOX_InitLowLevelAPI("test"), MOX_OK);
        MOX_GetVideoBasePtr(&pBase);
        MOX_DP_Scroller_Reset();
        MOX_DP_Scroller_Init(0);
        ASSERT_NE(g_usFontTable, nullptr);
        std::fill(g_usFontTable, g_usFontTable + DP_FONT_GLYPHS * 1024, kInk);
    }
    void TearDown() override { MOX_FreeLowLevelAPI(0); }
    // Paints the frame at a and counts the letter pixels of the picture it drew.
    long Ink(uint32_t a) {
        for (uint32_t ulBuffer : DP_DRAW_BUFFER)
            std::fill(pBase + ulBuffer, pBase + ulBuffer + DP_DRAW_BUFFER_BYTES, 0);
        MOX_DP_Scroller_Paint(a, 20000, 0);
        const auto* p = reinterpret_cast<const uint16_t*>(pBase + DP_DRAW_BUFFER[g_nRGB_Buffer_Index]);
        return std::count(p, p + 320 * 240, kInk);
    }
    uint8_t* pBase = nullptr;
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
}  // namespace
