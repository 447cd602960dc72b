// The parts' drawing toolkit: the draw-buffer rotation, the dot-morph picture steps,
// the curlicue walker, the text strip and the general drawing routines.
#include "dp_effects.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "mox_lowLevel.h"
#include "trig.h"

// Helpers that write 16-bit pixels straight into a picture, holding positions in fixed point. A
// frame starts with SetRGBBuffer, whose offset DP_PixelsAt turns into the pointer that the drawing
// routines take. MorphPixels_Prepare and GetScrollerString run earlier and turn stored data into
// the dot arrays and glyph indices that are drawn later. The buffer index and the font table are
// the state kept between calls.
int g_nRGB_Buffer_Index = 0;
uint16_t* g_usFontTable = nullptr;

namespace {
// Left shift of a possibly negative value on its two's-complement pattern.
inline int32_t Shl(int32_t v, int n) { return int32_t(uint32_t(v) << n); }
}  // namespace

int SetRGBBuffer() {
    // An index someone set out of range restarts the rotation instead of reading past it.
    if (g_nRGB_Buffer_Index < 0 || g_nRGB_Buffer_Index > 2) g_nRGB_Buffer_Index = 0;
    // Show first, advance second: with index 0, buffer 0 goes on screen and buffer 1 is returned,
    // to be shown by the next call. A picture therefore appears one call after it is drawn.
    MOX_SetRGBStartAddress(DP_DRAW_BUFFER[g_nRGB_Buffer_Index]);
    g_nRGB_Buffer_Index = g_nRGB_Buffer_Index == 2 ? 0 : g_nRGB_Buffer_Index + 1;
    return int(DP_DRAW_BUFFER[g_nRGB_Buffer_Index]);
}

uint16_t* DP_PixelsAt(uint32_t ulOffset) {
    uint8_t* pBase = nullptr;
    MOX_GetVideoBasePtr(&pBase);
    return reinterpret_cast<uint16_t*>(pBase + (ulOffset & ~1u));
}

// Negating as unsigned avoids signed overflow; the smallest int comes back unchanged.
int _absInt(int v) { return v < 0 ? int(0u - uint32_t(v)) : v; }

int MorphPixels_Prepare(const unsigned char* pData, int nRecords, uint32_t** ppPositions,
                        uint32_t** ppColors, int nCount) {
    // Arrays the pointers already hold are not freed here, so the caller releases them with
    // MorphPixels_UnPrepare first.
    if (!ppPositions || !ppColors) return 1;
    *ppPositions = nullptr;
    *ppColors = nullptr;
    if (!pData || nRecords <= 0 || nCount <= 0) return 1;
    auto* pPos = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * size_t(nCount)));
    auto* pCol = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * size_t(nCount)));
    if (!pPos || !pCol) {
        std::free(pPos);
        std::free(pCol);
        return 1;
    }
    const unsigned char* p = pData;
    const unsigned char* const pEnd = pData + 4 * size_t(nRecords);
    for (int i = 0; i < nCount; ++i) {
        // The bytes 10, 20, 0xF8, 0x1F give position 0x14000A and colour 0x03E0001F, with free
        // bits above each colour field.
        pPos[i] = (uint32_t(p[1]) << 16) + p[0];
        const uint32_t c = (uint32_t(p[2]) << 8) + p[3];
        pCol[i] = ((c & 0xF800) << 10) | ((c & 0x07E0) << 5) | (c & 0x001F);
        p += 4;
        if (p == pEnd) p = pData;
    }
    *ppPositions = pPos;
    *ppColors = pCol;
    return 0;
}

void MorphPixels_UnPrepare(uint32_t** ppPositions, uint32_t** ppColors) {
    for (uint32_t** pp : {ppPositions, ppColors}) {
        if (pp && *pp) {
            std::free(*pp);
            *pp = nullptr;
        }
    }
}

