// The opening part: the group's logo coloured from a strip of moving and pulsing
// gradients, drawn straight into draw buffer 0 without the buffer rotation.
#include "dp_splashmox.h"

#include <cmath>

#include "demo_parts.h"
#include "dp_effects.h"
#include "mox_lowLevel.h"
#include "pictures.h"

// Set by the first Paint that gets a video base pointer; both Init and Reset put it back to 0.
int g_bMoxLogoInit = 0;

namespace {
// Indexed by bits 8 to 11 of a logo code and added to its low byte before scaling. The largest
// sum, 1162 + 255 = 1417, scales to strip entry 470, so the logo reads nothing beyond that entry.
constexpr int kBandOffset[16] = {0,   0,   0,   0,   0,   0,   1162, 1025,
                                 973, 886, 735, 584, 557, 393, 256,  0};
constexpr int kLogoWidth = 360;

// Each falling gradient is its rising one reversed, so the two laid end to end form one peak with
// its brightest point at the join.
constexpr MOX_ColorStop kFireRising[] = {
    {0, 0x400000}, {3300, 0xFF0000}, {6600, 0xFFFF00}, {10000, 0xFFFFFF}};
constexpr MOX_ColorStop kFireFalling[] = {
    {0, 0xFFFFFF}, {3300, 0xFFFF00}, {6600, 0xFF0000}, {10000, 0x400000}};
constexpr MOX_ColorStop kEmberRising[] = {
    {0, 0x200000}, {3300, 0x400000}, {6600, 0xC03000}, {10000, 0xFF6000}};
constexpr MOX_ColorStop kEmberFalling[] = {
    {0, 0xFF6000}, {3300, 0xC03000}, {6600, 0x400000}, {10000, 0x200000}};
constexpr MOX_ColorStop kAllWhite[] = {{0, 0xFFFFFF}, {10000, 0xFFFFFF}};
// Rises from black to white in the first hundredth of the span: 27 entries of 2780.
constexpr MOX_ColorStop kBlackEdge[] = {{0, 0x000000}, {100, 0xFFFFFF}, {10000, 0xFFFFFF}};

template <int N>
void Strip(unsigned char* pStrip, int nStart, unsigned nSpan, const MOX_ColorStop (&stops)[N]) {
    MOX_DP_SplashMox_DrawColorStrip(pStrip, DP_STRIP_LENGTH, nStart, nSpan, stops, N);
}

// Byte 0 of 0x00RRGGBB is blue, which matches the strip's byte order.
inline int Channel(uint32_t ulColor, int nByte) { return int((ulColor >> (8 * nByte)) & 0xFF); }

// Two mirrored gradients that sweep to and fro (k = 0 and 1 are half a sweep apart).
void DrawMovingGradients(unsigned char* pStrip, uint32_t a) {
    // A sweep takes 1000 ms. At a = 700, ph is 7000 and the two values of off are 3000 and 8000.
    const int ph = int((10 * a) % 10000u);
    for (int k = 0; k < 2; ++k) {
        int off = 10000 - ph - 5000 * k;
        if (off < 0) off += 10000;
        // The colours are scaled by off, so a gradient dims as its sweep goes on. At off = 10000
        // the stops are 0x000040, 0x600060, 0x7F1FFF and 0x000040.
        const uint32_t ulEnds = uint32_t((64 * off) / 10000);
        const uint32_t d = uint32_t((96 * off) / 10000);
        const uint32_t q = uint32_t((255 * off) / 10000);
        const MOX_ColorStop stops[] = {{0, ulEnds},
                                       {3300, d + d * 65536},
                                       {6600, (q / 2) * 65536 + (q / 8) * 256 + q},
                                       {10000, ulEnds}};
        // The start moves from -150 up to 220 while the span shrinks from 150 to 0. At off = 5000
        // the gradient covers 75 entries from 35 and its mirror 75 from 335.
        const int nStart = (370 * (10000 - off)) / 10000 - 150;
        const unsigned nSpan = unsigned((150 * off) / 10000);
        if (a <= 5399) {
            Strip(pStrip, nStart, nSpan, stops);
            Strip(pStrip, 370 - nStart, nSpan, stops);
        }
    }
}

// The reddish glow around a wobbling centre, pulsing and growing with time.
void DrawGlows(unsigned char* pStrip, uint32_t a) {
    const double x = a * 6.28318530718;
    // The centre offset swings between 5 and 25 every 600 ms.
    const int g = int(10 * std::sin(x / 600) + 15);
    const int b = int((250 * a) / 10000);
    // The half width swings between 20 and 2b + 20, so it stays positive for the unsigned span. At
    // a = 4000, b is 100 and the limits are 20 and 220.
    const int m = int(b + b * std::sin(x / 360 - 1.570796326795) + 20);
    Strip(pStrip, g + 241 - m, unsigned(m), kEmberRising);
    Strip(pStrip, g + 241, unsigned(m), kEmberFalling);
    if (a > 800) {
        // Starts at 0 when a passes 800 and grows slowly, to about 300 at 5400 ms, so the brighter
        // glow fades in without a jump.
        const int o = int(1200 * std::sin((a - 800.0) * 3.14159265359 / 20000 - 1.570796326795) +
                          1200);
        const int u = int(o + o * std::sin(x / 900) + 20);
        Strip(pStrip, g + 241 - u, unsigned(u), kFireRising);
        Strip(pStrip, g + 241, unsigned(u), kFireFalling);
    }
}

bool InVideoMemory(uint64_t ullOffset, uint64_t ullBytes) {
    return ullOffset + ullBytes <= MOX_VIDEO_MEM_SIZE;
}
}  // namespace

