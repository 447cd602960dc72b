// The rotozoomer part: the four turned texture copies, the choice among them and the
// texel mapping.
#include <gtest/gtest.h>

#include <vector>

#include "demo_parts.h"
#include "dp_effects.h"
#include "dp_rotoz.h"
#include "mox_lowLevel.h"
#include "parts_video.h"
#include "show_sheet.h"
#include "trig.h"

namespace {
// Texel T[r][c] = r * 128 + c tells where it came from.
std::vector<uint16_t> Texture() {
    std::vector<uint16_t> t(DP_TEXTURE_TEXELS);
    for (int i = 0; i < DP_TEXTURE_TEXELS; ++i) t[i] = uint16_t(i);
    return t;
}
uint16_t T(int r, int c) { return uint16_t(r * 128 + c); }

TEST(RotozoomerCopies, FourTurns) {
    const std::vector<uint16_t> tex = Texture();
    std::vector<uint16_t> copies(4 * DP_TEXTURE_TEXELS);
    BuildRotatedCopies(tex.data(), copies.data());
    for (int r = 0; r < 128; ++r) {
        for (int c = 0; c < 128; ++c) {
            const int i = r * 128 + c;
            ASSERT_EQ(copies[i], T(r, c));
            ASSERT_EQ(copies[DP_TEXTURE_TEXELS + i], T(c, 127 - r));
            ASSERT_EQ(copies[2 * DP_TEXTURE_TEXELS + i], T(127 - r, 127 - c));
            ASSERT_EQ(copies[3 * DP_TEXTURE_TEXELS + i], T(127 - c, r));
        }
    }
}

class Rotozoomer : public PartsVideo {
  protected:
    void SetUp() override {
        PartsVideo::SetUp();
        copies.resize(4 * DP_TEXTURE_TEXELS);
        BuildRotatedCopies(Texture().data(), copies.data());
    }
    const uint16_t* Frame(uint32_t a, int nMode) {
        Do_Rotozoomer(copies.data(), a, 15000, nMode);
        return Drawn();
    }
    std::vector<uint16_t> copies;
};

TEST_F(Rotozoomer, UnturnedAtTheStart) {
    // a = 0: copy 0, du = 6656 / 16 = 416, dv = 0, U0 = 20480, V0 = 8192.
    const uint16_t* p = Frame(0, 0);
    EXPECT_EQ(p[0], T(16, 40));
    EXPECT_EQ(p[1], T(16, 40));  // 0.8125 texel per pixel
    EXPECT_EQ(p[2], T(16, 41));
    EXPECT_EQ(p[100 * 320 + 200], T((8192 + 416 * 100) >> 9, ((20480 + 416 * 200) >> 9) & 127));
    EXPECT_EQ(p[239 * 320 + 319],
              T((8192 + 416 * 239) >> 9 & 127, ((20480 + 416 * 319) >> 9) & 127));
}

// Sampling the unturned texture with (c, s, U0, V0) gives the same picture as the chosen
// copy, except that a coordinate lying exactly on a texel boundary may select the texel
// before it (the copies negate coordinates).
TEST_F(Rotozoomer, EveryCopyMatchesTheUnturnedTexture) {
    // Times whose turn falls in each of the four copies' ranges, on LCD, NTSC and PAL.
    const struct {
        uint32_t a;
        int nMode;
    } frames[] = {{1000, DEMO_MODE_LCD},   {2500, DEMO_MODE_LCD},  {5000, DEMO_MODE_NTSC},
                  {7500, DEMO_MODE_PAL},   {10000, DEMO_MODE_LCD}, {11000, DEMO_MODE_PAL},
                  {13900, DEMO_MODE_NTSC}};
    for (const auto& f : frames) {
        const int a = int(f.a), W = f.nMode == DEMO_MODE_LCD ? 320 : 360,
                  H = f.nMode == DEMO_MODE_PAL ? 288 : 240;
        const int U0 = 8192 + _intcos(12288, a, 8000), V0 = 8192 + _intsin(8192, a, 12000);
        const int Z = 4352 + _intcos(2304, a, 6000);
        const int du = (Z * _intcos(256, a, 14000)) / 4096;
        const int dv = (Z * _intsin(256, a, 14000)) / 4096;
        const uint16_t* p = Frame(f.a, f.nMode);
        int nBoundary = 0;
        for (int n = 0; n < H; ++n) {
            for (int x = 0; x < W; ++x) {
                const int U = U0 + x * du + n * dv, V = V0 - x * dv + n * du;
                const int r = (V >> 9) & 127, c = (U >> 9) & 127;
                const uint16_t got = p[n * W + x];
                if (got == T(r, c)) continue;
                const bool onU = (U & 511) == 0, onV = (V & 511) == 0;
                const bool near = (onV && got == T((r + 127) & 127, c)) ||
                                  (onU && got == T(r, (c + 127) & 127)) ||
                                  (onU && onV && got == T((r + 127) & 127, (c + 127) & 127));
                ASSERT_TRUE(near) << "a " << a << " pixel " << x << "," << n;
                ++nBoundary;
            }
        }
        EXPECT_LT(nBoundary, W * H / 50) << a;
    }
}

TEST(RotozoomerLifecycle, InitAllocatesAndResetFrees) {
    MOX_DP_Rotozoomer_Init(0);
    MOX_DP_Rotozoomer_Init(0);
    EXPECT_NE(g_usRotoZoomBmp, nullptr);
    MOX_DP_Rotozoomer_Reset();
    EXPECT_EQ(g_usRotoZoomBmp, nullptr);
    EXPECT_EQ(Do_Rotozoomer(nullptr, 0, 15000, 0), 0);  // no texture: nothing drawn
}
}  // namespace
