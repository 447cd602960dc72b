// The blitter's raster operations, pixel sizes, transparency, 1-bit sources and rotations,
// through the desktop backend's video memory.
#include "compose_fixture.h"

#include "mox_blitter.h"

#include <random>
#include <vector>

namespace {
constexpr uint32_t kDst = 0x10000, kSrc = 0x20000, kMem = MOX_VIDEO_MEM_SIZE;
constexpr uint32_t k8Bit = MOX_BLIT_8BIT, kMono = MOX_BLIT_MONO_SOURCE, kTransparent = 0x400;

using BlitTest = ComposeTest;

uint16_t Get16(const uint8_t* p) { uint16_t v; std::memcpy(&v, p, 2); return v; }

TEST_F(BlitTest, EveryOperationFollowsItsTruthTable) {
    // Source 1100, destination 1010 in every nibble: the result nibble is the operation.
    for (uint32_t n = 0; n < 16; ++n) {
        Put16(kSrc, 0xCCCC);
        Put16(kDst, 0xAAAA);
        mem[kSrc + 2] = 0xCC;
        mem[kDst + 2] = 0xAA;
        ASSERT_EQ(MOX_HwBitBlt(kDst, 1, 1, 1, kSrc, 1, n, 0, 0, 0), MOX_OK);
        ASSERT_EQ(MOX_HwBitBlt(kDst + 2, 1, 1, 1, kSrc + 2, 1, n | k8Bit, 0, 0, 0), MOX_OK);
        EXPECT_EQ(Get16(mem + kDst), n * 0x1111) << n;
        EXPECT_EQ(mem[kDst + 2], n * 0x11) << n;
        EXPECT_EQ(mem[kDst + 3], 0) << n;
        EXPECT_EQ(MOX_BlitterRop(n, 0xCCCC, 0xAAAA), n * 0x1111);
    }
}

TEST_F(BlitTest, FillsCoverExactlyTheirRectangle) {
    std::memset(mem + kDst - 16, 0x77, 64 * 64);
    ASSERT_EQ(MOX_HwBitBlt(kDst, 8, 8, 4, 0, 0, 0x0, 0, 0, 0), MOX_OK);
    for (uint32_t i = kDst - 16; i < kDst + 64 * 60; ++i)
        ASSERT_EQ(mem[i], i >= kDst && i < kDst + 64 ? 0 : 0x77) << i - kDst;
    MOX_HwBitBlt(kDst, 8, 8, 4, 0, 0, 0xF, 0, 0, 0);
    EXPECT_EQ(Get16(mem + kDst + 62), 0xFFFF);
    MOX_HwBitBlt(kDst + 64, 3, 2, 2, 0, 0, 0xF | k8Bit, 0, 0, 0);
    EXPECT_EQ(mem[kDst + 64], 0xFF);
    EXPECT_EQ(mem[kDst + 65], 0xFF);
    EXPECT_EQ(mem[kDst + 66], 0x77);
    EXPECT_EQ(mem[kDst + 68], 0xFF);
}

TEST_F(BlitTest, TransparencyXorAndForwardOverlap) {
    const uint16_t us[4] = {0x1111, 0x1234, 0x3333, 0x1234};
    std::memcpy(mem + kSrc, us, 8);
    MOX_HwBitBlt(kDst, 4, 4, 1, kSrc, 4, 0xC | kTransparent, 0x1234, 0, 0);
    EXPECT_EQ(Get16(mem + kDst), 0x1111);
    EXPECT_EQ(Get16(mem + kDst + 2), 0);
    EXPECT_EQ(Get16(mem + kDst + 4), 0x3333);
    EXPECT_EQ(Get16(mem + kDst + 6), 0);
    // An 8-bit byte never equals a transparent colour above 255.
    mem[kSrc + 16] = 0x34;
    MOX_HwBitBlt(kDst + 16, 1, 1, 1, kSrc + 16, 1, 0xC | k8Bit | 0x8000, 0x134, 0, 0);
    EXPECT_EQ(mem[kDst + 16], 0x34);
    // Operation 6 twice restores the destination.
    MOX_HwBitBlt(kDst, 4, 4, 1, kSrc, 4, 6, 0, 0, 0);
    MOX_HwBitBlt(kDst, 4, 4, 1, kSrc, 4, 6, 0, 0, 0);
    EXPECT_EQ(Get16(mem + kDst), 0x1111);
    EXPECT_EQ(Get16(mem + kDst + 2), 0);
    // A copy one pixel to the right onto itself repeats the first pixel (forward copy).
    MOX_HwBitBlt(kSrc + 2, 3, 3, 1, kSrc, 3, 0xC, 0, 0, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Get16(mem + kSrc + i * 2), 0x1111) << i;
    EXPECT_EQ(MOX_HwBitBltSemiFix(kDst, 4, 4, 1, kSrc, 4, 0xC, 0, 0, 0), MOX_OK);
    EXPECT_EQ(Get16(mem + kDst + 6), 0x1111);
}

TEST_F(BlitTest, OneBitSources) {
    // Two rows, 16 bits apart: 0x80 0x01, then 0xFF 0x00.
    const uint8_t ucBits[4] = {0x80, 0x01, 0xFF, 0x00};
    std::memcpy(mem + kSrc, ucBits, 4);
    MOX_HwBitBlt(kDst, 16, 16, 2, kSrc, 16, 0xC | k8Bit | kMono, 0, 0x1102, 0x2209);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(mem[kDst + x], x == 0 || x == 15 ? 0x09 : 0x02) << x;
        EXPECT_EQ(mem[kDst + 16 + x], x < 8 ? 0x09 : 0x02) << x;
    }
    // Transparency drops the background colour.
    std::memset(mem + kDst, 0x55, 16);
    MOX_HwBitBlt(kDst, 16, 16, 1, kSrc, 16, 0xC | k8Bit | kMono | kTransparent, 0x02, 0x02, 0x09);
    EXPECT_EQ(mem[kDst], 0x09);
    EXPECT_EQ(mem[kDst + 1], 0x55);
    // 16-bit pixels take the whole colours, with the same bit order.
    MOX_HwBitBlt(kDst, 16, 16, 1, kSrc, 16, 0xC | kMono, 0, 0x1102, 0x2209);
    EXPECT_EQ(Get16(mem + kDst), 0x2209);
    EXPECT_EQ(Get16(mem + kDst + 2), 0x1102);
    EXPECT_EQ(Get16(mem + kDst + 30), 0x2209);
}