// The driver does not call this part's Init: Reset is what clears the logo's buffer
// again for a second show in the same process.
int MOX_DP_SplashMox_Reset() {
    g_bMoxLogoInit = 0;
    return 1;
}

int MOX_DP_SplashMox_Init(int) {
    g_bMoxLogoInit = 0;
    return 1;
}

int MOX_DP_SplashMox_FillStrip(unsigned char* pStrip, uint32_t ulElapsedMs) {
    const uint32_t a = ulElapsedMs;
    MOX_FAST_MEMSET(pStrip, 0, DP_STRIP_LENGTH * 3);
    DrawMovingGradients(pStrip, a);
    if (a > 10000) return 0;  // the last picture stays until the part ends
    // Below 500 ms only the moving gradients show. The edge starts at entry -100 and reaches 523
    // at 10000 ms, past the last entry the logo reads, so the logo is black by then. The
    // subtraction cannot wrap, since a is above 7300.
    if (a > 7300)
        Strip(pStrip, int((600 * a - 4380000) / 2600) - 100, 2780, kBlackEdge);
    else if (a > 5400)
        Strip(pStrip, 0, DP_STRIP_LENGTH, kAllWhite);
    else if (a >= 500)
        DrawGlows(pStrip, a);
    return 1;
}

int MOX_DP_SplashMox_Paint(uint32_t ulElapsedMs, uint32_t, int nDisplayMode) {
    uint8_t* pBase = nullptr;
    MOX_GetVideoBasePtr(&pBase);
    if (!pBase) return 0;
    if (!g_bMoxLogoInit) {
        MOX_FAST_MEMSET(pBase + DP_DRAW_BUFFER[0], 0, DP_DRAW_BUFFER_BYTES);
        g_bMoxLogoInit = 1;
    }
    alignas(4) unsigned char strip[DP_STRIP_LENGTH * 3];
    if (!MOX_DP_SplashMox_FillStrip(strip, ulElapsedMs)) {
        // The logo has gone dark: buffer 0 is still what shows, also for a show started
        // in these last moments, whose earlier layers pointed anywhere.
        MOX_SetRGBStartAddress(DP_DRAW_BUFFER[0]);
        return 0;
    }

    // Logo at line 92 (PAL: 108) of draw buffer 0, lines of 320 (LCD) or 360 pixels.
    const bool bLcd = nDisplayMode == DEMO_MODE_LCD;
    const unsigned long ulLine = nDisplayMode == DEMO_MODE_PAL ? 108 : 92;
    const unsigned long ulOffset = DP_DRAW_BUFFER[0] + ulLine * (bLcd ? 640 : 720);
    MOX_DrawSingleSegment(bLcd, ulOffset, g_pMoxLogo, strip, DP_STRIP_LENGTH);
    MOX_SetRGBStartAddress(DP_DRAW_BUFFER[0]);
    return 0;
}

