// The blitter's raster operations, pixel sizes, transparency, 1-bit sources and rotations,
// through the desktop backend's video memory.
#include "compose_fixture.h"

#include "mox_blitter.h"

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
