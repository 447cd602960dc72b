// A 36-colour plasma at half resolution in a central window of the RGB layer, over a
// background picture in the YUV layer. Two ripples around moving centres are combined
// with a precomputed per-pixel rotation pattern that turns with time.
#include "dp_plasma.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "demo_parts.h"
#include "dp_effects.h"
#include "dp_partsetup.h"
#include "mox_lowLevel.h"
#include "pictures.h"
#include "trig.h"

int* g_lfx = nullptr;
int* g_lfy = nullptr;
PlasmaRecord* g_modcs12 = nullptr;
uint16_t g_usPlasmaColor[36];
int g_bPlasmaPaint = 0;

namespace {
// Size the tables were computed for.
int s_nTableW = 0, s_nTableH = 0;
// Draw buffers cleared so far: each is cleared once per show, on the part's first frames.
int s_nErase = 0;

constexpr uint16_t kPalette[36] = {
    0x52AA, 0x6B4D, 0x8410, 0x94B2, 0xAD55, 0xD6BA, 0xFFFF, 0xD7B8, 0xAF51,
    0xA673, 0x7DF8, 0x75B0, 0x6D48, 0x7C26, 0x72C7, 0x52AA, 0x5245, 0x5200,
    0x7203, 0x89E6, 0x8A65, 0x92E4, 0xA348, 0xBBAD, 0xC54D, 0xD6EE, 0xE777,
    0xFFFF, 0xBEFC, 0x7DF8, 0x7CBA, 0x7B9B, 0x82D8, 0x8A36, 0x7270, 0x52AA};

// Entry i: the integer part of 64 sqrt(i), the first estimate of a square root.
constexpr int kRootTableBits = 11;
constexpr std::array<uint16_t, 1 << kRootTableBits> MakeRootTable() {
    std::array<uint16_t, 1 << kRootTableBits> t{};
    uint32_t r = 0;
    for (uint32_t i = 0; i < t.size(); ++i) {
        while ((r + 1) * (r + 1) <= 4096 * i) ++r;
        t[i] = uint16_t(r);
    }
    return t;
}
constexpr std::array<uint16_t, 1 << kRootTableBits> s_usRootTable = MakeRootTable();

// Entry h: the smallest even shift that takes h to 0 (h below 256).
constexpr std::array<uint8_t, 256> MakeShiftTable() {
    std::array<uint8_t, 256> t{};
    for (uint32_t h = 0; h < 256; ++h)
        while (h >> t[h]) t[h] = uint8_t(t[h] + 2);
    return t;
}
constexpr std::array<uint8_t, 256> s_ucShiftTable = MakeShiftTable();

// The rounded-down root without a division: the table's root of n scaled below 2^11 by the
// smallest even shift nShift is low by at most a few units, and counting up from it (with
// (x + 1)^2 = x^2 + 2x + 1) finds the exact one. Roots of n below 2^27 stay far below
// 65535, where the count needs no stop against overflow.
template <bool kFullRange>
[[gnu::always_inline]] inline uint32_t RootFrom(uint32_t n, uint32_t nShift) {
    uint32_t x = (uint32_t(s_usRootTable[n >> nShift]) << (nShift >> 1)) >> 6;
    for (uint32_t ulSquare = x * x; (!kFullRange || x < 65535) && ulSquare + 2 * x + 1 <= n; ++x)
        ulSquare += 2 * x + 1;
    return x;
}

// The root of n below 2^27 (every distance of the plasma): the shift from one table read.
[[gnu::always_inline]] inline uint32_t RootOfSmall(uint32_t n) {
    const uint32_t h = n >> (kRootTableBits + 8);
    return RootFrom<false>(n, h ? 8 + s_ucShiftTable[h] : s_ucShiftTable[n >> kRootTableBits]);
}

// The part of the rotation pattern the window samples, every second line and column from
// the pattern's origin, packed in the order the window reads it at 8 bytes a record: a
// 32-byte cache line brings four records the window reads instead of one.
struct SampledRecord {
    int16_t sCosE, sSinE, sCosF, sSinF;
};
SampledRecord* s_pSampled = nullptr;
int s_nSampledLines = 0, s_nSampledColumns = 0;

// The first quarter of the cosine table, as its distance from the table's middle: the
// ripple lookups read this 2 KiB table instead of the 16 KiB one.
uint16_t s_usQuarterSine[1024];

void FreeTables() {
    std::free(g_lfx);
    std::free(g_lfy);
    std::free(g_modcs12);
    std::free(s_pSampled);
    g_lfx = g_lfy = nullptr;
    g_modcs12 = nullptr;
    s_pSampled = nullptr;
    s_nSampledLines = s_nSampledColumns = 0;
    s_nTableW = s_nTableH = 0;
}

// Two pixels in one 32-bit store: video memory is uncached on the handheld, so each store
// is a bus access whatever its width. Rows and the window's columns are even, so the
// pointer is aligned.
using PixelPair = uint32_t __attribute__((may_alias));
inline void PutPair(uint16_t* p, uint16_t c) {
    *reinterpret_cast<PixelPair*>(p) = c | uint32_t(c) << 16;
}

// Entry ulIndex & 4095 of the cosine table as _intcosFast1024 returns it, from the 2 KiB
// quarter table: the table's entries are 32768 plus or minus a quarter-table value,
// mirrored across each quarter.
inline int32_t CosOfIndex(uint32_t ulIndex) {
    ulIndex = (ulIndex + 1024) & 0xFFF;
    const uint32_t ulHalf = ulIndex & 2047;
    const int32_t nDistance = s_usQuarterSine[ulHalf < 1024 ? ulHalf : 2047 - ulHalf];
    // (32768 + d) >> 5 is 1024 + d / 32 rounded down, (32768 - d) >> 5 is 1024 less it
    // rounded up.
    return ulIndex & 2048 ? -((nDistance + 31) >> 5) : nDistance >> 5;
}

// One ripple's rings for a frame: nOffset + _intcosFast1024 (nAngleStep d, period) for
// every distance d up to the farthest of the window, built by stepping the quotient and
// its remainder instead of dividing. The window's sampled columns map to at most 850 and
// its lines to -128..460, the ripple centres lie within 750 of the origin: no distance
// reaches 2048.
constexpr int kRingDistances = 2048;
int16_t s_sRing[2][kRingDistances];

void BuildRing(int16_t* pRing, int nAngleStep, int nPeriod, int nOffset, uint32_t ulFarthest) {
    const uint32_t ulStep = uint32_t(nAngleStep) << 12, ulP = uint32_t(nPeriod);
    const uint32_t ulWhole = ulStep / ulP, ulPart = ulStep % ulP;
    uint32_t ulIndex = 0, ulRest = 0;
    for (uint32_t d = 0; d <= ulFarthest; ++d) {
        pRing[d] = int16_t(nOffset + CosOfIndex(ulIndex));
        ulIndex += ulWhole;
        ulRest += ulPart;
        if (ulRest >= ulP) ulRest -= ulP, ++ulIndex;
    }
}

// The colour of each value for a frame: palette[((value + t) >> 7) % 36], the sum taken
// as unsigned 32 bits, looked up by (value - kValueFloor + B) >> 7 with B fixed for the
// frame. Values lie above kValueFloor: the rings are within -48..4046 and the pattern
// factor within -3072..5120, so a value lies within -12138..20230.
constexpr int kValueFloor = -12800;  // a multiple of 128
constexpr int kColourSteps = (20230 - kValueFloor + 127) / 128 + 1;
struct ColourSteps {
    uint16_t usColour[kColourSteps];
    uint32_t ulFraction;  // B: the part of (kValueFloor + t) below one step
};
ColourSteps s_colours;

void BuildColourSteps(uint32_t ulTime) {
    const uint32_t ulBase = uint32_t(kValueFloor) + ulTime;
    s_colours.ulFraction = ulBase & 127;
    // Step k is ((ulBase >> 7) + k) taken modulo 2^25 (the sum's wrap at 2^32), modulo 36.
    const uint32_t ulFirst = ulBase >> 7, ulWrapAt = (1u << 25) - ulFirst;
    uint32_t ulIndex = ulFirst % 36;
    for (uint32_t k = 0; k < uint32_t(kColourSteps); ++k) {
        if (k == ulWrapAt) ulIndex = 0;
        s_colours.usColour[k] = g_usPlasmaColor[ulIndex];
        if (++ulIndex == 36) ulIndex = 0;
    }
}

void BuildQuarterSine() {
    for (int i = 0; i < 1024; ++i) s_usQuarterSine[i] = uint16_t(g_SIN[i] - 32768);
}

// First screen line of the window: 71 value lines from there, as far as the picture goes.
int WindowTop(int nHeight) { return nHeight <= 240 ? 44 : 68; }

// Packs the records the window reads (see DrawPlasma).
bool BuildSampledPattern(int nWidth, int nHeight) {
    int nLines = 0;
    for (int y = WindowTop(nHeight); y < WindowTop(nHeight) + 142 && y + 1 < nHeight; y += 2)
        ++nLines;
    const int nColumns = (std::min(nWidth, 360) - 40 + 1) / 2;
    if (nColumns <= 0 || nLines <= 0) return true;
    s_pSampled = static_cast<SampledRecord*>(
        std::malloc(sizeof(SampledRecord) * size_t(nLines) * size_t(nColumns)));
    if (!s_pSampled) return false;
    s_nSampledLines = nLines;
    s_nSampledColumns = nColumns;
    for (int n = 0; n < nLines; ++n) {
        for (int m = 0; m < nColumns; ++m) {
            const PlasmaRecord& R = g_modcs12[(2 * n) * nWidth + 2 * m];
            s_pSampled[n * nColumns + m] = {int16_t(R.nCosE), int16_t(R.nSinE),
                                            int16_t(R.nCosF), int16_t(R.nSinF)};
        }
    }
    return true;
}
}  // namespace

