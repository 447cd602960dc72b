// The splash part's colour strip and logo renderer.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "demo_parts.h"
#include "dp_effects.h"
#include "dp_splashmox.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "parts_video.h"

namespace {
using Entry = std::array<int, 3>;  // blue, green, red
Entry At(const unsigned char* pStrip, int i) {
    return {pStrip[3 * i], pStrip[3 * i + 1], pStrip[3 * i + 2]};
}
bool Black(const unsigned char* pStrip, int i) { return At(pStrip, i) == Entry{0, 0, 0}; }

TEST(SplashStrip, GradientBetweenTwoStops) {
    unsigned char strip[30] = {};
    const MOX_ColorStop stops[] = {{0, 0x0000FF}, {10000, 0xFF0000}};
    MOX_DP_SplashMox_DrawColorStrip(strip, 10, 2, 5, stops, 2);
    const Entry want[] = {{255, 0, 0}, {204, 0, 51}, {153, 0, 102}, {102, 0, 153}, {51, 0, 204}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(At(strip, 2 + i), want[i]) << i;
    for (int i : {0, 1, 7, 8, 9}) EXPECT_TRUE(Black(strip, i)) << i;
}

TEST(SplashStrip, OverlappingWhiteSaturates) {
    unsigned char strip[30] = {};
    const MOX_ColorStop white[] = {{0, 0xFFFFFF}, {10000, 0xFFFFFF}};
    MOX_DP_SplashMox_DrawColorStrip(strip, 10, 0, 10, white, 2);
    MOX_DP_SplashMox_DrawColorStrip(strip, 10, -3, 10, white, 2);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(At(strip, i), (Entry{255, 255, 255})) << i;
    EXPECT_TRUE(Black(strip, 9));  // the end is clipped to the last entry, exclusive
}

class SplashFrame : public ::testing::Test {
  protected:
    bool Fill(uint32_t a) { return MOX_DP_SplashMox_FillStrip(strip, a) != 0; }
    // First and last entry that is not black in [from, to).
    std::pair<int, int> Lit(int from, int to) const {
        int first = -1, last = -1;
        for (int i = from; i < to; ++i)
            if (!Black(strip, i)) {
                if (first < 0) first = i;
                last = i;
            }
        return {first, last};
    }
    alignas(4) unsigned char strip[DP_STRIP_LENGTH * 3];
};

TEST_F(SplashFrame, MovingGradientsAtTheStart) {
    ASSERT_TRUE(Fill(0));
    // k = 0 (start -150) ends at entry 0, below the closing round's end (stops - 1 = 3):
    // that round fades entries 0..2 from its last colour, blue 64, to black.
    EXPECT_EQ(At(strip, 0), (Entry{64, 0, 0}));
    EXPECT_EQ(At(strip, 1), (Entry{43, 0, 0}));
    EXPECT_EQ(At(strip, 2), (Entry{22, 0, 0}));
    // k = 1 (offset 5000, start 35, span 75) and its mirror; k = 0 mirrored at 520.
    EXPECT_EQ(Lit(3, 200), (std::pair<int, int>{35, 109}));
    EXPECT_EQ(Lit(200, 500), (std::pair<int, int>{335, 409}));
    EXPECT_EQ(Lit(500, DP_STRIP_LENGTH), (std::pair<int, int>{520, 669}));
    EXPECT_EQ(At(strip, 35), (Entry{32, 0, 0}));
    EXPECT_EQ(At(strip, 520), (Entry{64, 0, 0}));
}

TEST_F(SplashFrame, PhasesOfThePart) {
    ASSERT_TRUE(Fill(5401));  // white up to the clipped, exclusive end
    EXPECT_EQ(Lit(0, DP_STRIP_LENGTH), (std::pair<int, int>{0, 1388}));
    for (int i = 0; i < 1389; ++i) ASSERT_EQ(At(strip, i), (Entry{255, 255, 255})) << i;

    ASSERT_TRUE(Fill(10000));  // the black edge has reached 523, a 27-entry ramp follows
    EXPECT_EQ(Lit(0, DP_STRIP_LENGTH), (std::pair<int, int>{524, 1388}));
    EXPECT_EQ(At(strip, 524), (Entry{9, 9, 9}));
    EXPECT_EQ(At(strip, 550), (Entry{255, 255, 255}));

    EXPECT_FALSE(Fill(10001));
}

class SplashLogo : public PartsVideo {
  protected:
    void SetUp() override {
        PartsVideo::SetUp();
        // Strip entry 85 is where palette position 0 of band 14 lands (scale 85).
        strip.assign(DP_STRIP_LENGTH * 3, 0);
        strip[3 * 85] = strip[3 * 85 + 1] = strip[3 * 85 + 2] = 128;
    }
    const uint16_t* Line(int n, int nPitch) const {
        return reinterpret_cast<const uint16_t*>(pBase + kOffset) + n * nPitch;
    }
    static constexpr uint32_t kOffset = DP_DRAW_BUFFER[0] + 92 * 640;  // line 92 on the LCD
    static constexpr unsigned short kPixel = 0xFE00;  // intensity 15, band 14, position 0
    static constexpr uint16_t kRgb = 0x7BCF;          // 128 * 15 in each field
    std::vector<unsigned char> strip;
};

TEST_F(SplashLogo, LcdShowsTheMiddleColumnsAndTvAll) {
    // Pixels at columns 19, 20, 339, 340, then the next line's column 20.
    const unsigned short codes[] = {19, kPixel, kPixel, 318, kPixel, kPixel, 19, 20, kPixel, 0};
    EXPECT_EQ(MOX_DrawSingleSegment(1, kOffset, codes, strip.data(), DP_STRIP_LENGTH), 1);
    for (int x = 0; x < 320; ++x)
        EXPECT_EQ(Line(0, 320)[x], x == 0 || x == 319 ? kRgb : 0) << x;
    EXPECT_EQ(Line(1, 320)[0], kRgb);
    EXPECT_EQ(Line(1, 320)[1], 0);
    EXPECT_EQ(Line(0, 320)[-1], 0);

    std::fill(pBase + kOffset, pBase + kOffset + 4 * 720, 0);
    MOX_DrawSingleSegment(0, kOffset, codes, strip.data(), DP_STRIP_LENGTH);
    for (int x = 0; x < 360; ++x) {
        const bool lit = x == 19 || x == 20 || x == 339 || x == 340;
        EXPECT_EQ(Line(0, 360)[x], lit ? kRgb : 0) << x;
    }
    EXPECT_EQ(Line(1, 360)[20], kRgb);
}

TEST_F(SplashLogo, ThreeBytePixelsScaleTheStripByTheBand) {
    // Skip 2 pixels, then position 5 of band 8 (entry (5 x 256) >> 8 = 5, half strength),
    // then an entry beyond the strip, which is left alone.
    strip[15] = 100, strip[16] = 200, strip[17] = 50;
    const unsigned short codes[] = {2, 0xF805, 0xF8FF, 0};
    uint8_t* const p = pBase + kOffset;
    std::fill(p, p + 12, 0xEE);
    EXPECT_EQ(MOX_DrawMultiSegment(kOffset, codes, strip.data(), 256, 10), 1);
    const uint8_t want[12] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 50, 100, 25, 0xEE, 0xEE, 0xEE};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(p[i], want[i]) << i;
}

TEST_F(SplashLogo, PaintClearsBufferZeroOnceAndShowsIt) {
    std::fill(pBase + DP_DRAW_BUFFER[0], pBase + DP_DRAW_BUFFER[0] + DP_DRAW_BUFFER_BYTES, 0xAB);
    g_bMoxLogoInit = 0;
    MOX_DP_SplashMox_Paint(6000, 11000, DEMO_MODE_LCD);
    EXPECT_EQ(g_bMoxLogoInit, 1);
    EXPECT_EQ(g_ulRGBVideoMemOffset, DP_DRAW_BUFFER[0]);
    // Cleared except for the logo on lines 92..130.
    for (uint32_t i = 0; i < DP_DRAW_BUFFER_BYTES; i += 997) {
        const uint32_t ulLine = i / 640;
        if (ulLine < 92 || ulLine > 130) {
            ASSERT_EQ(pBase[DP_DRAW_BUFFER[0] + i], 0) << i;
        }
    }
    int nLogo = 0;
    for (uint32_t i = 92 * 640; i < 131 * 640; ++i) nLogo += pBase[DP_DRAW_BUFFER[0] + i] != 0;
    EXPECT_GT(nLogo, 1000);

    // After 10000 ms nothing is drawn, but buffer 0 is what shows, whatever the layer
    // showed before (a show started there).
    MOX_SetRGBStartAddress(DP_DRAW_BUFFER[2]);
    pBase[DP_DRAW_BUFFER[0]] = 0xAB;
    MOX_DP_SplashMox_Paint(10001, 11000, DEMO_MODE_LCD);
    EXPECT_EQ(g_ulRGBVideoMemOffset, DP_DRAW_BUFFER[0]);
    EXPECT_EQ(pBase[DP_DRAW_BUFFER[0]], 0xAB);
}
}  // namespace
