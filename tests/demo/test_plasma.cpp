// The plasma part: square root, precomputed tables and the drawn window.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "demo_parts.h"
#include "dp_plasma.h"
#include "trig.h"

namespace {
// The upper cases sit at the end of the 32-bit range: 0xFFFE0001 is 65535 squared, so the value
// below it must still give 65534 and everything above it 65535.
TEST(Plasma, IsqrtIsTheRoundedDownRoot) {
    const struct {
        uint32_t n, root;
    } cases[] = {{0, 0},           {1, 1},           {3, 1},          {255, 15},
                 {256, 16},        {65535, 255},     {0xFFFE0000, 65534}, {0xFFFE0001, 65535},
                 {0xFFFFFFFF, 65535}};
    for (const auto& c : cases) EXPECT_EQ(isqrt(c.n), c.root) << c.n;
    // Every square and the value just below it.
    for (uint32_t k = 1; k < 65536; ++k) {
        // 65535 is the largest k whose square fits in 32 bits. The loop starts at 1 because 0 * 0
        // - 1 would wrap round.
        ASSERT_EQ(isqrt(k * k), k);
        ASSERT_EQ(isqrt(k * k - 1), k - 1);
    }
}

// The root by the floating-point square root, corrected to the exact one.
uint32_t PlainRoot(uint32_t n) {
    // r is 64 bits wide so that (r + 1) * (r + 1) can reach 65536 squared, one past the 32-bit
    // range, without wrapping to 0.
    uint64_t r = uint64_t(std::sqrt(double(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return uint32_t(r);
}

TEST(Plasma, IsqrtAgreesWithThePlainRootOverThePlasmasRangeAndBeyond) {
    // Every value the plasma's distances take (below 2^23), then a spread over the rest.
    for (uint32_t n = 0; n < (1u << 23); ++n) ASSERT_EQ(isqrt(n), PlainRoot(n)) << n;
    uint32_t x = 12345;
    // The seed is fixed, so each run tests the same sequence and a failure can be repeated.
    for (int i = 0; i < 1000000; ++i) {
        x = x * 1664525u + 1013904223u;
        ASSERT_EQ(isqrt(x), PlainRoot(x)) << x;
    }
}

class PlasmaTables : public ::testing::Test {
  protected:
    // Runs once before a suite's first test, and again for PlasmaWindow, which inherits it.
    static void SetUpTestSuite() { precalc_sincos(); }
    // The tables are global. Dropping them after each test means a test has to call
    // PreComputePlasma itself before it reads them.
    void TearDown() override { MOX_DP_Plasma_Reset(); }
};

TEST_F(PlasmaTables, CoordinateMapsPaletteAndPattern) {
    ASSERT_EQ(PreComputePlasma(320, 240), 0);
    EXPECT_EQ(g_lfx[0], -285);
    EXPECT_EQ(g_lfx[80], 0);
    EXPECT_EQ(g_lfx[319], 853);
    EXPECT_EQ(g_lfy[239], 567);
    EXPECT_EQ(g_usPlasmaColor[0], 0x52AA);
    // The palette is indexed modulo 36, so equal first and last entries let the colours run from
    // 35 back to 0 without a jump.
    EXPECT_EQ(g_usPlasmaColor[35], 0x52AA);
    for (uint16_t c : g_usPlasmaColor) EXPECT_NE(c, 0);  // never the colour key
    // Column 0 and line 0 have no rotation: cos 1023 (truncated), sin 0.
    const PlasmaRecord& r = g_modcs12[0];
    EXPECT_EQ(r.nCosE, 1023);
    EXPECT_EQ(r.nSinE, 0);
    EXPECT_EQ(r.nCosF, 1023);
    EXPECT_EQ(r.nSinF, 0);

    MOX_DP_Plasma_Reset();
    // TearDown calls the reset once more after this, so it must also accept tables that are
    // already gone.
    EXPECT_EQ(g_lfx, nullptr);
    EXPECT_EQ(g_lfy, nullptr);
    EXPECT_EQ(g_modcs12, nullptr);
}

class PlasmaWindow : public PlasmaTables {
  protected:
    static constexpr uint16_t kUntouched = 0x0001;  // not a palette colour
    void Draw(int W, int H, unsigned t) {
        // Tests call Draw for several sizes in a row with no reset between, so this call also has
        // to replace the tables of another size.
        ASSERT_EQ(PreComputePlasma(W, H), 0);
        picture.assign(size_t(W) * H, kUntouched);
        nWidth = W;
        DrawPlasma(picture.data(), t, W, H);
    }
    uint16_t At(int x, int y) const { return picture[size_t(y) * nWidth + x]; }
    int nWidth = 0;
    std::vector<uint16_t> picture;
};

TEST_F(PlasmaWindow, HalfResolutionWindowPerMode) {
    const struct {
        int W, H, yFirst, yLast;
    } modes[] = {{320, 240, 44, 185}, {360, 240, 44, 185}, {360, 288, 68, 209}};
    for (const auto& m : modes) {
        Draw(m.W, m.H, 1234);
        for (int y = 0; y < m.H; ++y) {
            for (int x = 0; x < m.W; ++x) {
                const bool inside = y >= m.yFirst && y <= m.yLast && x >= 20 && x < m.W - 20;
                ASSERT_EQ(At(x, y) != kUntouched, inside)
                    << m.W << "x" << m.H << " " << x << "," << y;
                // Each value fills a 2 x 2 block.
                if (inside) {
                    ASSERT_EQ(At(x, y), At(x & ~1, m.yFirst + ((y - m.yFirst) & ~1)));
                }
            }
        }
    }
}

TEST_F(PlasmaWindow, ValueSamplesPatternFromItsOriginAndRipplesAtColumn2m) {
    const unsigned t = 0;
    Draw(320, 240, t);
    // Value line n = 5 (screen line 54), value column m = 7 (screen column 34).
    const int n = 5, m = 7, y = 44 + 2 * n, j = 20 + 2 * m;
    const int c0 = _intcosFast(500, 0, 14000), s0 = _intsinFast(500, 0, 14000);
    const int c1 = _intcosFast(750, 1253, 14000), s1 = _intsinFast(750, 1253, 14000);
    const int P0 = (15 * s0) / 10 + 5000, P1 = (15 * s1) / 10 + 5000;
    const int rc = _intcosFast(1024, 0, 65536), rs = _intsinFast(1024, 0, 65536);
    ASSERT_EQ(rc, 1023);
    ASSERT_EQ(rs, 0);
    const PlasmaRecord& R = g_modcs12[(2 * n) * 320 + 2 * m];
    const int u = (R.nCosE * rs + R.nSinE * rc) / 1024;
    const int v = (R.nCosF * rc - R.nSinF * rs) / 1024;
    // 0x100000 is 1024 * 1024, which keeps the sum from going negative while u and v stay within
    // 1024 either way. A product of 0 gives q = 1024, which leaves w0 + w1 unchanged in the
    // division by 1024 below.
    const int q = (u * v + 0x100000) >> 10;
    auto sq = [](int d) { return uint32_t(d * d); };
    const int d0 = int(isqrt(sq(g_lfx[2 * m] - c0) + sq(g_lfy[y] - s0)));
    const int d1 = int(isqrt(sq(g_lfx[2 * m] - c1) + sq(g_lfy[y] - s1)));
    const int w0 = _intcosFast1024(8 * d0, P0) + 2000, w1 = _intcosFast1024(16 * d1, P1);
    const int val = ((w0 + w1) * q) / 1024;
    // The sum is unsigned, so a negative val wraps before the shift: -48 with t = 0 becomes
    // 4294967248, then 33554431, and picks entry 19.
    EXPECT_EQ(At(j, y), g_usPlasmaColor[((uint32_t(val) + t) >> 7) % 36]);
}

// The window as the plain formulas give it: the per-pixel records of g_modcs12, a division
// by each ring period, the full cosine table and the plain root.
std::vector<uint16_t> PlainPlasma(int W, int H, unsigned t, uint16_t usBackground) {
    std::vector<uint16_t> pic(size_t(W) * H, usBackground);
    // The division by 50 is signed and the sum unsigned. For t = 0u - 33 the quotient is 0 and the
    // second angle 1220; an unsigned division would give a huge quotient instead.
    const int theta[2] = {int(t), int(t + uint32_t(int(t) / 50) + 1253u)};
    int c[2], s[2], P[2];
    for (int k = 0; k < 2; ++k) {
        c[k] = _intcosFast(500 + 250 * k, theta[k], 14000);
        s[k] = _intsinFast(500 + 250 * k, theta[k], 14000);
        P[k] = (15 * s[k]) / 10 + 5000;
    }
    const int rc = _intcosFast(1024, int(t), 65536), rs = _intsinFast(1024, int(t), 65536);
    const int yFirst = H <= 240 ? 44 : 68;
    auto sq = [](int d) { return uint32_t(d * d); };
    // 142 lines in steps of 2 make 71 value lines. n counts them from the window's top for the
    // pattern, while y stays the screen line for the distances.
    for (int y = yFirst, n = 0; y < yFirst + 142 && y + 1 < H; y += 2, ++n) {
        for (int j = 20, m = 0; j < W - 20; j += 2, ++m) {
            const PlasmaRecord& R = g_modcs12[(2 * n) * W + 2 * m];
            const int u = (R.nCosE * rs + R.nSinE * rc) / 1024;
            const int v = (R.nCosF * rc - R.nSinF * rs) / 1024;
            const int q = (u * v + 0x100000) >> 10;
            const int d0 = int(PlainRoot(sq(g_lfx[2 * m] - c[0]) + sq(g_lfy[y] - s[0])));
            const int d1 = int(PlainRoot(sq(g_lfx[2 * m] - c[1]) + sq(g_lfy[y] - s[1])));
            const int w0 = _intcosFast1024(8 * d0, P[0]) + 2000;
            const int w1 = _intcosFast1024(16 * d1, P[1]);
            const int val = ((w0 + w1) * q) / 1024;
            const uint16_t col = g_usPlasmaColor[((uint32_t(val) + t) >> 7) % 36];
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) pic[size_t(y + dy) * W + j + dx] = col;
        }
    }
    return pic;
}

TEST_F(PlasmaWindow, EveryPixelAsThePlainFormulasGiveIt) {
    const struct {
        int W, H;
    } sizes[] = {{320, 240}, {360, 240}, {360, 288}};
    for (const auto& size : sizes) {
        // Across the part's 14 s (the first frames with negative values) and beyond, and the
        // frames before its start (times below 0, taken as unsigned).
        std::vector<unsigned> times = {0u - 1, 0u - 16, 0u - 33};
        for (unsigned t = 0; t < 16000; t += t < 300 ? 37 : 251) times.push_back(t);
        for (unsigned t : times) {
            Draw(size.W, size.H, t);
            // PlainPlasma reads the global tables that Draw has just computed for this size, so
            // Draw must come first.
            ASSERT_EQ(picture, PlainPlasma(size.W, size.H, t, kUntouched))
                << size.W << "x" << size.H << " at " << int(t) << " ms";
        }
    }
}

TEST_F(PlasmaWindow, OtherSizeThanPrecomputedDrawsNothing) {
    ASSERT_EQ(PreComputePlasma(320, 240), 0);
    // The buffer has the size passed to DrawPlasma, not the precomputed one, so a window drawn by
    // mistake would land inside it and be noticed.
    std::vector<uint16_t> pic(360 * 288, kUntouched);
    DrawPlasma(pic.data(), 100, 360, 288);
    for (uint16_t p : pic) ASSERT_EQ(p, kUntouched);
}
}  // namespace