uint32_t isqrt(uint32_t n) {
    if (n < 1u << 27) return RootOfSmall(n);
    return RootFrom<true>(n, 16 + s_ucShiftTable[n >> (kRootTableBits + 16)]);
}

int Div1024(int v) { return v / 1024; }

uint16_t ConvertColTo16(int r, int g, int b) {
    return uint16_t((uint32_t(r / 8) << 11) | (uint32_t(g >> 2) << 5) | uint32_t(b >> 3));
}

int PreComputePlasma(int nWidth, int nHeight) {
    std::memcpy(g_usPlasmaColor, kPalette, sizeof kPalette);
    FreeTables();
    if (nWidth <= 0 || nHeight <= 0) return 1;
    g_lfx = static_cast<int*>(std::malloc(sizeof(int) * size_t(nWidth)));
    g_lfy = static_cast<int*>(std::malloc(sizeof(int) * size_t(nHeight)));
    g_modcs12 = static_cast<PlasmaRecord*>(
        std::malloc(sizeof(PlasmaRecord) * size_t(nWidth) * size_t(nHeight)));
    if (!g_lfx || !g_lfy || !g_modcs12) {
        FreeTables();
        return 1;
    }
    s_nTableW = nWidth;
    s_nTableH = nHeight;
    for (int i = 0; i < nHeight; ++i) g_lfy[i] = (25 * i - 2000) / 7;
    for (int i = 0; i < nWidth; ++i) g_lfx[i] = (25 * i - 2000) / 7;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const int E = int((500000ll * x) / (3700 + _intcosFast(1500, y, 465)));
            const int F = int((500000ll * y) / (3100 + _intcosFast(1100, x, 358)));
            g_modcs12[y * nWidth + x] = {_intcosFast(1024, E, 31416), _intsinFast(1024, E, 31416),
                                         _intcosFast(1024, F, 31416), _intsinFast(1024, F, 31416)};
        }
    }
    BuildQuarterSine();
    if (!BuildSampledPattern(nWidth, nHeight)) {
        FreeTables();
        return 1;
    }
    return 0;
}

