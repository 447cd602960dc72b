// The dot-morph part: interpolation weights, colour blend and the switch from B to C.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_parts.h"
#include "dp_dotmorph.h"
#include "dp_effects.h"
#include "mox_lowLevel.h"
#include "parts_video.h"
#include "trig.h"

namespace {
// One dot per picture: A red at (100, 10), B green at (200, 20), C blue at (50, 30).
uint32_t g_posA = (10u << 16) + 100, g_posB = (20u << 16) + 200, g_posC = (30u << 16) + 50;
uint32_t g_colA = 31u << 21, g_colB = 63u << 10, g_colC = 31u;

class DotMorph : public PartsVideo {
  protected:
    void SetUp() override {
        PartsVideo::SetUp();
        MOX_DP_DotMorph_Reset();
        g_dwMorphPixel_A = &g_posA, g_dwMorphPixel_Color_A = &g_colA;
        g_dwMorphPixel_B = &g_posB, g_dwMorphPixel_Color_B = &g_colB;
        g_dwMorphPixel_C = &g_posC, g_dwMorphPixel_Color_C = &g_colC;
        g_nMorphPixelSize = 1;
    }
    void TearDown() override {
        g_dwMorphPixel_A = g_dwMorphPixel_B = g_dwMorphPixel_C = nullptr;
        g_dwMorphPixel_Color_A = g_dwMorphPixel_Color_B = g_dwMorphPixel_Color_C = nullptr;
        PartsVideo::TearDown();
    }
    // Draws the frame at a (b = 10000) and returns the one lit pixel as (x, y, colour).
    std::tuple<int, int, uint16_t> Frame(uint32_t a) {
        FillDrawBuffers(0);
        Do_MorphDots(a, 10000, 0);
        const uint16_t* p = Drawn();
        std::tuple<int, int, uint16_t> lit{-1, -1, 0};
        int n = 0;
        for (int i = 0; i < 320 * 240; ++i)
            if (p[i]) lit = {i % 320, i / 320, p[i]}, ++n;
        EXPECT_EQ(n, 1) << a;
        return lit;
    }
};

TEST_F(DotMorph, WeightsPositionsAndColours) {
    // a = 1250: picture B alone (w = 255), no bob. 200 * 255 / 256 = 199, 20 -> 19; green
    // 63 blended with k = 31 gives 61.
    EXPECT_EQ(Frame(1250), std::make_tuple(40 + 199, 50 + 19, uint16_t(61 << 5)));
    // a = 4999 and 5000: picture A alone (w = 0) on both sides of the switch to C; red 31
    // weighted 31 / 32 gives 30.
    EXPECT_EQ(Frame(4999), std::make_tuple(40 + 99, 50 + 9 - _intsin(10, 4999, 2500),
                                           uint16_t(30 << 11)));
    EXPECT_EQ(Frame(5000), std::make_tuple(40 + 99, 50 + 9, uint16_t(30 << 11)));
    // The second half morphs towards C: blue alone from 8353 on.
    EXPECT_EQ(Frame(9000), std::make_tuple(40 + 49, 50 + 29 - _intsin(10, 9000, 2500),
                                           uint16_t(30)));
}

TEST_F(DotMorph, DotsOutsideThePictureAreDropped) {
    g_posA = (250u << 16) + 255;  // far below the picture while A is shown
    FillDrawBuffers(0);
    Do_MorphDots(5000, 10000, 0);
    EXPECT_EQ(std::count(Drawn(), Drawn() + DP_DRAW_BUFFER_BYTES / 2, 0),
              DP_DRAW_BUFFER_BYTES / 2);
    g_posA = (10u << 16) + 100;
    EXPECT_EQ(Do_MorphDots(5000, 3, 0), 1);  // too short a duration for the bob's period
}

TEST(DotMorphLifecycle, InitAllocatesAndResetFrees) {
    MOX_DP_DotMorph_Init(0);
    MOX_DP_DotMorph_Init(0);  // a second Init replaces, it does not add
    EXPECT_EQ(g_nMorphPixelSize, 10281);
    for (uint32_t* p : {g_dwMorphPixel_A, g_dwMorphPixel_B, g_dwMorphPixel_C,
                        g_dwMorphPixel_Color_A, g_dwMorphPixel_Color_B, g_dwMorphPixel_Color_C})
        EXPECT_NE(p, nullptr);
    MOX_DP_DotMorph_Reset();
    for (uint32_t* p : {g_dwMorphPixel_A, g_dwMorphPixel_B, g_dwMorphPixel_C,
                        g_dwMorphPixel_Color_A, g_dwMorphPixel_Color_B, g_dwMorphPixel_Color_C})
        EXPECT_EQ(p, nullptr);
}
}  // namespace
