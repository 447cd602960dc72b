// Memory routines, bit-block copies and colour conversions shared by both programs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "mox_layerModel.h"
#include "mox_lowLevel.h"

namespace {
struct RGB {
    int r, g, b;
};
// The word holds Y0 in bits 0-7, U in 8-15, Y1 in 16-23 and V in 24-31. The result is the colour
// of the first pixel, so Y1 may be left at 0.
RGB ToRGB(uint32_t ulYUY2) {
    RGB c;
    MOX_YUY2toRGBColor(ulYUY2, &c.r, &c.g, &c.b);
    return c;
}

TEST(ColourHelpers, StatedValues) {
    EXPECT_EQ(MOX_RGBtoYUY2Color(0, 0, 0), 0x80108010u);
    EXPECT_EQ(MOX_RGBtoYUY2Color(255, 255, 255), 235u | 128u << 8 | 235u << 16 | 128u << 24);
    const RGB black = ToRGB(0x80108010), white = ToRGB(235u | 128u << 8 | 235u << 16 | 128u << 24);
    EXPECT_EQ(black.r + black.g + black.b, 0);
    // 1.164 x (235 - 16) is 254.9, and dropping the fraction leaves 254, so white does not come
    // back as 255.
    EXPECT_EQ(white.r, 254);  // no rounding term
    EXPECT_EQ(white.g, 254);
    EXPECT_EQ(white.b, 254);
    EXPECT_EQ(MOX_RGBAtoYUVAColor(255, 0, 0, 15), 82u | 90u << 8 | 240u << 16 | 15u << 24);
    // The low half is the first pixel: black gives Y0 16 and U 128. The high half 0xFFFF widens to
    // 248, 252, 248, not 255, hence Y1 231 instead of 235; V 127 comes from that second pixel.
    EXPECT_EQ(MOX_Dual16bitRGBtoYUY2Color(0xFFFF0000), 16u | 128u << 8 | 231u << 16 | 127u << 24);
    uint32_t ulPair = 0;
    MOX_YUY2ColortoDual16bitRGB(16u | 128u << 8 | 235u << 16 | 128u << 24, &ulPair);
    EXPECT_EQ(ulPair, 0xFFFF0000u);
    int r, g, b, a;
    MOX_YUVAtoRGBAColor(82u | 90u << 8 | 240u << 16 | 15u << 24, &r, &g, &b, &a);
    EXPECT_EQ(a, 15);
    EXPECT_GE(r, 250);
    EXPECT_LE(g + b, 4);
    // Only the low 8 bits of a component count, so no field spills into the next.
    EXPECT_EQ(MOX_RGBtoYUY2Color(0x1FF, 0x100, 0x100), MOX_RGBtoYUY2Color(0xFF, 0, 0));

    const uint32_t ulWhite = 0x00FFFFFF;
    // The stored entry has 0xFF in its top byte although the top byte of the input is 0.
    ASSERT_EQ(MOX_SetOSDPaletteUsingRGB(7, &ulWhite, 1), MOX_OK);
    EXPECT_EQ(g_ulOSDPalette[7], 235u | 128u << 8 | 128u << 16 | 0xFFu << 24);
}

// The integer forms stay within one step of the real BT.601 studio-range equations over
// every input, and in the ranges they promise.
TEST(ColourHelpers, ForwardConversionOfEveryColour) {
    int nWorst = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const uint32_t w = MOX_RGBtoYUY2Color(uint32_t(r), uint32_t(g), uint32_t(b));
                const int y = int(w & 0xFF), u = int(w >> 8 & 0xFF), v = int(w >> 24);
                ASSERT_EQ(int(w >> 16 & 0xFF), y);
                ASSERT_TRUE(y >= 16 && y <= 235 && u >= 16 && u <= 240 && v >= 16 && v <= 240);
                const double fy = 16 + (65.738 * r + 129.057 * g + 25.064 * b) / 256;
                const double fu = 128 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256;
                const double fv = 128 + (112.439 * r - 94.154 * g - 18.285 * b) / 256;
                // Rounding up makes the limit of 1 strict: a deviation of 0.52, as for the luma of
                // pure red (82 against 81.48), counts as 1, but 1.01 would count as 2 and fail.
                const int d = int(std::ceil(std::max({std::fabs(y - fy), std::fabs(u - fu), std::fabs(v - fv)})));
                nWorst = std::max(nWorst, d);
            }
    EXPECT_LE(nWorst, 1);
}

