// The row kernels at every vector width this build and processor have (tables only, SSE2,
// AVX2) against the rules written out: every U, V pair under several adjustments with
// lumas at the edges, every RGB565 value, keyed pixels, packing; counts that leave tails
// for the narrower kernels.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "mox_lowLevel.h"
#include "mox_yuvConvert.h"

namespace {
// The vector widths to try: each one this machine can run, down to the tables.
std::vector<int> Widths() {
    std::vector<int> v;
    for (int nBits : {256, 128, 0})
        if (MOX_YUVConvert_UseVectorBits(nBits) == nBits) v.push_back(nBits);
    return v;
}
// Runs body at each width, then goes back to the widest.
template <class F>
void AtEveryWidth(F body) {
    for (int nBits : Widths()) {
        MOX_YUVConvert_UseVectorBits(nBits);
        SCOPED_TRACE("vector bits " + std::to_string(nBits));
        body();
    }
    MOX_YUVConvert_UseVectorBits(256);
}

int Clamp(int n) { return n < 0 ? 0 : n > 255 ? 255 : n; }

// BGRX of one pixel: brightness and contrast on Y, the quadrant's hue and saturation on
// U and V, then the library's own converter.
uint32_t Expected(const MOX_YUVAdjust& a, int y, int u, int v) {
    const int yy = Clamp((y + a.scBrightness - 128) * (a.ucContrast + 8) / 8 + 128);
    const int cb = u - 128, cr = v - 128;
    const int q = cr >= 0 ? (cb >= 0 ? 0 : 1) : (cb < 0 ? 2 : 3);
    const int nCb = Clamp((a.scCbA[q] * cb + a.scCbB[q] * cr) / 64 + 128);
    const int nCr = Clamp((a.scCrA[q] * cb + a.scCrB[q] * cr) / 64 + 128);
    int r, g, b;
    MOX_YUY2toRGBColor(uint32_t(yy) | uint32_t(nCb) << 8 | uint32_t(nCr) << 24, &r, &g, &b);
    return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16;
}

std::vector<MOX_YUVAdjust> Adjustments() {
    std::vector<MOX_YUVAdjust> v;
    v.push_back(MOX_YUVAdjust{0, 0, {63, 63, 63, 63}, {0, 0, 0, 0}, {0, 0, 0, 0}, {63, 63, 63, 63}});
    // The extremes of every field: products that need more than 16 bits.
    v.push_back(MOX_YUVAdjust{-128, 255, {-128, 127, -128, 127}, {-128, -128, 127, 127},
                              {127, -128, -128, 127}, {-128, -128, -128, -128}});
    v.push_back(MOX_YUVAdjust{127, 255, {127, 127, 127, 127}, {127, 127, 127, 127},
                              {-128, -128, -128, -128}, {127, 127, 127, 127}});
    std::mt19937 rng(19);
    for (int n = 0; n < 3; ++n) {
        MOX_YUVAdjust a;
        a.scBrightness = int8_t(rng());
        a.ucContrast = uint8_t(rng());
        for (int q = 0; q < 4; ++q)
            a.scCbA[q] = int8_t(rng()), a.scCbB[q] = int8_t(rng()), a.scCrA[q] = int8_t(rng()),
            a.scCrB[q] = int8_t(rng());
        v.push_back(a);
    }
    return v;
}

TEST(YUVConvert, EveryChromaUnderEveryAdjustmentMatchesTheFormulas) {
    // Word k carries U = k & 255, V = k >> 8 and two lumas from the list, which turns
    // with k so every luma meets every chroma quadrant.
    const int aLuma[] = {0, 15, 16, 17, 100, 128, 200, 235, 236, 255, 1, 254};
    constexpr int nWords = 65536;
    std::vector<uint8_t> words(nWords * 4);
    std::vector<uint32_t> yuvx(nWords * 2), expected(nWords * 2);
    std::vector<uint32_t> out(nWords * 4);
    for (const MOX_YUVAdjust& a : Adjustments()) {
        for (int k = 0; k < nWords; ++k) {
            const int y0 = aLuma[k % 12], y1 = aLuma[(k / 12 + 5) % 12], u = k & 255, v = k >> 8;
            const uint8_t w[4] = {uint8_t(y0), uint8_t(u), uint8_t(y1), uint8_t(v)};
            std::memcpy(&words[k * 4], w, 4);
            yuvx[k * 2] = uint32_t(y0) | uint32_t(u) << 8 | uint32_t(v) << 16;
            yuvx[k * 2 + 1] = uint32_t(y1) | uint32_t(u) << 8 | uint32_t(v) << 16;
            expected[k * 2] = Expected(a, y0, u, v);
            expected[k * 2 + 1] = Expected(a, y1, u, v);
        }
        const MOX_YUVConverter& c = MOX_YUVConverterFor(a);
        AtEveryWidth([&] {
            // Odd counts leave a tail for the narrower kernels.
            const int nUsed = nWords - 3;
            for (int nRepeat = 1; nRepeat <= 2; ++nRepeat) {
                MOX_ConvertYUY2(c, words.data(), nUsed, out.data(), nRepeat);
                for (int i = 0; i < nUsed * 2 * nRepeat; ++i)
                    ASSERT_EQ(out[i], expected[i / nRepeat])
                        << "YUY2 pixel " << i << " repeated " << nRepeat << ", brightness " << int(a.scBrightness);
            }
            // Under a keyed layer, one colour a source pixel: runs of key and of other
            // colours, so some steps need no conversion and others mix both.
            const uint32_t ulKey = 0xF800F8;
            std::vector<uint32_t> layer(size_t(nUsed) * 2);
            for (size_t i = 0; i < layer.size(); ++i)
                layer[i] = (i / 40) % 3 == 0 || i % 7 == 0 ? ulKey : uint32_t(i * 2654435761u) & 0xFFFFFF;
            for (int nRepeat = 1; nRepeat <= 2; ++nRepeat) {
                MOX_ConvertYUY2Keyed(c, words.data(), nUsed, nRepeat, layer.data(), ulKey, out.data());
                for (size_t i = 0; i < layer.size() * nRepeat; ++i) {
                    const size_t j = i / nRepeat;
                    ASSERT_EQ(out[i], layer[j] == ulKey ? expected[j] : layer[j])
                        << "keyed pixel " << i << " repeated " << nRepeat;
                }
            }
            const int nPixels = nWords * 2 - 5;
            MOX_ConvertYUVX(c, yuvx.data(), nPixels, out.data());
            for (int i = 0; i < nPixels; ++i) ASSERT_EQ(out[i], expected[i]) << "YUVX pixel " << i;
            // In place, as the compositor converts a gathered row.
            std::vector<uint32_t> inPlace(yuvx);
            MOX_ConvertYUVX(c, inPlace.data(), nPixels, inPlace.data());
            ASSERT_EQ(std::memcmp(inPlace.data(), expected.data(), size_t(nPixels) * 4), 0);
        });
    }
}

// Every count up to a few vector widths: exactly 3 n bytes written, the top byte of
// each pixel ignored, and the 3-byte form read back unchanged.
TEST(YUVConvert, PackingWritesThreeBytesAPixelAndNothingBeyond) {
    std::mt19937 rng(7);
    AtEveryWidth([&] {
    for (int n = 0; n <= 40; ++n) {
        std::vector<uint32_t> px(size_t(n) + 1);
        for (auto& p : px) p = rng();
        std::vector<uint8_t> out(size_t(n) * 3 + 32, 0xEE);
        MOX_PackPixels24(px.data(), n, out.data());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[i * 3] | out[i * 3 + 1] << 8 | out[i * 3 + 2] << 16, int(px[i] & 0xFFFFFF));
        for (size_t i = size_t(n) * 3; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << n << " pixels";
        std::vector<uint32_t> back(size_t(n) + 1, 0xDEADBEEF);
        MOX_UnpackPixels24(out.data(), n, back.data());
        for (int i = 0; i < n; ++i) ASSERT_EQ(back[i], px[i] & 0xFFFFFF);
        ASSERT_EQ(back[size_t(n)], 0xDEADBEEFu);
    }
    });
}
// Every RGB565 value, with a tail after the vector steps.
TEST(YUVConvert, WideningGivesEveryRGB565ValueItsComponents) {
    constexpr int n = 65536 - 3;
    std::vector<uint8_t> src(65536 * 2);
    for (int v = 0; v < 65536; ++v) src[v * 2] = uint8_t(v), src[v * 2 + 1] = uint8_t(v >> 8);
    AtEveryWidth([&] {
        std::vector<uint32_t> out(size_t(n) + 1, 0xDEADBEEF);
        MOX_Widen565Row(src.data(), n, out.data());
        for (int v = 0; v < n; ++v) {
            const uint32_t b = (v & 31) << 3, g = (v >> 5 & 63) << 2, r = uint32_t(v >> 11) << 3;
            ASSERT_EQ(out[size_t(v)], b | g << 8 | r << 16) << "value " << v;
        }
        ASSERT_EQ(out.back(), 0xDEADBEEFu);
    });
}

// Keyed pixels over drawn and undrawn ones, at every count up to a few vector widths.
TEST(YUVConvert, KeyedLayerKeepsTheRowOnlyUnderKeyedDrawnPixels) {
    std::mt19937 rng(3);
    const uint32_t ulKey = 0x00F800F8;
    AtEveryWidth([&] {
    for (int n = 0; n <= 40; ++n) {
        std::vector<uint32_t> row(size_t(n) + 1), layer(size_t(n) + 1);
        std::vector<uint8_t> flags(size_t(n) + 1);
        for (int i = 0; i <= n; ++i)
            row[i] = rng(), layer[i] = rng() % 3 ? ulKey : rng(), flags[i] = uint8_t(rng() % 2);
        std::vector<uint32_t> out(row);
        std::vector<uint8_t> outFlags(flags);
        MOX_KeyOver(out.data(), outFlags.data(), layer.data(), n, ulKey);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(out[i], layer[i] == ulKey && flags[i] ? row[i] : layer[i]) << n << ": " << i;
            ASSERT_EQ(outFlags[i], 1);
        }
        ASSERT_EQ(out[size_t(n)], row[size_t(n)]);
        ASSERT_EQ(outFlags[size_t(n)], flags[size_t(n)]);
    }
    });
}
}  // namespace
