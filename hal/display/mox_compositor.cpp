// The compositor's fast path. Each output row is composed whole in a row of 4-byte
// pixels while it is in cache: the YUV passes convert their source pixels straight to
// RGB (once per source pixel, also where a pass shows each twice), the RGB layer goes
// over that row span by span, then the cursor and gamma, and only then is the row
// packed into the picture, so each output pixel is written once. The conversions run in
// the row kernels of mox_yuvConvert. Only when the OSD or SPU is on (they blend in YUV
// and their streams run across rows) are the YUV passes done for the whole frame first
// and converted afterwards.
#include "mox_compositor.h"

#include <algorithm>
#include <utility>

#include "mox_compositor_internal.h"
#include "mox_viewer.h"
#include "mox_yuvConvert.h"

uint8_t g_ucByteWriteOnPlane[MOX_MAX_OUTPUT_PIXELS];

namespace {
bool s_bReference = false;

constexpr uint32_t kBlackYUVX = 16 | 128 << 8 | 128 << 16;
const MOX_YUVConverter* s_pConv;
uint32_t s_ulBlack;         // the background as the row holds it
uint32_t s_ulRow[720];      // the row being composed: BGRX, or YUVX before conversion
uint32_t s_ulGather[720];   // YUVX pixels of one pass walk
uint8_t s_ucGathered[720];  // ... and whether each lies in video memory

MOX_YUVAdjust AdjustOf(const MOX_DisplayState& s) {
    MOX_YUVAdjust a;
    a.scBrightness = s.scYUVBrightness;
    a.ucContrast = s.ucYUVContrast;
    std::memcpy(a.scCbA, s.sMLC_HUECb_A, 4);
    std::memcpy(a.scCbB, s.sMLC_HUECb_B, 4);
    std::memcpy(a.scCrA, s.sMLC_HUECr_A, 4);
    std::memcpy(a.scCrB, s.sMLC_HUECr_B, 4);
    return a;
}

// Pixels [i, nCount) of one pass on one row as YUVX into s_ulGather. Checked: the source
// runs out of video memory somewhere on this row, so every word is tested and
// s_ucGathered says which pixels have one.
template <bool kChecked>
void GatherPassPixels(const uint8_t* pMem, const MOX_YUVPass& p, int64_t llLine, int i) {
    const int64_t llWordStep = p.bMirror ? -4 : 4;
    const uint32_t ulLuma0 = p.bMirror ? 2 : 0, ulStep = p.ulHStep;
    for (uint32_t acc = uint32_t(i) * ulStep; i < p.nCount; ++i, acc += ulStep) {
        const uint32_t ulPos = acc >> 10;
        const int64_t llWord = llLine + int64_t(ulPos >> 1) * llWordStep;
        if (kChecked) {
            s_ucGathered[i] = MOX_InMem(uint64_t(llWord), 4);
            if (!s_ucGathered[i]) continue;
        }
        const uint8_t* w = pMem + llWord;
        s_ulGather[i] = uint32_t(w[ulLuma0 ^ (ulPos & 1) << 1]) | uint32_t(w[1]) << 8 |
                        uint32_t(w[3]) << 16;
    }
}

// Byte offset of the source line the pass reads on row y; true when every word it reads
// there lies in video memory (words are read in one direction, so the first and the
// last decide).
bool PassLine(const MOX_ComposeTarget& t, const MOX_YUVPass& p, int y, int64_t* pllLine) {
    const int64_t llLine = MOX_YUVSourceLine(t, p, y);
    const uint32_t ulLastPos = uint32_t(p.nCount - 1) * p.ulHStep >> 10;
    const int64_t llLast = llLine + int64_t(ulLastPos >> 1) * (p.bMirror ? -4 : 4);
    *pllLine = llLine;
    return MOX_InMem(uint64_t(llLine), 4) && MOX_InMem(uint64_t(llLast), 4);
}

// One pass on output row y into s_ulRow, converted or (bConvert false) as YUVX.
void DrawPassRow(const MOX_ComposeTarget& t, const MOX_YUVPass& p, int y, bool bConvert) {
    uint32_t* pRow = s_ulRow + p.nX0;
    uint8_t* pFlags = t.pFlags + size_t(y) * t.nW + p.nX0;
    int64_t llLine;
    if (!PassLine(t, p, y, &llLine)) {
        GatherPassPixels<true>(t.pMem, p, llLine, 0);
        if (bConvert) MOX_ConvertYUVX(*s_pConv, s_ulGather, p.nCount, s_ulGather);
        for (int i = 0; i < p.nCount; ++i)
            if (s_ucGathered[i]) pRow[i] = s_ulGather[i], pFlags[i] = 1;
        return;
    }
    int i = 0;
    // Unmirrored steps 1024 and 512 (each source pixel once or twice): whole words.
    if (bConvert && !p.bMirror && (p.ulHStep == 1024 || p.ulHStep == 512)) {
        const int nRepeat = p.ulHStep == 1024 ? 1 : 2;
        const int nWords = p.nCount / (2 * nRepeat);
        MOX_ConvertYUY2(*s_pConv, t.pMem + llLine, nWords, pRow, nRepeat);
        i = nWords * 2 * nRepeat;
    }
    GatherPassPixels<false>(t.pMem, p, llLine, i);
    if (bConvert)
        MOX_ConvertYUVX(*s_pConv, s_ulGather + i, p.nCount - i, pRow + i);
    else
        std::copy(s_ulGather + i, s_ulGather + p.nCount, pRow + i);
    std::memset(pFlags, 1, size_t(p.nCount));
}

// Clear and the YUV passes of row y into s_ulRow.
void YUVRow(const MOX_ComposeTarget& t, const MOX_YUVPass* pPass, int nPasses, int y,
            bool bConvert) {
    // A pass that draws the whole row leaves nothing of the background (the show's case).
    bool bCovered = false;
    for (int i = 0; i < nPasses && !bCovered; ++i) {
        int64_t llLine;
        const MOX_YUVPass& p = pPass[i];
        bCovered = y >= p.nY0 && y < p.nY1 && p.nX0 == 0 && p.nCount == t.nW &&
                   PassLine(t, p, y, &llLine);
    }
    if (!bCovered) std::fill(s_ulRow, s_ulRow + t.nW, bConvert ? s_ulBlack : kBlackYUVX);
    std::memset(t.pFlags + size_t(y) * t.nW, 0, size_t(t.nW));
    for (int i = 0; i < nPasses; ++i)
        if (y >= pPass[i].nY0 && y < pPass[i].nY1) DrawPassRow(t, pPass[i], y, bConvert);
}

// A colour of the RGB layer's form (B << 16 | G << 8 | R) as the row holds it.
inline uint32_t RowForm(uint32_t c) {
    return (c >> 16 & 0xFF) | (c & 0xFF00) | (c & 0xFF) << 16;
}

// RGB layer settings fixed for the frame, and the layer's colours along the current row.
// An output row shows nColumns distinct logical pixels: column x shows the usCol[x]-th.
struct RGBFrame {
    bool bActive;
    int nSX, nSY;
    uint32_t ulKey;   // in the row's form
    int nRepeat;      // 1 or 2 when output column x shows logical column x / nRepeat, else 0
    int nColumns;
    uint16_t usCol[720];
    uint32_t ulColumnSX[720];  // logical column of each distinct pixel
    int64_t llLineSY;          // logical row held in ulLine, -1 for none
    bool bLineComplete;        // every pixel of ulLine lies in video memory
    uint32_t ulLine[720];      // the row's form of each distinct pixel
    uint8_t ucLineHas[720];    // the pixel lies in video memory
    bool bOutBuilt;            // ulOut holds ulLine's colours
    uint32_t ulOut[720];       // complete lines: the colour at each output column
};
RGBFrame s_rgb;

void SetUpRGB(const MOX_ComposeTarget& t) {
    s_rgb.nSX = t.s.nScreenSizeX;
    s_rgb.nSY = t.s.nScreenSizeY;
    bool bAnyRegion = t.s.RGBLayerRegion[4].bEnable && t.s.RGBLayerRegion[4].bShow;
    for (int i = 0; i < 4; ++i) bAnyRegion |= t.s.RGBLayerRegion[i].bEnable != 0;
    s_rgb.bActive = bAnyRegion && s_rgb.nSX > 0 && s_rgb.nSY > 0;
    s_rgb.ulKey = RowForm(MOX_RGBKey(t.s));
    s_rgb.nRepeat = s_rgb.nSX == t.nW ? 1 : int64_t(s_rgb.nSX) * 2 == t.nW ? 2 : 0;
    s_rgb.llLineSY = -1;
    s_rgb.nColumns = 0;
    for (int x = 0; x < t.nW; ++x) {
        const uint32_t sx = uint32_t(int64_t(x) * s_rgb.nSX / t.nW);
        if (!s_rgb.nColumns || s_rgb.ulColumnSX[s_rgb.nColumns - 1] != sx)
            s_rgb.ulColumnSX[s_rgb.nColumns++] = sx;
        s_rgb.usCol[x] = uint16_t(s_rgb.nColumns - 1);
    }
}

// Reads the logical row feeding output row y, once per logical row.
void LoadRGBLine(const MOX_ComposeTarget& t, int y) {
    const int64_t sy = int64_t(y) * s_rgb.nSY / t.nH;
    if (sy == s_rgb.llLineSY) return;
    s_rgb.llLineSY = sy;
    s_rgb.bOutBuilt = false;
    const uint64_t ullRowIndex = uint64_t(sy) * uint64_t(s_rgb.nSX);
    const int n = s_rgb.nColumns;
    uint32_t c;
    s_rgb.bLineComplete =
        MOX_RGBSourcePixel(t.s, t.pMem, ullRowIndex + s_rgb.ulColumnSX[n - 1], &c);
    if (s_rgb.bLineComplete && t.s.nColorBitDepth == 16 && s_rgb.nRepeat) {
        // RGB565 showing every logical pixel, with the whole row in video memory.
        MOX_Widen565Row(t.pMem + t.s.ulRGBVideoMemOffset + ullRowIndex * 2, n, s_rgb.ulLine);
        return;
    }
    for (int k = 0; k < n; ++k) {
        s_rgb.ucLineHas[k] =
            MOX_RGBSourcePixel(t.s, t.pMem, ullRowIndex + s_rgb.ulColumnSX[k], &s_rgb.ulLine[k]);
        s_rgb.ulLine[k] = RowForm(s_rgb.ulLine[k]);
    }
}

// The colour at each output column of a complete line.
const uint32_t* RGBOut(const MOX_ComposeTarget& t) {
    if (s_rgb.nRepeat == 1) return s_rgb.ulLine;
    if (!s_rgb.bOutBuilt) {
        for (int x = 0; x < t.nW; ++x) s_rgb.ulOut[x] = s_rgb.ulLine[s_rgb.usCol[x]];
        s_rgb.bOutBuilt = true;
    }
    return s_rgb.ulOut;
}

// (old x (15 - a) + new x a) / 15 on each of the three components.
inline uint32_t BlendPixel(uint32_t ulOld, uint32_t c, int a) {
    uint32_t r = 0;
    for (int s = 0; s < 24; s += 8)
        r |= uint32_t(MOX_Blend15(int(ulOld >> s & 0xFF), int(c >> s & 0xFF), a)) << s;
    return r;
}

// Columns [a, b) of the row under a rule with blending or missing pixels, pixel by pixel.
void RGBSegment(uint8_t* pFlags, int a, int b, bool bKeyed, int nAlpha) {
    for (int x = a; x < b; ++x) {
        const int k = s_rgb.usCol[x];
        if (!s_rgb.bLineComplete && !s_rgb.ucLineHas[k]) continue;
        const uint32_t c = s_rgb.ulLine[k];
        const int nA = bKeyed && c == s_rgb.ulKey ? 0 : nAlpha;
        if (!pFlags[x] || nA == 15) {
            s_ulRow[x] = c;
            pFlags[x] = 1;
        } else if (nA) {
            s_ulRow[x] = BlendPixel(s_ulRow[x], c, nA);
        }
    }
}

// Column bounds on row y where the region rule can change, sorted, 0 and W among them;
// returns their count.
int RuleBounds(const MOX_ComposeTarget& t, int y, int aBound[10]) {
    aBound[0] = 0;
    aBound[1] = t.nW;
    int nBounds = 2;
    const int nScale = t.bTV ? 2 : 1;
    for (int i = 0; i < 4; ++i) {
        const MOX_RGBRegion& r = t.s.RGBLayerRegion[i];
        if (!r.bEnable || y < r.usStartY * nScale || y > r.usEndY * nScale) continue;
        if (r.usStartX < t.nW) aBound[nBounds++] = r.usStartX;
        if (r.usEndX + 1 < t.nW) aBound[nBounds++] = r.usEndX + 1;
    }
    // Insertion sort of the at most 8 region bounds after 0 and W.
    for (int i = 2; i < nBounds; ++i)
        for (int j = i; j > 0 && aBound[j - 1] > aBound[j]; --j) std::swap(aBound[j - 1], aBound[j]);
    return nBounds;
}

// The RGB layer over row y of s_ulRow.
void RGBRow(const MOX_ComposeTarget& t, int y) {
    if (!s_rgb.bActive) return;
    uint8_t* pFlags = t.pFlags + size_t(y) * t.nW;
    int aBound[10];
    const int nBounds = RuleBounds(t, y, aBound);
    LoadRGBLine(t, y);
    for (int s = 0; s + 1 < nBounds; ++s) {
        const int a = aBound[s], b = aBound[s + 1];
        if (a == b) continue;
        const MOX_RGBRule rule = MOX_RGBRuleAt(t, a, y);
        if (!rule.bShown) continue;
        if (s_rgb.bLineComplete && rule.nAlpha == 15 && rule.bKeyed) {
            MOX_KeyOver(s_ulRow + a, pFlags + a, RGBOut(t) + a, b - a, s_rgb.ulKey);
        } else if (s_rgb.bLineComplete && rule.nAlpha == 15) {
            std::copy(RGBOut(t) + a, RGBOut(t) + b, s_ulRow + a);
            std::memset(pFlags + a, 1, size_t(b - a));
        } else {
            RGBSegment(pFlags, a, b, rule.bKeyed, rule.nAlpha);
        }
    }
}

// The show's rows in one step: one unmirrored pass drawing the whole row at step 1024 or
// 512 under the RGB layer, scaled as much, keyed at full opacity with one rule for the
// row and a complete line. Source and layer pixels are keyed once each, before doubling;
// the source is converted only where the key lets it show. False for any other row,
// which then takes the YUV passes and the RGB layer in turn.
bool KeyedRow(const MOX_ComposeTarget& t, const MOX_YUVPass* pPass, int nPasses, int y) {
    if (!s_rgb.bActive) return false;
    const MOX_YUVPass* p = nullptr;
    for (int i = 0; i < nPasses; ++i) {
        if (y < pPass[i].nY0 || y >= pPass[i].nY1) continue;
        if (p) return false;
        p = &pPass[i];
    }
    if (!p || p->bMirror || p->nX0 != 0 || p->nCount != t.nW ||
        (p->ulHStep != 1024 && p->ulHStep != 512))
        return false;
    const int nRepeat = p->ulHStep == 1024 ? 1 : 2;
    if (s_rgb.nRepeat != nRepeat) return false;
    int aBound[10];
    int64_t llLine;
    if (t.nW % (2 * nRepeat) || RuleBounds(t, y, aBound) != 2 || !PassLine(t, *p, y, &llLine))
        return false;
    const MOX_RGBRule rule = MOX_RGBRuleAt(t, 0, y);
    if (!rule.bShown || !rule.bKeyed || rule.nAlpha != 15) return false;
    LoadRGBLine(t, y);
    if (!s_rgb.bLineComplete) return false;
    // The pass draws every pixel and the layer then leaves none undrawn.
    std::memset(t.pFlags + size_t(y) * t.nW, 1, size_t(t.nW));
    MOX_ConvertYUY2Keyed(*s_pConv, t.pMem + llLine, t.nW / (2 * nRepeat), nRepeat, s_rgb.ulLine,
                         s_rgb.ulKey, s_ulRow);
    return true;
}

// The cursor's two colours blended over each possible component value, per code
// (0 background, 1 foreground) and component (blue, green, red), for the colours they
// were built for.
struct CursorTables {
    bool bBuilt;
    uint32_t aulColour[2];
    uint8_t uc[2][3][256];
};
CursorTables s_cursor;

void SetUpCursor(const MOX_CursorLayer& c) {
    const uint32_t aulColour[2] = {c.ulBackColor, c.ulForeColor};
    if (!c.bEnable ||
        (s_cursor.bBuilt && std::equal(aulColour, aulColour + 2, s_cursor.aulColour)))
        return;
    for (int nCode = 0; nCode < 2; ++nCode) {
        // Alpha nibble a weighs 16a out of 240.
        const uint32_t c = aulColour[nCode];
        const int A = int(c >> 28) * 16;
        const int anComponent[3] = {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
        for (int k = 0; k < 3; ++k)
            for (int v = 0; v < 256; ++v)
                s_cursor.uc[nCode][k][v] = uint8_t((v * (240 - A) + anComponent[k] * A) / 240);
        s_cursor.aulColour[nCode] = c;
    }
    s_cursor.bBuilt = true;
}

void CursorRow(const MOX_ComposeTarget& t, int y) {
    MOX_CursorLine line;
    if (!MOX_CursorLineAt(t, y, &line)) return;
    uint8_t* pFlags = t.pFlags + size_t(y) * t.nW;
    std::memset(pFlags + line.nX0, 1, size_t(line.nX1 - line.nX0));
    for (int x = line.nX0; x < line.nX1; ++x) {
        const int col = x - line.nX0;
        const int nCode = line.pBits[col >> 2] >> ((col & 3) * 2) & 3;
        const uint32_t p = s_ulRow[x];
        if (nCode == 3) {
            s_ulRow[x] = p ^ 0xFFFFFF;
        } else if (nCode < 2) {
            const uint8_t(&uc)[3][256] = s_cursor.uc[nCode];
            s_ulRow[x] = uint32_t(uc[0][p & 0xFF]) | uint32_t(uc[1][p >> 8 & 0xFF]) << 8 |
                         uint32_t(uc[2][p >> 16 & 0xFF]) << 16;
        }
    }
}

uint8_t s_ucGamma[3][256];  // per component: blue, green, red

void GammaRow(const MOX_ComposeTarget& t, int y) {
    const uint8_t* f = t.pFlags + size_t(y) * t.nW;
    for (int x = 0; x < t.nW; ++x) {
        if (!f[x]) continue;
        const uint32_t p = s_ulRow[x];
        s_ulRow[x] = uint32_t(s_ucGamma[0][p & 0xFF]) | uint32_t(s_ucGamma[1][p >> 8 & 0xFF]) << 8 |
                     uint32_t(s_ucGamma[2][p >> 16 & 0xFF]) << 16;
    }
}

// The cursor and gamma over the composed row y, then the row into the picture.
void FinishRow(const MOX_ComposeTarget& t, int y) {
    CursorRow(t, y);
    if (t.s.bEnableGamma) GammaRow(t, y);
    MOX_PackPixels24(s_ulRow, t.nW, t.pOut + size_t(y) * t.nW * 3);
}
}  // namespace

void MOX_ComposeUseReference(int bReference) { s_bReference = bReference != 0; }

namespace {
int ComposeRecords(const MOX_DisplayState& s, const uint8_t* pVideoMem, uint8_t* pOut,
                   int nWidth, int nHeight);

// The enable flag of each layer a viewer can hide, in the order of the mask's bits.
uint32_t* LayerSwitch(MOX_DisplayState& s, int nBit) {
    switch (nBit) {
        case 0: case 1: return &s.YUVPlane[nBit].bEnable;
        case 2: case 3: case 4: case 5: case 6: return &s.RGBLayerRegion[nBit - 2].bEnable;
        case 7: return reinterpret_cast<uint32_t*>(&s.bOSDLayerEnable);
        case 8: return reinterpret_cast<uint32_t*>(&s.bSPULayerEnable);
        default: return &s.cursorLayer.bEnable;
    }
}
}  // namespace

// Hidden layers are composed from a copy of the state with them switched off: the
// caller's state is never written.
int MOX_ComposeFrame(const MOX_DisplayState& state, const uint8_t* pVideoMem, uint8_t* pOut,
                     int nWidth, int nHeight) {
    const uint32_t ulHidden = MOX_Viewer_HiddenLayers();
    if (!ulHidden) return ComposeRecords(state, pVideoMem, pOut, nWidth, nHeight);
    MOX_DisplayState shown = state;
    for (int i = 0; i < 10; ++i)
        if (ulHidden & (1u << i)) *LayerSwitch(shown, i) = 0;
    return ComposeRecords(shown, pVideoMem, pOut, nWidth, nHeight);
}

namespace {
int ComposeRecords(const MOX_DisplayState& s, const uint8_t* pVideoMem, uint8_t* pOut,
                   int nWidth, int nHeight) {
    int w, h;
    MOX_DisplayModeOutputSize(s.ulDisplayMode, &w, &h);
    if (!pVideoMem || !pOut || nWidth != w || nHeight != h) return MOX_ERR_FAILED;
    const MOX_ComposeTarget t{s, pVideoMem, pOut, g_ucByteWriteOnPlane, w, h,
                              !MOX_IsLCDMode(s.ulDisplayMode)};
    if (s_bReference) {
        MOX_ComposeReference(t);
        return MOX_OK;
    }
    s_pConv = &MOX_YUVConverterFor(AdjustOf(s));
    MOX_ConvertYUVX(*s_pConv, &kBlackYUVX, 1, &s_ulBlack);
    SetUpRGB(t);
    SetUpCursor(s.cursorLayer);
    if (s.bEnableGamma)
        for (int i = 0; i < 256; ++i) {
            s_ucGamma[0][i] = uint8_t(s.ulGammaTable[i] >> 16);
            s_ucGamma[1][i] = uint8_t(s.ulGammaTable[i] >> 8);
            s_ucGamma[2][i] = uint8_t(s.ulGammaTable[i]);
        }
    MOX_YUVPass aPass[4];
    const int nPasses = MOX_YUVPasses(t, aPass);
    if (s.bOSDLayerEnable || s.bSPULayerEnable) {
        for (int y = 0; y < h; ++y) {
            YUVRow(t, aPass, nPasses, y, false);
            MOX_PackPixels24(s_ulRow, w, pOut + size_t(y) * w * 3);
        }
        MOX_ComposeOSDAndSPU(t);
        for (int y = 0; y < h; ++y) {
            MOX_UnpackPixels24(pOut + size_t(y) * w * 3, w, s_ulRow);
            MOX_ConvertYUVX(*s_pConv, s_ulRow, w, s_ulRow);
            RGBRow(t, y);
            FinishRow(t, y);
        }
    } else {
        for (int y = 0; y < h; ++y) {
            if (!KeyedRow(t, aPass, nPasses, y)) {
                YUVRow(t, aPass, nPasses, y, true);
                RGBRow(t, y);
            }
            FinishRow(t, y);
        }
    }
    return MOX_OK;
}
}  // namespace