void DrawPlasma(uint16_t* pPixels, unsigned nTime, int nWidth, int nHeight) {
    if (!pPixels || !g_modcs12 || nWidth != s_nTableW || nHeight != s_nTableH) return;
    const int W = nWidth;
    const int t = int(nTime);

    // Two ripple centres.
    // t / 50 signed: the frame before the part's start runs on from its first ones.
    const int theta[2] = {t, int(nTime + uint32_t(t / 50) + 1253u)};
    int c[2], s[2];
    for (int k = 0; k < 2; ++k) {
        c[k] = _intcosFast(500 + 250 * k, theta[k], 14000);
        s[k] = _intsinFast(500 + 250 * k, theta[k], 14000);
    }
    const int rc = _intcosFast(1024, t, 65536), rs = _intsinFast(1024, t, 65536);

    // Column terms at the window's sampled columns 2m, in pairs.
    struct ColumnTerms {
        uint32_t ulDx0, ulDx1;
    } columns[160];
    const int nColumns = s_nSampledColumns;
    uint32_t ulFar[2] = {0, 0};
    for (int m = 0; m < nColumns; ++m) {
        const int lfx = g_lfx[2 * m];
        columns[m] = {uint32_t((lfx - c[0]) * (lfx - c[0])), uint32_t((lfx - c[1]) * (lfx - c[1]))};
        ulFar[0] = std::max(ulFar[0], columns[m].ulDx0);
        ulFar[1] = std::max(ulFar[1], columns[m].ulDx1);
    }
    const int yFirst = WindowTop(nHeight);
    for (int k = 0; k < 2; ++k) {
        uint32_t ulFarDy = 0;
        for (int n = 0; n < s_nSampledLines; ++n) {
            const int d = g_lfy[yFirst + 2 * n] - s[k];
            ulFarDy = std::max(ulFarDy, uint32_t(d * d));
        }
        ulFar[k] = isqrt(ulFar[k] + ulFarDy);
        if (ulFar[k] >= uint32_t(kRingDistances)) return;  // see kRingDistances
    }
    // Ring periods (15 s) / 10 + 5000; ripple 0 at 8 and 2000 up, ripple 1 at 16.
    BuildRing(s_sRing[0], 8, (15 * s[0]) / 10 + 5000, 2000, ulFar[0]);
    BuildRing(s_sRing[1], 16, (15 * s[1]) / 10 + 5000, 0, ulFar[1]);
    BuildColourSteps(nTime);
    const uint16_t* const pColours = s_colours.usColour;
    const uint32_t ulStepBase = s_colours.ulFraction - uint32_t(kValueFloor);
    const int16_t* const pRing0 = s_sRing[0];
    const int16_t* const pRing1 = s_sRing[1];

    int rings[160];
    for (int y = yFirst, n = 0; n < s_nSampledLines; y += 2, ++n) {
        // Both ripples at column 2m and screen line y, first for the whole line: the two
        // loops each keep their values in registers.
        const uint32_t ly0 = uint32_t((g_lfy[y] - s[0]) * (g_lfy[y] - s[0]));
        const uint32_t ly1 = uint32_t((g_lfy[y] - s[1]) * (g_lfy[y] - s[1]));
        for (int m = 0; m < nColumns; ++m)
            rings[m] = pRing0[RootOfSmall(columns[m].ulDx0 + ly0)] +
                       pRing1[RootOfSmall(columns[m].ulDx1 + ly1)];
        // Then the turning pattern, sampled from its own origin (line 2n, column 2m).
        const SampledRecord* pRecord = s_pSampled + n * nColumns;
        uint16_t* pRow = pPixels + y * W + 20;
        for (int m = 0; m < nColumns; ++m, ++pRecord, pRow += 2) {
            const SampledRecord& R = *pRecord;
            const int u = Div1024(R.sCosE * rs + R.sSinE * rc);
            const int v = Div1024(R.sCosF * rc - R.sSinF * rs);
            const int q = (u * v + 0x100000) >> 10;
            const int val = Div1024(rings[m] * q);
            const uint16_t usColor = pColours[(uint32_t(val) + ulStepBase) >> 7];
            PutPair(pRow, usColor);
            PutPair(pRow + W, usColor);
        }
    }
}

