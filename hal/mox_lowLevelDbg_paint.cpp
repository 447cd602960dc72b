// Debug console: painting the character screen into the RGB frame buffer, scaled up and
// centred, in every colour depth, with the three paint modes and four blend levels.
#include <cstring>

#include "mox_lowLevel.h"
#include "mox_lowLevelDbg.h"
#include "debug_font.h"

namespace {
// Halves and quarters of packed colours, with the bits that would cross into the next
// component masked off: per RGB565 pixel, per byte, or two of either side by side.
struct Masks {
    // A shift of the whole word drops each component's low bit into the top of its neighbour, and
    // the mask clears it: 0xFFFF >> 1 is 0x7FFF, and with 0x7BEF every RGB565 component is exactly
    // halved, rounding down.
    uint32_t ulHalf, ulQuarter;
};
constexpr Masks kMask565{0x7BEF, 0x39E7};
constexpr Masks kMask565Pair{0x7BEF7BEF, 0x39E739E7};
constexpr Masks kMaskBytePair{0x7F7F, 0x3F3F};
constexpr Masks kMaskByte{0x7F, 0x3F};

// The colour's share at a blend level: 1, 3/4, 1/2 or 1/4.
uint32_t ScaleColour(uint32_t c, int nBlend, Masks m) {
    // Half and quarter are rounded down separately, so 3/4 of 0xFF is 0x7F + 0x3F = 0xBE.
    const uint32_t h = c >> 1 & m.ulHalf, q = c >> 2 & m.ulQuarter;
    switch (nBlend) {
        case 0: return c;
        case 1: return h + q;
        case 2: return h;
        default: return q;
    }
}

// The old pixel's share (0, 1/4, 1/2 or 3/4) plus the scaled colour, without saturation.
uint32_t BlendOver(uint32_t old, uint32_t scaled, int nBlend, Masks m) {
    // The level must be the one the colour was scaled with. The two shares then add up to at most
    // one, so no component carries into the next: at level 1 a byte reaches at most 0x3F + 0xBE =
    // 0xFD.
    const uint32_t h = old >> 1 & m.ulHalf, q = old >> 2 & m.ulQuarter;
    switch (nBlend) {
        case 0: return scaled;
        case 1: return q + scaled;
        case 2: return h + scaled;
        default: return h + q + scaled;
    }
}

uint16_t Load16(const uint8_t* p) {
    uint16_t v;
    // Copied bytewise because the address need not be even, for instance with an odd offset into
    // video memory.
    std::memcpy(&v, p, 2);
    return v;
}
void Store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// Depths as painted: 4 and 8 are palette indices, 16 RGB565, anything else three bytes
// blue, green, red (as the compositor reads it).
int PaintDepth(int nDepth) { return nDepth == 4 || nDepth == 8 || nDepth == 16 ? nDepth : 24; }

struct Geometry {
    int nCols, nRows, nScaleX, nScaleY;
    int nLeft, nTop;            // margins
    int nTextW, nTextH;         // painted text area in pixels
};

// Both axes scale separately by whole factors. 640 x 480 gives 80 x 60 cells, so scale 2 x 2, a
// text area of 640 x 400 and a top margin of 40, or 20 on TV. Below 320 x 200 the scale stays 1
// and fewer columns or rows are shown.
Geometry ComputeGeometry(int w, int h, bool bTv) {
    Geometry g{w / 8, h / 8, 1, 1, 0, 0, 0, 0};
    if (g.nCols > MOX_DBG_COLS) {
        g.nScaleX = g.nCols / MOX_DBG_COLS;
        g.nCols = MOX_DBG_COLS;
    }
    if (g.nRows > MOX_DBG_ROWS) {
        g.nScaleY = g.nRows / MOX_DBG_ROWS;
        g.nRows = MOX_DBG_ROWS;
    }
    g.nTextW = g.nScaleX * g.nCols * 8;
    g.nTextH = g.nScaleY * g.nRows * 8;
    g.nLeft = (w - g.nTextW) / 2;
    // On TV the text sits a quarter of the spare height from the top.
    g.nTop = (h - g.nTextH) / (bTv ? 4 : 2);
    return g;
}

// The frame buffer being painted, with the console palette prepared for the blend level.
struct Canvas {
    uint8_t* pBase;
    int nWidth;
    int nDepth;  // 4, 8, 16 or 24
    int nBlend;
    uint16_t usScaled16[16];
    uint8_t ucScaled24[16][3];  // blue, green, red

    uint8_t* At(int x, int y) const {
        // Multiplying by the depth before dividing keeps 4-bit positions right; there the result
        // is the byte that holds the pixel.
        return pBase + (size_t(y) * nWidth + x) * size_t(nDepth) / 8;
    }