TEST(ColourHelpers, BackwardConversionOfEveryYUV) {
    for (int y = 0; y < 256; ++y)
        for (int u = 0; u < 256; ++u)
            for (int v = 0; v < 256; ++v) {
                const RGB c = ToRGB(uint32_t(y) | uint32_t(u) << 8 | uint32_t(v) << 24);
                // Many YUV triples lie outside the RGB cube: Y 255 with V 255 gives a red of about
                // 481, which must saturate at 255 and not wrap.
                auto clamp = [](double f) { return std::min(255.0, std::max(0.0, f)); };
                const double fr = clamp(1.164 * (y - 16) + 1.596 * (v - 128));
                const double fg = clamp(1.164 * (y - 16) - 0.391 * (u - 128) - 0.813 * (v - 128));
                const double fb = clamp(1.164 * (y - 16) + 2.018 * (u - 128));
                // Truncation without a rounding term: below the real value, by under one
                // step plus the rounding of the constants.
                for (const auto& [nGot, f] : {std::pair{c.r, fr}, {c.g, fg}, {c.b, fb}}) {
                    ASSERT_LT(nGot, f + 0.5) << y << " " << u << " " << v;
                    ASSERT_GT(nGot, f - 1.5) << y << " " << u << " " << v;
                }
            }
}

TEST(ColourHelpers, RGB565PairsKeepEachHalfApart) {
    for (uint32_t p = 0; p < 0x10000; p += 7) {
        const uint32_t w = MOX_Dual16bitRGBtoYUY2Color(p | 0x1234u << 16);
        const uint32_t wa = MOX_RGBtoYUY2Color((p >> 11) << 3, (p >> 5 & 0x3F) << 2, (p & 0x1F) << 3);
        ASSERT_EQ(w & 0xFFFF, wa & 0xFFFF);  // Y0 and U from the first pixel
        uint32_t ulPair;
        MOX_YUY2ColortoDual16bitRGB(w, &ulPair);
        const RGB c = ToRGB(w);
        // The low half need not equal p again, because the V in w came from the other pixel. The
        // expected value is therefore packed from the colour that w itself converts to.
        ASSERT_EQ(ulPair & 0xFFFF, uint32_t(c.r & 0xF8) << 8 | uint32_t(c.g & 0xFC) << 3 | uint32_t(c.b) >> 3);
    }
}

// Memory routines ----------------------------------------------------------------------

TEST(MemoryHelpers, CopiesBehaveLikeAForwardByteCopy) {
    std::mt19937 rng(7);
    std::vector<uint8_t> buf(256), want(256);
    for (int n = 0; n < 3000; ++n) {
        for (auto& b : buf) b = uint8_t(rng());
        want = buf;
        // The highest byte touched is 99 + 118 = 217, so source and destination stay inside the
        // 256 bytes while often overlapping.
        const uint32_t s = rng() % 100, d = rng() % 100, size = rng() % 120;
        // The ascending byte order matters on overlap: with d = s + 1 the first byte spreads over
        // the whole range, which a memmove would not do. A size of 0 must change nothing.
        for (uint32_t i = 0; i < size; ++i) want[d + i] = want[s + i];
        MOX_MEMCPY(buf.data() + d, buf.data() + s, size);
        ASSERT_EQ(buf, want) << s << " " << d << " " << size;
    }
}