void DrawCurlicueFractal(int nTime, uint16_t* pBuffer, int nWidth, int nHeight, int nStartX,
                         int nStartY, int nSteps, uint16_t usStepLength,
                         uint16_t usCenterMask, uint16_t usNeighbourMask, int nStartAngle,
                         int nPeriod) {
    // Sizes up to 2^18 keep the wrap-around width in 13-bit fixed point positive.
    if (!pBuffer || nWidth <= 0 || nHeight <= 0 || nWidth >= (1 << 18) ||
        nHeight >= (1 << 18) || nPeriod <= 0)
        return;
    const int64_t nArea = int64_t(nWidth) * nHeight;
    int32_t x = Shl(nStartX, 13);
    int32_t y = Shl(nStartY, 13);
    // The angle sits in the upper 16 bits, so the sum may wrap freely: 65536 angle units are two
    // whole turns.
    uint32_t ulHeading = uint32_t(nStartAngle) << 16;
    uint32_t s = 0;
    const uint32_t ulBase = uint32_t(_intsin(1000, nTime, nPeriod) + 1000) << 10;
    const int32_t nWrapX = Shl(nWidth, 13), nWrapY = Shl(nHeight, 13);

    for (int i = 0; i < nSteps; ++i) {
        const int32_t nWobbleAngle = int32_t(uint32_t(nTime) + 100u * uint32_t(i));
        const int32_t nWobble = _intsin(4000, nWobbleAngle, 1000) + 4000;
        const int32_t nAngle = int32_t(ulHeading) >> 16;
        x = int32_t(uint32_t(x) + uint32_t(_intcos(usStepLength, nAngle, 32768)));
        while (x < 0) x += nWrapX;
        y = int32_t(uint32_t(y) + uint32_t(_intsin(usStepLength, nAngle, 32768)));
        while (y < 0) y += nWrapY;
        // The turn per step itself changes by a constant, wrapping at 32 bits, and this curls the
        // path. Time enters through ulBase, the same for every step of a walk, and nWobble, which
        // repeats every ten steps.
        s += 0x43985120u;
        ulHeading += uint32_t(int32_t(s) >> 16) * 77000u + ulBase + uint32_t(nWobble);

        // One reduction into the picture; the neighbours then differ by at most one area.
        int64_t p = (int64_t(y >> 13) * nWidth + (x >> 13)) % nArea;
        if (p < 0) p += nArea;
        const int64_t right = p + 1 < nArea ? p + 1 : p + 1 - nArea;
        const int64_t left = p >= 1 ? p - 1 : p - 1 + nArea;
        const int64_t up = p >= nWidth ? p - nWidth : p - nWidth + nArea;
        const int64_t down = p + nWidth < nArea ? p + nWidth : p + nWidth - nArea;
        // AND can only clear bits, so crossing a path again never brightens a channel.
        pBuffer[p] &= usCenterMask;
        pBuffer[right] &= usNeighbourMask;
        pBuffer[left] &= usNeighbourMask;
        pBuffer[up] &= usNeighbourMask;
        pBuffer[down] &= usNeighbourMask;
    }
}

void DrawText16(uint16_t* pBuffer, int nWidth, int nHeight, const char* pGlyphs, int nGlyphs,
                int nX, int nY, int nStep) {
    if (!pBuffer || !pGlyphs || !g_usFontTable || nWidth <= 0 || nStep <= 0) return;
    const int64_t nTop = int64_t(nY) * nStep;
    if (nTop < 0 || nTop >= int64_t(nHeight) * 256) return;
    const int64_t nLine0 = nTop >> 8;

    // Every line starts at the same source column: skip once to the first screen pixel
    // whose source position is not negative.
    int64_t uStart = int64_t(nX) * 128;
    int64_t nColStart = 0;
    if (uStart < 0) {
        // Rounds up: nX = -3 gives uStart = -384, so with nStep = 256 two columns are skipped and
        // uStart becomes 128.
        nColStart = (nStep - uStart - 1) / nStep;
        uStart += nColStart * nStep;
    }
    if (nColStart >= nWidth || (uStart >> 13) >= nGlyphs) return;

    // v runs down the glyph's 32 rows in 1/256 pixel, so nStep = 128 gives 64 screen lines, each
    // row drawn twice.
    for (int v = 0, n = 0; v <= 8191; v += nStep, ++n) {
        const int64_t nLine = nLine0 + n;
        if (nLine >= nHeight) break;
        uint16_t* pOut = pBuffer + nLine * nWidth;
        const int nRow = (v >> 8) * DP_GLYPH_SIZE;
        int64_t nGlyphPos = -1;
        const uint16_t* pRow = nullptr;
        int64_t u = uStart;
        for (int64_t nCol = nColStart; nCol < nWidth; ++nCol, u += nStep) {
            // A glyph is 32 * 256 = 8192 source units wide, hence the shift by 13. The row pointer
            // is looked up again only when the glyph changes.
            const int64_t g = u >> 13;
            if (g >= nGlyphs) break;
            if (g != nGlyphPos) {
                nGlyphPos = g;
                const int nGlyph = static_cast<unsigned char>(pGlyphs[g]);
                pRow = nGlyph < DP_FONT_GLYPHS
                           ? g_usFontTable + nGlyph * DP_GLYPH_SIZE * DP_GLYPH_SIZE + nRow
                           : nullptr;
            }
            if (pRow) pOut[nCol] = pRow[(u >> 8) & 31];
        }
    }
}

int GetScrollerString(const char* szText, char* pGlyphs, int nMaxGlyphs) {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz ";
    if (!szText || !pGlyphs) return 0;
    int n = 0;
    const size_t nLength = std::strlen(szText);
    for (size_t i = 0; i < nLength && n < nMaxGlyphs; ++i) {
        // Both sides are upper-cased, and the position in kAlphabet is the glyph index: "Hi!"
        // writes 7 and 8 and returns 2.
        const int c = std::toupper(static_cast<unsigned char>(szText[i]));
        for (int k = 0; k < DP_FONT_GLYPHS; ++k) {
            if (std::toupper(static_cast<unsigned char>(kAlphabet[k])) == c) {
                pGlyphs[n++] = char(k);
                break;
            }
        }
    }
    return n;
}