    // Needs nBlend set and must run before painting at depth 16 or 24, where PutPixel and
    // FillPairs take their colours from these tables.
    void Prepare() {
        for (int i = 0; i < 16; ++i) {
            usScaled16[i] = uint16_t(ScaleColour(g_ulMOX_DBG_COLOR_TABLE16[i], nBlend, kMask565));
            const uint32_t c = g_ulMOX_DBG_COLOR_TABLE32[i];
            for (int k = 0; k < 3; ++k)
                ucScaled24[i][k] = uint8_t(ScaleColour(c >> 8 * k & 0xFF, nBlend, kMaskByte));
        }
    }

    void PutPixel(int x, int y, int nIndex) const {
        switch (nDepth) {
            case 4: {
                const size_t p = size_t(y) * nWidth + x;
                uint8_t& b = pBase[p / 2];
                // Two pixels share a byte, the even one in the low nibble, so the other nibble is
                // kept: pixel 5 is the high nibble of byte 2.
                b = p & 1 ? uint8_t((b & 0x0F) | nIndex << 4) : uint8_t((b & 0xF0) | nIndex);
                break;
            }
            // The console colours are expected in palette entries 240 to 255. Palette indices
            // cannot be mixed, so the blend level has no effect at depths 4 and 8.
            case 8: *At(x, y) = uint8_t(nIndex + 240); break;
            case 16: {
                uint8_t* p = At(x, y);
                Store16(p, uint16_t(BlendOver(Load16(p), usScaled16[nIndex], nBlend, kMask565)));
                break;
            }
            default: {
                uint8_t* p = At(x, y);
                for (int k = 0; k < 3; ++k)
                    p[k] = uint8_t(BlendOver(p[k], ucScaled24[nIndex][k], nBlend, kMaskByte));
            }
        }
    }

    // nPairs pixel pairs from (x, y) on in colour nIndex.
    void FillPairs(int x, int y, int nPairs, int nIndex) const {
        if (nPairs <= 0) return;
        uint8_t* pFirst = At(x, y);
        // A pair takes nDepth / 4 bytes: 1, 2, 4 or 6. pLast is exclusive.
        uint8_t* pLast = pFirst + size_t(nPairs) * nDepth / 4;
        switch (nDepth) {
            // Times 17 repeats the index in both nibbles: 6 becomes 0x66.
            case 4: MOX_DbgDrawScr_Fill4bit(uint8_t(nIndex * 17), pFirst, pLast); break;
            case 8: MOX_DbgDrawScr_Fill8bit(uint16_t((nIndex + 240) * 0x0101), pFirst, pLast); break;
            case 16: {
                const uint32_t c = usScaled16[nIndex];
                MOX_DbgDrawScr_Fill16bit(nBlend, c | c << 16, pFirst, pLast);
                break;
            }
            default: {
                const uint8_t* s = ucScaled24[nIndex];
                // Two pixels are the bytes B G R B G R, cut into three words with the lower
                // address in the low byte: BG, RB, GR.
                MOX_DbgDrawScr_Fill24bit(nBlend, uint16_t(s[0] | s[1] << 8),
                                         uint16_t(s[2] | s[0] << 8), uint16_t(s[1] | s[2] << 8),
                                         pFirst, pLast);
            }
        }
    }
};

// The four strips do not overlap each other or the text area; a pixel painted twice would be
// blended twice.
void PaintBorder(const Canvas& c, const Geometry& g, int w, int h, int nIndex) {
    const int nBottom = g.nTop + g.nTextH;
    const int nRight = g.nLeft + g.nTextW;
    for (int y = 0; y < g.nTop; ++y) c.FillPairs(0, y, w / 2, nIndex);
    for (int y = nBottom; y < h; ++y) c.FillPairs(0, y, w / 2, nIndex);
    for (int y = g.nTop; y < nBottom; ++y) {
        c.FillPairs(0, y, g.nLeft / 2, nIndex);
        c.FillPairs(nRight, y, (w - nRight) / 2, nIndex);
    }
}

void PaintCell(const Canvas& c, const Geometry& g, int nCol, int nRow, uint32_t ulMode) {
    const int nCell = nRow * MOX_DBG_COLS + nCol;
    const uint8_t ch = g_ucMOX_DBG_CHAR_SCREEN[nCell];
    // Above mode 3 an empty cell leaves the picture beneath untouched.
    if (ch == 0 && ulMode > 3) return;
    // An empty cell takes the current screen background, not its stored attribute.
    int nFore = g_ucMOX_DBG_SCREEN_COLOR & 0x0F, nBack = nFore;
    if (ch != 0) {
        nFore = g_ucMOX_DBG_CHARCOLOR_TABLE[nCell] >> 4;
        nBack = g_ucMOX_DBG_CHARCOLOR_TABLE[nCell] & 0x0F;
    }
    // From mode 8 on, only the set pixels of a glyph are drawn.
    const bool bBackground = ulMode < 8;
    const int x0 = g.nLeft + nCol * g.nScaleX * 8;
    const int y0 = g.nTop + nRow * g.nScaleY * 8;
    for (int gy = 0; gy < 8; ++gy) {
        const uint8_t bits = g_uc_MOX_DBG_CHARSET[ch * 8 + gy];
        // Each glyph pixel becomes a block of nScaleX by nScaleY screen pixels.
        for (int sy = 0; sy < g.nScaleY; ++sy) {
            const int y = y0 + gy * g.nScaleY + sy;
            for (int gx = 0; gx < 8; ++gx) {
                const bool bSet = bits & (0x80 >> gx);
                if (!bSet && !bBackground) continue;
                for (int sx = 0; sx < g.nScaleX; ++sx)
                    c.PutPixel(x0 + gx * g.nScaleX + sx, y, bSet ? nFore : nBack);
            }
        }
    }
}

// The pairs of a fill: whole units of nStep bytes from pFirst below pLast.
template <typename F>
void ForEachUnit(uint8_t* pFirst, uint8_t* pLast, size_t nStep, F f) {
    // A missing or reversed range writes nothing. Bytes short of a whole unit stay as they are: 10
    // bytes in steps of 4 give 2 units.
    if (!pFirst || !pLast || pLast <= pFirst) return;
    const size_t nUnits = size_t(pLast - pFirst) / nStep;
    for (size_t i = 0; i < nUnits; ++i) f(pFirst + i * nStep);
}
}  // namespace