TEST(MemoryHelpers, FillsAndWordCopies) {
    uint8_t a[32];
    std::memset(a, 0xEE, sizeof a);
    // Only whole words are filled: 7 bytes hold one word, so four bytes are written and the
    // pointer just past them is returned.
    EXPECT_EQ(MOX_FAST_MEMSET(a + 4, 0x11223344, 7), a + 8);
    const uint8_t ucWant[4] = {0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(std::memcmp(a + 4, ucWant, 4), 0);
    EXPECT_EQ(a[8], 0xEE);
    MOX_MEMSET(a + 1, 0x5A, 13);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(a[i], i >= 1 && i < 14 ? 0x5A : 0xEE) << i;
    uint8_t src[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, dst[12] = {};
    MOX_MEMORY_XFER_32BIT_FUNC(src, dst, 3);
    EXPECT_EQ(dst[0], 0);
    // The size is in bytes and is cut to whole words: 3 copies nothing, 10 copies two words.
    MOX_MEMORY_XFER_32BIT_FUNC(src, dst, 10);
    EXPECT_EQ(dst[7], 8);
    EXPECT_EQ(dst[8], 0);
}

bool Bit(const uint8_t* p, uint64_t n) { return p[n >> 3] >> (n & 7) & 1; }

TEST(MemoryHelpers, BitBlockCopyTouchesOnlyItsBits) {
    uint8_t d[2] = {0, 0};
    const uint8_t s = 0x07;
    // Bits count from the low end of each byte, so three bits at offset 6 fill bits 6 and 7 of the
    // first byte and bit 0 of the second.
    MOX_BLKMEMCPY(d, 6, 0, &s, 3, 1);
    EXPECT_EQ(d[0], 0xC0);
    EXPECT_EQ(d[1], 0x01);

    std::mt19937 rng(11);
    std::vector<uint8_t> src(64), dst(256), want(256);
    for (int n = 0; n < 2000; ++n) {
        for (auto& b : src) b = uint8_t(rng());
        for (auto& b : dst) b = uint8_t(rng());
        want = dst;
        // The stride is at least 40 and the width at most 39, so rows never overlap. The last bit
        // possible is 36 + 3 x 69 + 38 = 281, well inside the 256 bytes.
        const uint32_t w = rng() % 40, h = rng() % 5, off = rng() % 37, stride = 40 + rng() % 30;
        for (uint32_t r = 0; r < h; ++r)
            for (uint32_t i = 0; i < w; ++i) {
                const uint64_t at = off + uint64_t(r) * stride + i;
                // Each source row starts on a new byte, so a width of 9 takes two bytes a row.
                const bool b = Bit(src.data() + r * ((w + 7) / 8), i);
                want[at >> 3] = uint8_t((want[at >> 3] & ~(1u << (at & 7))) | uint32_t(b) << (at & 7));
            }
        MOX_BLKMEMCPY(dst.data(), off, stride, src.data(), w, h);
        ASSERT_EQ(dst, want) << w << "x" << h << " at " << off << " stride " << stride;
    }
}

TEST(MemoryHelpers, InterlacedBitBlockCopySplitsRowsOverTwoFields) {
    const uint8_t src[4] = {0x01, 0x02, 0x03, 0x04};  // four rows of 8 bits
    uint8_t even[4] = {}, odd[4] = {};
    // Offset and stride are in bits and apply within each field: rows 0 and 2 land at bits 8 and
    // 24 of the even buffer, rows 1 and 3 at the same places in the odd one.
    MOX_BLKMEMCPY_INTERLACE(even, odd, 8, 16, src, 8, 4);
    const uint8_t ucEven[4] = {0, 0x01, 0, 0x03}, ucOdd[4] = {0, 0x02, 0, 0x04};
    EXPECT_EQ(std::memcmp(even, ucEven, 4), 0);
    EXPECT_EQ(std::memcmp(odd, ucOdd, 4), 0);
}
}  // namespace
