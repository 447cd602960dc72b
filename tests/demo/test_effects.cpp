// The drawing toolkit: buffer rotation, dot pictures, curlicue walker, text strip, glyph
// strings and the general shape routines.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "dp_effects.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "trig.h"

namespace {
TEST(Effects, BufferRotationShowsThePreviousPicture) {
    g_nRGB_Buffer_Index = 0;
    const uint32_t* B = DP_DRAW_BUFFER;
    const struct {
        uint32_t ulShown;
        uint32_t ulDrawNext;
    } steps[] = {{B[0], B[1]}, {B[1], B[2]}, {B[2], B[0]}};
    for (const auto& s : steps) {
        EXPECT_EQ(uint32_t(SetRGBBuffer()), s.ulDrawNext);
        EXPECT_EQ(g_ulRGBVideoMemOffset, s.ulShown);
    }
    EXPECT_EQ(g_nRGB_Buffer_Index, 0);
    g_nRGB_Buffer_Index = 7;  // out of range: the rotation restarts at buffer 0
    EXPECT_EQ(uint32_t(SetRGBBuffer()), B[1]);
    EXPECT_EQ(g_ulRGBVideoMemOffset, B[0]);
}

TEST(Effects, AbsIntKeepsTheMostNegativeInt) {
    EXPECT_EQ(_absInt(-5), 5);
    EXPECT_EQ(_absInt(7), 7);
    EXPECT_EQ(_absInt(INT_MIN), INT_MIN);
}

TEST(Effects, MorphPixelsSpreadColoursAndWrapRecords) {
    // Pure red, pure green, pure blue (RGB565 high byte first).
    const unsigned char records[] = {1, 2, 0xF8, 0x00, 3, 4, 0x07, 0xE0, 250, 99, 0x00, 0x1F};
    uint32_t* pPos = nullptr;
    uint32_t* pCol = nullptr;
    ASSERT_EQ(MorphPixels_Prepare(records, 2, &pPos, &pCol, 5), 0);
    const uint32_t wantPos[] = {0x20001, 0x40003, 0x20001, 0x40003, 0x20001};
    const uint32_t wantCol[] = {31u << 21, 63u << 10, 31u << 21, 63u << 10, 31u << 21};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pPos[i], wantPos[i]) << i;
        EXPECT_EQ(pCol[i], wantCol[i]) << i;
    }
    MorphPixels_UnPrepare(&pPos, &pCol);
    EXPECT_EQ(pPos, nullptr);
    EXPECT_EQ(pCol, nullptr);
    MorphPixels_UnPrepare(&pPos, &pCol);  // nothing left to free

    ASSERT_EQ(MorphPixels_Prepare(records, 3, &pPos, &pCol, 3), 0);
    EXPECT_EQ(pPos[2], (99u << 16) + 250);
    EXPECT_EQ(pCol[2], 31u);
    MorphPixels_UnPrepare(&pPos, &pCol);

    // No records, no dots or no picture: rejected with nothing allocated.
    EXPECT_EQ(MorphPixels_Prepare(records, 0, &pPos, &pCol, 5), 1);
    EXPECT_EQ(MorphPixels_Prepare(records, 2, &pPos, &pCol, 0), 1);
    EXPECT_EQ(MorphPixels_Prepare(nullptr, 2, &pPos, &pCol, 5), 1);
    EXPECT_EQ(pPos, nullptr);
    EXPECT_EQ(pCol, nullptr);
}

TEST(Effects, ScrollerStringDropsOtherCharactersAndIgnoresCase) {
    char glyphs[8] = {};
    EXPECT_EQ(GetScrollerString("Hi, Ho!", glyphs, 8), 5);
    const char want[] = {7, 8, 26, 7, 14};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(glyphs[i], want[i]) << i;

    char small[4] = {0, 0, 0, 99};
    EXPECT_EQ(GetScrollerString("abcdef", small, 3), 3);
    EXPECT_EQ(small[3], 99);  // never written past the capacity
    EXPECT_EQ(GetScrollerString(nullptr, small, 3), 0);
}