int Do_Plasma(uint32_t ulElapsedMs, int nDisplayMode) {
    const DP_PartSize size = DP_GetPartSize(nDisplayMode);
    const int nBuffer = SetRGBBuffer();
    if (s_nErase < 3) {
        // The frame around the window stays black, which the colour key shows through.
        MOX_HwBitBlt(uint32_t(nBuffer), uint32_t(size.nWidth), uint16_t(size.nWidth),
                     uint16_t(size.nHeight), 0, 0, 0, 0, 0, 0);
        MOX_WaitHwBlitter(0);
        ++s_nErase;
    }
    DrawPlasma(DP_PixelsAt(uint32_t(nBuffer)), ulElapsedMs, size.nWidth, size.nHeight);
    return 0;
}

int MOX_DP_Plasma_Reset() {
    g_bPlasmaPaint = 0;
    s_nErase = 0;
    FreeTables();
    return 1;
}

int MOX_DP_Plasma_Init(int nDisplayMode) {
    g_bPlasmaPaint = 0;
    const DP_PartSize size = DP_GetPartSize(nDisplayMode);
    PreComputePlasma(size.nWidth, size.nHeight);
    DP_UploadBackground(BMP_YUV_AMIGA, DEMO_VM_PLASMA_BACKGROUND, nDisplayMode, 25, 48);
    return 1;
}

int MOX_DP_Plasma_Paint(uint32_t ulElapsedMs, uint32_t, int nDisplayMode) {
    const int bFirst = DP_ConfigureLayersOnce(
        &g_bPlasmaPaint, nDisplayMode, DP_OverBackground(DEMO_VM_PLASMA_BACKGROUND, DP_KEY_BLACK));
    return DP_PaintLagged(
        bFirst, [](uint32_t a, uint32_t, int nMode) { return Do_Plasma(a, nMode); }, ulElapsedMs,
        0, nDisplayMode);
}
