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

// The part of the rotation pattern the window samples, every second line and column from
// the pattern's origin, packed in the order the window reads it: a cache line holds four
// records instead of two 16-byte records of which only one is read.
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

// Division by a divisor fixed for a frame (a ring period, 3875..6125), by a multiplication
// with its reciprocal: the handheld's CPU has no divide instruction. Exact for every
// dividend below 2^31: the estimate is low by at most one, which the remainder corrects.
struct Reciprocal {
    uint32_t ulDivisor, ulFactor;
};
Reciprocal MakeReciprocal(uint32_t ulDivisor) { return {ulDivisor, 0xFFFFFFFFu / ulDivisor}; }
inline uint32_t Divide(uint32_t ulDividend, const Reciprocal& r) {
    uint32_t q = uint32_t((uint64_t(ulDividend) * r.ulFactor) >> 32);
    if (ulDividend - q * r.ulDivisor >= r.ulDivisor) ++q;
    return q;
}

// _intcosFast1024 (nAngle, period) for an angle of 0..2^19 and the period of r, without a
// division and from the 2 KiB quarter table: the cosine table's entries are 32768 plus or
// minus a quarter-table value, mirrored across each quarter.
inline int32_t RingCos(int32_t nAngle, const Reciprocal& r) {
    const uint32_t ulIndex = (Divide(uint32_t(nAngle) << 12, r) + 1024) & 0xFFF;
    const uint32_t ulHalf = ulIndex & 2047;
    const int32_t nDistance = s_usQuarterSine[ulHalf < 1024 ? ulHalf : 2047 - ulHalf];
    // (32768 + d) >> 5 is 1024 + d / 32 rounded down, (32768 - d) >> 5 is 1024 less it
    // rounded up.
    return ulIndex & 2048 ? -((nDistance + 31) >> 5) : nDistance >> 5;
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

// The table gives a root low by at most a few units for the scaled index; counting up
// from there needs no division.
uint32_t isqrt(uint32_t n) {
    // The smallest even shift that brings n below the table's size.
    uint32_t t = n >> kRootTableBits;
    int nShift = 0;
    if (t >= 1u << 16) t >>= 16, nShift += 16;
    if (t >= 1u << 8) t >>= 8, nShift += 8;
    if (t >= 1u << 4) t >>= 4, nShift += 4;
    if (t >= 1u << 2) t >>= 2, nShift += 2;
    if (t) nShift += 2;
    uint32_t x = (uint32_t(s_usRootTable[n >> nShift]) << (nShift >> 1)) >> 6;
    while (x < 65535 && (x + 1) * (x + 1) <= n) ++x;
    return x;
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

    // Two ripple centres and their ring periods.
    const int theta[2] = {t, int(nTime + nTime / 50 + 1253)};
    int c[2], s[2];
    Reciprocal P[2];
    for (int k = 0; k < 2; ++k) {
        c[k] = _intcosFast(500 + 250 * k, theta[k], 14000);
        s[k] = _intsinFast(500 + 250 * k, theta[k], 14000);
        P[k] = MakeReciprocal(uint32_t((15 * s[k]) / 10 + 5000));
    }
    const int rc = _intcosFast(1024, t, 65536), rs = _intsinFast(1024, t, 65536);

    int dx0[360], dx1[360];
    const int nColumns = W < 360 ? W : 360;
    for (int x = 0; x < nColumns; ++x) {
        dx0[x] = (g_lfx[x] - c[0]) * (g_lfx[x] - c[0]);
        dx1[x] = (g_lfx[x] - c[1]) * (g_lfx[x] - c[1]);
    }

    for (int y = WindowTop(nHeight), n = 0; n < s_nSampledLines; y += 2, ++n) {
        const int ly0 = (g_lfy[y] - s[0]) * (g_lfy[y] - s[0]);
        const int ly1 = (g_lfy[y] - s[1]) * (g_lfy[y] - s[1]);
        // The pattern is sampled from its own origin (line 2n, column 2m), the ripples at
        // column 2m and screen line y.
        const SampledRecord* pRecord = s_pSampled + n * s_nSampledColumns;
        uint16_t* pRow = pPixels + y * W;
        for (int j = 20, m = 0; j < W - 20 && m < s_nSampledColumns; j += 2, ++m, ++pRecord) {
            const SampledRecord& R = *pRecord;
            const int u = Div1024(R.sCosE * rs + R.sSinE * rc);
            const int v = Div1024(R.sCosF * rc - R.sSinF * rs);
            const int q = (u * v + 0x100000) >> 10;
            const int w0 = RingCos(8 * int(isqrt(uint32_t(dx0[2 * m] + ly0))), P[0]) + 2000;
            const int w1 = RingCos(16 * int(isqrt(uint32_t(dx1[2 * m] + ly1))), P[1]);
            const int val = Div1024((w0 + w1) * q);
            const uint16_t usColor = g_usPlasmaColor[((uint32_t(val) + nTime) >> 7) % 36];
            PutPair(pRow + j, usColor);
            PutPair(pRow + W + j, usColor);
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
    const int nResult = Do_Plasma(ulElapsedMs, nDisplayMode);
    if (bFirst) ShowDrawnRGBBuffer();
    return nResult;
}