// A picture with guard zones either side, to show the walker never leaves it.
struct GuardedPicture {
    static constexpr int kGuard = 64;
    int nWidth, nHeight;
    std::vector<uint16_t> mem;
    GuardedPicture(int w, int h) : nWidth(w), nHeight(h), mem(w * h + 2 * kGuard, 0xFFFF) {}
    uint16_t* Pixels() { return mem.data() + kGuard; }
    uint16_t At(int i) { return Pixels()[i]; }
    bool GuardsIntact() const {
        for (int i = 0; i < kGuard; ++i)
            if (mem[i] != 0xFFFF || mem[mem.size() - 1 - i] != 0xFFFF) return false;
        return true;
    }
};

class Curlicue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { precalc_sincos(); }
};

TEST_F(Curlicue, CrossAtTheCornerWrapsToTheOtherEnds) {
    GuardedPicture pic(8, 6);
    const int A = 48;
    // Step length 0: every step darkens the start pixel and its four neighbours again.
    DrawCurlicueFractal(0, pic.Pixels(), 8, 6, 0, 0, 20, 0, 0x00FF, 0x0F0F, 0x4000, 5000);
    EXPECT_EQ(pic.At(0), 0x00FF);
    for (int i : {1, A - 1, A - 8, 8}) EXPECT_EQ(pic.At(i), 0x0F0F) << i;
    int nTouched = 0;
    for (int i = 0; i < A; ++i) nTouched += pic.At(i) != 0xFFFF;
    EXPECT_EQ(nTouched, 5);
    EXPECT_TRUE(pic.GuardsIntact());
}

TEST_F(Curlicue, LongWalksStayInsideThePicture) {
    for (int nStartAngle : {0, 0x2000, 0x4000, 0x6000}) {
        GuardedPicture pic(16, 9);
        DrawCurlicueFractal(6000, pic.Pixels(), 16, 9, 15, 8, 600, 13824, 0x70A4, 0xD1F3,
                            nStartAngle, 7000);
        EXPECT_TRUE(pic.GuardsIntact()) << nStartAngle;
        int nDark = 0;
        for (int i = 0; i < 16 * 9; ++i) nDark += pic.At(i) != 0xFFFF;
        EXPECT_GT(nDark, 20) << nStartAngle;
    }
    GuardedPicture pic(4, 4);
    DrawCurlicueFractal(0, pic.Pixels(), 0, 4, 0, 0, 10, 100, 0, 0, 0, 5000);  // no pixels
    DrawCurlicueFractal(0, pic.Pixels(), 4, 4, 0, 0, 10, 100, 0, 0, 0, 0);     // no period
    EXPECT_EQ(pic.At(0), 0xFFFF);
}

// Font whose pixel tells glyph, row and column: g * 1024 + row * 32 + column + 1.
class Text : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < DP_FONT_GLYPHS * 1024; ++i) font[i] = uint16_t(i + 1);
        g_usFontTable = font.data();
        picture.assign(kW * kH, 0);
    }
    void TearDown() override { g_usFontTable = nullptr; }
    static uint16_t Glyph(int g, int row, int col) {
        return uint16_t(g * 1024 + row * 32 + col + 1);
    }
    uint16_t At(int x, int y) const { return picture[y * kW + x]; }
    int LinesDrawn() const {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (At(x, y)) {
                    ++n;
                    break;
                }
        return n;
    }
    static constexpr int kW = 160, kH = 100;
    std::vector<uint16_t> font = std::vector<uint16_t>(DP_FONT_GLYPHS * 1024);
    std::vector<uint16_t> picture;
};