// Each round fades from the previous colour to the next stop over entries p up to but not
// including e. The first fade starts from black, but a first stop at position 0 has no length and
// only sets the colour.
void MOX_DP_SplashMox_DrawColorStrip(unsigned char* pStrip, int nLength, int nStart,
                                     unsigned nSpan, const MOX_ColorStop* pStops, int nStops) {
    if (!pStrip || nLength <= 0 || (nStops > 0 && !pStops)) return;
    int p = nStart;
    uint32_t ulPrev = 0;
    for (int i = 0; i <= nStops; ++i) {
        int e;
        uint32_t ulTarget;
        if (i < nStops) {
            // Unsigned arithmetic lets a negative start wrap and come back: -100 with span 2780
            // and position 100 gives -73.
            e = int(unsigned(nStart) + (nSpan * unsigned(pStops[i].nPosition)) / 10000u);
            if (e >= nLength) e = nLength - 1;
            ulTarget = pStops[i].ulColor;
        } else {
            e = nStops - 1;  // the closing round fades to black only below this end
            ulTarget = 0;
        }
        const int p0 = p;
        // L is positive whenever the loop below runs, since j lies between p0 and e, so the
        // division is defined.
        const int64_t L = int64_t(e) - p0;
        // Entries before the strip count towards t but are not drawn.
        for (int j = p < 0 ? 0 : p; j < e && j < nLength; ++j) {
            const int64_t t = int64_t(j) - p0;
            for (int ch = 0; ch < 3; ++ch) {
                const int nPrev = Channel(ulPrev, ch);
                // A fade from 0 to 255 over 4 entries adds 0, 63, 127 and 191; the full colour
                // comes with the next segment. The sum cannot be negative, so only the upper end
                // is limited.
                const int64_t v =
                    pStrip[3 * j + ch] + nPrev + (Channel(ulTarget, ch) - nPrev) * t / L;
                pStrip[3 * j + ch] = static_cast<unsigned char>(v > 255 ? 255 : v);
            }
        }
        // A stop that lies behind p draws nothing, yet its colour still starts the next fade.
        if (e > p) p = e;
        ulPrev = ulTarget;
    }
}

int MOX_DrawSingleSegment(int bLcd, unsigned long ulOffset, const unsigned short* pCodes,
                          const unsigned char* pStrip, int nStripLength) {
    uint8_t* pBase = nullptr;
    MOX_GetVideoBasePtr(&pBase);
    if (!pBase || !pCodes || !pStrip || nStripLength <= 0) return 1;
    // For 1390 entries the scale is 85. Code 0xF6C8 gives (200 + 1162) * 85 >> 8 = entry 452, at
    // brightness 15.
    const uint32_t ulScale = (uint32_t(nStripLength) * 256u) / 4170u;
    const uint64_t ullPitch = bLcd ? 640 : 720;
    // An even offset keeps the 16-bit writes aligned.
    uint64_t ullLine = ulOffset & ~1ul;
    int c = 0;
    for (const unsigned short* p = pCodes; *p; ++p) {
        const unsigned code = *p;
        if (code <= 1535) {
            c += int(code);
        } else {
            const uint32_t ulIndex =
                ((uint32_t(code & 0xFF) + uint32_t(kBandOffset[(code >> 8) & 15])) * ulScale) >> 8;
            const int x = bLcd ? c - 20 : c;
            const bool bVisible = !bLcd || (c >= 20 && c <= 339);
            if (bVisible && ulIndex < uint32_t(nStripLength) &&
                InVideoMemory(ullLine + 2 * uint64_t(x), 2)) {
                const unsigned char* e = pStrip + 3 * ulIndex;
                const uint32_t f = code >> 12;
                const uint32_t B = e[0], G = e[1], R = e[2];
                // Brightness f counts in sixteenths, so white at f = 15 gives 29, 59 and 29 in the
                // 5, 6 and 5-bit fields: 0xEF7D.
                const uint16_t usPixel = uint16_t((((R * f) << 4) & 0xF800) |
                                                  (((G * f) >> 1) & 0x07E0) | ((B * f) >> 7));
                reinterpret_cast<uint16_t*>(pBase + ullLine)[x] = usPixel;
            }
            ++c;
        }
        // A skip can cross several lines: 1535 from column 350 ends at column 85, five lines down.
        // Hidden pixels advance c as well, or the rest of the line would shift.
        while (c > kLogoWidth - 1) {
            c -= kLogoWidth;
            ullLine += ullPitch;
        }
    }
    return 1;
}

int MOX_DrawMultiSegment(unsigned long ulOffset, const unsigned short* pCodes,
                         const unsigned char* pStrip, unsigned long ulScale, int nStripLength) {
    uint8_t* pBase = nullptr;
    MOX_GetVideoBasePtr(&pBase);
    if (!pBase || !pCodes || !pStrip) return 1;
    uint64_t ullOut = ulOffset;
    for (const unsigned short* p = pCodes; *p; ++p) {
        const unsigned code = *p;
        if (code <= 1535) {
            ullOut += 3ull * code;
            continue;
        }
        // The mask keeps the product within 32 bits, even for a low byte of 255.
        const uint32_t ulIndex = (uint32_t(code & 0xFF) * uint32_t(ulScale & 0xFFFFFF)) >> 8;
        // Here bits 8 to 11 are the brightness, where MOX_DrawSingleSegment uses them to pick an
        // offset: a channel of 200 with band 8 gives 100.
        const uint32_t ulBand = (code >> 8) & 15;
        if (ulIndex < uint32_t(nStripLength > 0 ? nStripLength : 0) && InVideoMemory(ullOut, 3))
            for (int b = 0; b < 3; ++b)
                pBase[ullOut + b] = uint8_t((pStrip[3 * ulIndex + b] * ulBand) >> 4);
        ullOut += 3;
    }
    return 1;
}