int MOX_DbgDrawScr_Fill4bit(uint8_t ucValue, uint8_t* pFirst, uint8_t* pLast) {
    ForEachUnit(pFirst, pLast, 1, [ucValue](uint8_t* p) { *p = ucValue; });
    return MOX_OK;
}

int MOX_DbgDrawScr_Fill8bit(uint16_t usValue, uint8_t* pFirst, uint8_t* pLast) {
    ForEachUnit(pFirst, pLast, 2, [usValue](uint8_t* p) { Store16(p, usValue); });
    return MOX_OK;
}

int MOX_DbgDrawScr_Fill16bit(int nBlend, uint32_t ulValue, uint8_t* pFirst, uint8_t* pLast) {
    // Both pixels are blended in one 32-bit sum, which works because no component carries over.
    ForEachUnit(pFirst, pLast, 4, [nBlend, ulValue](uint8_t* p) {
        uint32_t old;
        std::memcpy(&old, p, 4);
        const uint32_t v = BlendOver(old, ulValue, nBlend, kMask565Pair);
        std::memcpy(p, &v, 4);
    });
    return MOX_OK;
}

int MOX_DbgDrawScr_Fill24bit(int nBlend, uint16_t usWord0, uint16_t usWord1, uint16_t usWord2,
                             uint8_t* pFirst, uint8_t* pLast) {
    // Other levels write nothing and still return MOX_OK, whereas the 16-bit fill handles them
    // like level 3.
    if (nBlend < 0 || nBlend > 3) return MOX_OK;
    const uint16_t words[3] = {usWord0, usWord1, usWord2};
    ForEachUnit(pFirst, pLast, 6, [nBlend, &words](uint8_t* p) {
        for (int k = 0; k < 3; ++k)
            Store16(p + 2 * k,
                    uint16_t(BlendOver(Load16(p + 2 * k), words[k], nBlend, kMaskBytePair)));
    });
    return MOX_OK;
}

// The low two bits of ulMode are the blend level, the value as a whole selects what is painted: 13
// draws glyph pixels only, at level 1.
int MOX_DbgDrawScr(uint32_t ulMode, uint32_t ulOffset) {
    uint8_t* pVideo = nullptr;
    uint32_t ulDisplayMode = 0;
    int nDepth = 16, w = 0, h = 0;
    MOX_GetVideoBasePtr(&pVideo);
    MOX_GetDisplayMode(&ulDisplayMode, &nDepth);
    MOX_GetDisplaySize(&w, &h);
    nDepth = PaintDepth(nDepth);
    // Computed in 64 bits so that size plus offset cannot wrap, and rounded up to whole bytes: 3
    // pixels at 4 bits need 2. The check has to pass before the first write, as the painting below
    // does no bounds checks.
    const uint64_t ullBytes = (uint64_t(w) * h * nDepth + 7) / 8;
    if (!pVideo || w <= 0 || h <= 0 || uint64_t(ulOffset) + ullBytes > MOX_VIDEO_MEM_SIZE)
        return MOX_ERR_FAILED;

    Canvas c{pVideo + ulOffset, w, nDepth, int(ulMode & 3), {}, {}};
    c.Prepare();
    const Geometry g = ComputeGeometry(w, h, !MOX_IsLCDMode(ulDisplayMode));
    if (ulMode <= 3) PaintBorder(c, g, w, h, g_ucMOX_DBG_SCREEN_COLOR >> 4);
    for (int r = 0; r < g.nRows; ++r)
        for (int col = 0; col < g.nCols; ++col) PaintCell(c, g, col, r, ulMode);
    return MOX_OK;
}