TEST_F(Text, OneToOneAndDoubleSize) {
    const char glyphs[] = {1, 2};
    DrawText16(picture.data(), kW, kH, glyphs, 2, 0, 0, 256);
    EXPECT_EQ(LinesDrawn(), 32);
    EXPECT_EQ(At(0, 0), Glyph(1, 0, 0));
    EXPECT_EQ(At(33, 31), Glyph(2, 31, 1));
    EXPECT_EQ(At(64, 0), 0);  // past the last glyph

    picture.assign(kW * kH, 0);
    DrawText16(picture.data(), kW, kH, glyphs, 2, 0, 0, 128);
    EXPECT_EQ(LinesDrawn(), 64);
    EXPECT_EQ(At(0, 0), Glyph(1, 0, 0));
    EXPECT_EQ(At(1, 1), Glyph(1, 0, 0));
    EXPECT_EQ(At(66, 63), Glyph(2, 31, 1));
    EXPECT_EQ(At(128, 0), 0);
}

TEST_F(Text, StartsAndClipping) {
    const char glyphs[] = {0, 5, 26};
    // Three half pixels left of the picture: the first two columns fall before the text.
    DrawText16(picture.data(), kW, kH, glyphs, 3, -3, 0, 256);
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(1, 0), 0);
    EXPECT_EQ(At(2, 0), Glyph(0, 0, 0));

    // Only the second glyph at the left edge: every line still shows its own row.
    picture.assign(kW * kH, 0);
    DrawText16(picture.data(), kW, kH, glyphs + 1, 1, 0, 0, 256);
    DrawText16(picture.data(), kW, kH, glyphs, 2, 64, 0, 256);
    for (int y = 0; y < 32; ++y) EXPECT_EQ(At(0, y), Glyph(5, y, 0)) << y;

    // Top line (nY x nStep) >> 8 = 5; lines at or below the height are cut.
    picture.assign(kW * kH, 0);
    DrawText16(picture.data(), kW, kH, glyphs, 1, 0, 10, 128);
    EXPECT_EQ(At(0, 4), 0);
    EXPECT_EQ(At(0, 5), Glyph(0, 0, 0));
    picture.assign(kW * kH, 0);
    DrawText16(picture.data(), kW, kH, glyphs, 1, 0, 90, 256);
    EXPECT_EQ(At(0, 99), Glyph(0, 9, 0));

    // Top outside the picture, a bad step or a glyph index outside the font: nothing.
    picture.assign(kW * kH, 0);
    DrawText16(picture.data(), kW, kH, glyphs, 1, 0, -1, 256);
    DrawText16(picture.data(), kW, kH, glyphs, 1, 0, 100, 256);
    DrawText16(picture.data(), kW, kH, glyphs, 1, 0, 0, 0);
    const char bad[] = {27, char(200)};
    DrawText16(picture.data(), kW, kH, bad, 2, 0, 0, 256);
    EXPECT_EQ(LinesDrawn(), 0);
}

TEST(Shapes, Lines) {
    constexpr int W = 8, H = 8;
    std::vector<uint16_t> pic(W * H, 0);
    auto count = [&] {
        int n = 0;
        for (uint16_t p : pic) n += p != 0;
        return n;
    };
    DrawLine16(pic.data(), W, H, -5, -5, 10, 10, 1);  // diagonal, clipped at both ends
    EXPECT_EQ(count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pic[i * W + i], 1) << i;

    pic.assign(W * H, 0);
    DrawLine16(pic.data(), W, H, 2, 7, 0, 0, 2);  // steep: one pixel per line
    EXPECT_EQ(count(), 8);
    EXPECT_EQ(pic[0], 2);
    EXPECT_EQ(pic[7 * W + 2], 2);

    pic.assign(W * H, 0);
    DrawLine16(pic.data(), W, H, 20, 3, -20, 3, 3);  // horizontal span, clipped
    DrawLine16(pic.data(), W, H, 9, 0, 9, 7, 3);     // vertical, outside
    DrawLine16(pic.data(), W, H, 0, -9, 9, -9, 3);   // horizontal, outside
    EXPECT_EQ(count(), 8);
    EXPECT_EQ(pic[3 * W + 7], 3);
}