// The blit as a plain walk over the rectangle, row by row and pixel by pixel, reading each
// source pixel as it stands when its turn comes.
void WalkBlit(uint8_t* pMem, uint32_t ulDst, uint32_t ulDstStride, uint32_t w, uint32_t h,
              uint32_t ulSrc, uint32_t ulSrcStride, uint32_t ulFlags, uint16_t usKey,
              uint16_t usBack, uint16_t usFore) {
    const uint32_t b = ulFlags & k8Bit ? 1 : 2;
    const bool bMono = ulFlags & kMono, bKeyed = ulFlags & MOX_BLIT_TRANSPARENCY;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t* pD = pMem + ulDst + (y * ulDstStride + x) * b;
            uint16_t s;
            if (bMono) {
                const uint8_t bits = pMem[ulSrc + y * ulSrcStride / 8 + x / 8];
                s = (bits >> (7 - x % 8)) & 1 ? usFore : usBack;
                if (b == 1) s &= 0xFF;
            } else {
                const uint8_t* pS = pMem + ulSrc + (y * ulSrcStride + x) * b;
                s = b == 1 ? *pS : Get16(pS);
            }
            if (bKeyed && s == usKey) continue;
            const uint16_t d = b == 1 ? *pD : Get16(pD);
            const uint16_t r = MOX_BlitterRop(ulFlags & MOX_BLIT_ROP_MASK, s, d);
            if (b == 1)
                *pD = uint8_t(r);
            else
                std::memcpy(pD, &r, 2);
        }
}

// Random blits, weighted to the copies, fills and 1-bit expansions that take shortcuts,
// over rectangles whose source and destination often overlap: the blitter's bytes match
// the plain walk everywhere in memory.
TEST(BlitRandom, EveryBlitMatchesThePlainWalk) {
    constexpr uint32_t kWindow = 4096;
    std::vector<uint8_t> got(MOX_VIDEO_MEM_SIZE), want(kWindow + 1024);
    std::mt19937 rng(19);
    auto pick = [&](uint32_t n) { return uint32_t(rng() % n); };
    const uint32_t kRops[] = {12, 12, 12, 0, 15, 10, 6, 3, 5, 14};
    for (int i = 0; i < 20000; ++i) {
        for (uint32_t k = 0; k < kWindow; ++k)
            want[k] = got[k] = uint8_t(pick(4) ? pick(4) : pick(256));
        const uint32_t rop = kRops[pick(10)];
        const uint32_t flags = rop | (pick(2) ? k8Bit : 0) | (pick(3) == 0 ? kMono : 0) |
                               (pick(2) ? kTransparent : 0);
        const uint32_t b = flags & k8Bit ? 1 : 2;
        const uint32_t w = 1 + pick(pick(4) ? 24 : 70), h = 1 + pick(6);
        // Strides from none (every row the same) to past the width, so rows can overlap.
        const uint32_t ulDstStride = pick(5) ? w + pick(12) : pick(w + 1);
        const uint32_t ulSrcStride =
            flags & kMono ? 8 * pick(12) : pick(5) ? w + pick(12) : pick(w + 1);
        const uint32_t ulDst = pick(1024);
        const uint32_t ulSrc = pick(2) ? ulDst + pick(64) - pick(64) + 64 : pick(1024);
        // Keys that meet the source often: small values, and the mono colours.
        const uint16_t usBack = uint16_t(pick(4)), usFore = uint16_t(pick(2) ? pick(4) : 0x1234);
        const uint16_t usKey = uint16_t(pick(2) ? pick(4) : pick(3) ? usFore : 0x0102);
        ASSERT_LT(ulDst + ((h - 1) * ulDstStride + w) * b, kWindow);
        ASSERT_LT(ulSrc + ((h - 1) * ulSrcStride + w) * b, kWindow);
        ASSERT_EQ(MOX_BlitterRun(got.data(), ulDst, ulDstStride, uint16_t(w), uint16_t(h), ulSrc,
                                 ulSrcStride, flags, usKey, usBack, usFore),
                  MOX_OK);
        WalkBlit(want.data(), ulDst, ulDstStride, w, h, ulSrc, ulSrcStride, flags, usKey, usBack,
                 usFore);
        for (uint32_t k = 0; k < kWindow; ++k)
            ASSERT_EQ(got[k], want[k]) << "blit " << i << " byte " << k << ": flags " << std::hex
                                       << flags << std::dec << " " << w << "x" << h << " dst "
                                       << ulDst << "/" << ulDstStride << " src " << ulSrc << "/"
                                       << ulSrcStride << " key " << usKey;
    }
}

