// A 36-colour plasma at half resolution in a central window of the RGB layer, over a
// background picture in the YUV layer. Two ripples around moving centres are combined
// with a precomputed per-pixel rotation pattern that turns with time.
#include "dp_plasma.h"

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

// Entry i: integer part of 16 sqrt(i), the first estimate of the square root.
constexpr std::array<uint8_t, 256> MakeSqqTable() {
    std::array<uint8_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = 0;
        while ((r + 1) * (r + 1) <= 256 * i) ++r;
        t[i] = uint8_t(r);
    }
    return t;
}
constexpr std::array<uint8_t, 256> sqq_table = MakeSqqTable();

void FreeTables() {
    std::free(g_lfx);
    std::free(g_lfy);
    std::free(g_modcs12);
    g_lfx = g_lfy = nullptr;
    g_modcs12 = nullptr;
    s_nTableW = s_nTableH = 0;
}

// Doubles a colour into both halves of a 32-bit store.
inline void PutPair(uint16_t* p, uint16_t c) {
    const uint32_t ul = c | uint32_t(c) << 16;
    std::memcpy(p, &ul, 4);
}
}  // namespace

uint32_t isqrt(uint32_t n) {
    if (n < 256) return sqq_table[n] >> 4;
    // Scale by an even power of two so the table reads an index of 64..255, then refine.
    const int nTopBit = 31 - __builtin_clz(n);
    const int nShift = (nTopBit - 6) & ~1;
    uint32_t x = (uint32_t(sqq_table[n >> nShift]) << (nShift >> 1)) >> 4;
    x = (x + 1 + n / x) / 2;
    x = (x + 1 + n / x) / 2;
    while (uint64_t(x) * x > n) --x;
    while (uint64_t(x + 1) * (x + 1) <= n) ++x;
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
    return 0;
}

void DrawPlasma(uint16_t* pPixels, unsigned nTime, int nWidth, int nHeight) {
    if (!pPixels || !g_modcs12 || nWidth != s_nTableW || nHeight != s_nTableH) return;
    const int W = nWidth;
    const int t = int(nTime);

    // Two ripple centres and their ring periods.
    // t / 50 signed: the frame before the part's start runs on from its first ones.
    const int theta[2] = {t, int(nTime + uint32_t(t / 50) + 1253u)};
    int c[2], s[2], P[2];
    for (int k = 0; k < 2; ++k) {
        c[k] = _intcosFast(500 + 250 * k, theta[k], 14000);
        s[k] = _intsinFast(500 + 250 * k, theta[k], 14000);
        P[k] = (15 * s[k]) / 10 + 5000;
    }
    const int rc = _intcosFast(1024, t, 65536), rs = _intsinFast(1024, t, 65536);

    int dx0[360], dx1[360];
    const int nColumns = W < 360 ? W : 360;
    for (int x = 0; x < nColumns; ++x) {
        dx0[x] = (g_lfx[x] - c[0]) * (g_lfx[x] - c[0]);
        dx1[x] = (g_lfx[x] - c[1]) * (g_lfx[x] - c[1]);
    }

    const int yFirst = nHeight <= 240 ? 44 : 68;
    for (int y = yFirst, n = 0; y < yFirst + 142 && y + 1 < nHeight; y += 2, ++n) {
        const int ly0 = (g_lfy[y] - s[0]) * (g_lfy[y] - s[0]);
        const int ly1 = (g_lfy[y] - s[1]) * (g_lfy[y] - s[1]);
        const PlasmaRecord* pRecords = g_modcs12 + (2 * n) * W;
        uint16_t* pRow = pPixels + y * W;
        // The pattern is sampled from its own origin, the ripples at column 2m.
        for (int j = 20, m = 0; j < W - 20 && 2 * m < nColumns; j += 2, ++m) {
            const PlasmaRecord& R = pRecords[2 * m];
            const int u = Div1024(R.nCosE * rs + R.nSinE * rc);
            const int v = Div1024(R.nCosF * rc - R.nSinF * rs);
            const int q = (u * v + 0x100000) >> 10;
            const int w0 = _intcosFast1024(8 * int(isqrt(uint32_t(dx0[2 * m] + ly0))), P[0]) + 2000;
            const int w1 = _intcosFast1024(16 * int(isqrt(uint32_t(dx1[2 * m] + ly1))), P[1]);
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
    return DP_PaintLagged(
        bFirst, [](uint32_t a, uint32_t, int nMode) { return Do_Plasma(a, nMode); }, ulElapsedMs,
        0, nDisplayMode);
}