TEST(Shapes, FilledTriangles) {
    constexpr int W = 8, H = 8;
    std::vector<uint16_t> pic(W * H, 0);
    DrawFillTri(pic.data(), W, H, 0, 0, 7, 0, 0, 7, 5);
    int n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool inside = x <= 7 - y;
            EXPECT_EQ(pic[y * W + x], inside ? 5 : 0) << x << "," << y;
            n += inside;
        }
    EXPECT_EQ(n, 36);

    // Larger than the picture on every side: fills it without leaving it.
    std::vector<uint16_t> big(W * H + 16, 0);
    DrawFillTri(big.data() + 8, W, H, -40, -10, 60, -10, 4, 60, 6);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(big[i] | big[big.size() - 1 - i], 0);
    EXPECT_EQ(big[8], 6);
    EXPECT_EQ(big[8 + W * H - 1], 6);
    DrawFillTri(big.data() + 8, W, H, 0, 9, 5, 12, 3, 20, 7);  // below the picture
    EXPECT_EQ(big[8 + W * H - 1], 6);
}

TEST(Shapes, SpritesClipAndKey) {
    std::vector<uint8_t> sprite(32);
    for (int i = 0; i < 32; ++i) sprite[i] = uint8_t(i + 1);
    std::vector<uint8_t> dst(2 * 64, 0);
    DrawSprite8(dst.data(), 64, 2, -10, 0, sprite.data(), 32, 1, 0, 0);
    for (int x = 0; x < 22; ++x) EXPECT_EQ(dst[x], x + 11) << x;
    EXPECT_EQ(dst[22], 0);

    dst.assign(dst.size(), 0);
    DrawSprite8(dst.data(), 64, 2, 64, 0, sprite.data(), 32, 1, 0, 0);  // at the width
    DrawSprite8(dst.data(), 64, 2, 0, 2, sprite.data(), 32, 1, 0, 0);   // at the height
    for (uint8_t b : dst) EXPECT_EQ(b, 0);

    // Wider than the destination and crossing its left edge: clipped on the right too.
    std::vector<uint8_t> narrow(3 * 16, 0);
    DrawSprite8(narrow.data() + 16, 16, 1, -4, 0, sprite.data(), 32, 1, 0, 0);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(narrow[16 + x], x + 5);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(narrow[x] | narrow[32 + x], 0);

    // Keyed bytes leave the destination; the wide variant doubles each byte.
    const uint8_t keyed[] = {0x12, 0, 0x34};
    std::vector<uint16_t> wide(4, 0xAAAA);
    DrawSpriteW8(wide.data(), 4, 1, 1, 0, keyed, 3, 1, 1, 0);
    EXPECT_EQ(wide[0], 0xAAAA);
    EXPECT_EQ(wide[1], 0x1212);
    EXPECT_EQ(wide[2], 0xAAAA);
    EXPECT_EQ(wide[3], 0x3434);
}

TEST(Shapes, RotationMatrices) {
    float m[9];
    compute_rotation_matrix(0, 0, 0, m);
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(m[i], identity[i]) << i;

    // A quarter turn of the first angle: x goes to z, z to -x, results truncated.
    compute_rotation_matrix(900, 0, 0, m);
    int x = 100, y = 20, z = 0;
    apply_rotation_matrix(&x, &y, &z, m);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(z, 100);

    // An eighth of a turn: 70.71 truncates to 70.
    compute_rotation_matrix(450, 0, 0, m);
    x = 100, y = 0, z = 0;
    apply_rotation_matrix(&x, &y, &z, m);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(z, 70);

    // Two quarter turns combine to a half turn.
    float q[9];
    compute_rotation_matrix(900, 0, 0, m);
    compute_rotation_matrix(900, 0, 0, q);
    combine_rotation(m, q);
    const float half[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], half[i], 1e-6) << i;
    compute_translation(&x, &y, &z, -70, 5, 30);
    EXPECT_EQ(x + y + z, 105);
}
}  // namespace