TEST_F(BlitTest, RotationsTurnTheRectangle) {
    // Source 2 x 3: a b / c d / e f, at 1, 2 and 3 bytes per pixel.
    const struct {
        uint32_t ulMode;
        int nRows, nCols;
        const char* szWant;
    } cases[] = {
        {0, 3, 2, "abcdef"}, {1, 2, 3, "ecafdb"}, {2, 3, 2, "fedcba"}, {3, 2, 3, "bdface"},
        {5, 2, 3, "ecafdb"}, {10, 3, 2, "fedcba"}, {15, 2, 3, "bdface"},
    };
    for (const auto& c : cases) {
        const uint32_t b = c.ulMode < 4 ? 1 : c.ulMode < 8 ? 2 : 3;
        for (uint32_t i = 0; i < 6; ++i)
            for (uint32_t k = 0; k < b; ++k) mem[kSrc + i * b + k] = uint8_t('a' + i + 16 * k);
        std::memset(mem + kDst, 0, 256);
        ASSERT_EQ(MOX_HwBitBltRotate(kDst, 8, 2, 3, kSrc, 2, c.ulMode), MOX_OK);
        for (int r = 0; r < c.nRows; ++r)
            for (int j = 0; j < c.nCols; ++j)
                for (uint32_t k = 0; k < b; ++k)
                    EXPECT_EQ(mem[kDst + (r * 8 + j) * b + k], c.szWant[r * c.nCols + j] + 16 * k)
                        << c.ulMode << " row " << r << " col " << j;
        EXPECT_EQ(mem[kDst + c.nCols * b], 0) << c.ulMode;
    }
}

TEST_F(BlitTest, BadOperationsAndRectanglesOutsideVideoMemoryWriteNothing) {
    std::memset(mem + kMem - 64, 0x77, 64);
    const struct {
        uint32_t ulDst, ulDstStride;
        uint16_t usW, usH;
        uint32_t ulSrc, ulSrcStride, ulFlags;
    } cases[] = {
        {kDst, 4, 4, 4, kSrc, 4, 16},                       // operation 16
        {kDst, 4, 4, 4, kSrc, 4, 0xFF | k8Bit},             // operation 255
        {kMem - 32, 16, 16, 2, 0, 0, 0xF},                  // second row past the end
        {kMem - 16, 0xFFFFFFFF, 1, 2, 0, 0, 0xF},           // huge stride
        {kDst, 4, 4, 4, kMem - 4, 0, 0xC},                  // source past the end
        {kDst, 4, 8, 2, kMem - 1, 8, 0xC | k8Bit | kMono},  // 1-bit source: 2 bytes needed
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(MOX_HwBitBlt(c.ulDst, c.ulDstStride, c.usW, c.usH, c.ulSrc, c.ulSrcStride,
                               c.ulFlags, 0, 0, 0),
                  MOX_ERR_FAILED) << i;
    }
    EXPECT_EQ(MOX_HwBitBltRotate(kMem - 3, 1, 2, 3, kSrc, 2, 1), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_HwBitBltRotate(kDst, 8, 3, 3, kMem - 8, 3, 8), MOX_ERR_FAILED);
    for (uint32_t i = kMem - 64; i < kMem; ++i) ASSERT_EQ(mem[i], 0x77);
    for (uint32_t i = kDst; i < kDst + 64; ++i) ASSERT_EQ(mem[i], 0);
    // The last pixel of video memory is reachable.
    EXPECT_EQ(MOX_HwBitBlt(kMem - 2, 0, 1, 1, 0, 0, 0, 0, 0, 0), MOX_OK);
    EXPECT_EQ(Get16(mem + kMem - 2), 0);
}
}  // namespace
