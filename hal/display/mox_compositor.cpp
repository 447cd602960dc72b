// The compositor's fast path. Each output row is carried through every step while it is
// in cache: clear, YUV passes, colour adjustment and conversion through tables, RGB
// layer, cursor, gamma. Only when the OSD or SPU is on (their streams run across rows)
// are the YUV steps done for the whole frame first.
#include "mox_compositor.h"

#include <utility>

#include "mox_colourMath.h"
#include "mox_compositor_internal.h"
#include "mox_viewer.h"

uint8_t g_ucByteWriteOnPlane[MOX_MAX_OUTPUT_PIXELS];

namespace {
bool s_bReference = false;

// Conversion tables. A luma entry is the luma term of the adjusted Y plus a bias that
// keeps every (term sum >> 8) a valid index of the clamp table.
constexpr int kClampBias = 320;
struct ColourTables {
    bool bLumaValid, bChromaValid;
    int8_t scBrightness;
    uint8_t ucContrast;
    int8_t scHue[16];
    int32_t nLuma[256];
    uint16_t usChroma[65536];  // U | V << 8 -> adjusted Cb | Cr << 8
    int32_t nRed[256], nGreenU[256], nGreenV[256], nBlue[256];
    uint8_t ucClamp[1024];
};
ColourTables s_T;
bool s_bFixedTablesBuilt = false;
uint8_t s_ucBlackRow[720 * 3];

void CurrentHue(const MOX_DisplayState& s, int8_t scHue[16]) {
    std::memcpy(scHue, s.sMLC_HUECb_A, 4);
    std::memcpy(scHue + 4, s.sMLC_HUECb_B, 4);
    std::memcpy(scHue + 8, s.sMLC_HUECr_A, 4);
    std::memcpy(scHue + 12, s.sMLC_HUECr_B, 4);
}

// Rebuilds only what the adjustment settings changed.
void UpdateTables(const MOX_DisplayState& s) {
    if (!s_bFixedTablesBuilt) {
        s_bFixedTablesBuilt = true;
        for (int i = 0; i < 720; ++i) {
            s_ucBlackRow[i * 3] = 16;
            s_ucBlackRow[i * 3 + 1] = 128;
            s_ucBlackRow[i * 3 + 2] = 128;
        }
        for (int i = 0; i < 1024; ++i) s_T.ucClamp[i] = uint8_t(MOX_Clamp255(i - kClampBias));
        for (int i = 0; i < 256; ++i) {
            s_T.nRed[i] = MOX_RedTerm(i);
            s_T.nGreenU[i] = MOX_GreenTermU(i);
            s_T.nGreenV[i] = MOX_GreenTermV(i);
            s_T.nBlue[i] = MOX_BlueTerm(i);
        }
    }
    if (!s_T.bLumaValid || s_T.scBrightness != s.scYUVBrightness ||
        s_T.ucContrast != s.ucYUVContrast) {
        for (int y = 0; y < 256; ++y)
            s_T.nLuma[y] = MOX_LumaTerm(MOX_AdjustLuma(s, y)) + kClampBias * 256;
        s_T.scBrightness = s.scYUVBrightness;
        s_T.ucContrast = s.ucYUVContrast;
        s_T.bLumaValid = true;
    }
    int8_t scHue[16];
    CurrentHue(s, scHue);
    if (!s_T.bChromaValid || std::memcmp(scHue, s_T.scHue, 16) != 0) {
        for (int u = 0; u < 256; ++u)
            for (int v = 0; v < 256; ++v) {
                int cb, cr;
                MOX_AdjustChroma(s, u, v, &cb, &cr);
                s_T.usChroma[u | v << 8] = uint16_t(cb | cr << 8);
            }
        std::memcpy(s_T.scHue, scHue, 16);
        s_T.bChromaValid = true;
    }
}

// Pixels [i, n) of one pass on one row. Checked: the source runs out of video memory
// somewhere on this row, so every word is tested and pixels without one are not drawn.
template <bool kChecked>
void DrawPassPixels(const uint8_t* pMem, uint8_t* pOut, uint8_t* pFlags, const MOX_YUVPass& p,
                    int64_t llLine, int i) {
    const int64_t llWordStep = p.bMirror ? -4 : 4;
    const uint32_t ulLuma0 = p.bMirror ? 2 : 0, ulStep = p.ulHStep;
    uint8_t* o = pOut + i * 3;
    for (uint32_t acc = uint32_t(i) * ulStep; i < p.nCount; ++i, o += 3, acc += ulStep) {
        const uint32_t ulPos = acc >> 10;
        const int64_t llWord = llLine + int64_t(ulPos >> 1) * llWordStep;
        if (kChecked && !MOX_InMem(uint64_t(llWord), 4)) continue;
        const uint8_t* w = pMem + llWord;
        o[0] = w[ulLuma0 ^ (ulPos & 1) << 1];
        o[1] = w[1];
        o[2] = w[3];
        if (kChecked) pFlags[i] = 1;
    }
}

// Whole source words for the unmirrored steps 1024 and 512 (one or two output pixels per
// source pixel); returns how many output pixels were drawn.
int DrawPassWords(const uint8_t* w, uint8_t* o, const MOX_YUVPass& p) {
    int i = 0;
    if (p.bMirror) return 0;
    if (p.ulHStep == 1024) {
        for (; i + 2 <= p.nCount; i += 2, w += 4, o += 6) {
            const uint8_t y0 = w[0], u = w[1], y1 = w[2], v = w[3];
            o[0] = y0, o[1] = u, o[2] = v, o[3] = y1, o[4] = u, o[5] = v;
        }
    } else if (p.ulHStep == 512) {
        for (; i + 4 <= p.nCount; i += 4, w += 4, o += 12) {
            const uint8_t y0 = w[0], u = w[1], y1 = w[2], v = w[3];
            o[0] = y0, o[1] = u, o[2] = v, o[3] = y0, o[4] = u, o[5] = v;
            o[6] = y1, o[7] = u, o[8] = v, o[9] = y1, o[10] = u, o[11] = v;
        }
    }
    return i;
}

void DrawPassRow(const MOX_ComposeTarget& t, const MOX_YUVPass& p, int y) {
    const int64_t llLine = MOX_YUVSourceLine(t, p, y);
    uint8_t* pOut = t.pOut + (size_t(y) * t.nW + p.nX0) * 3;
    uint8_t* pFlags = t.pFlags + size_t(y) * t.nW + p.nX0;
    // Words are read in one direction, so the first and the last decide for the row.
    const uint32_t ulLastPos = uint32_t(p.nCount - 1) * p.ulHStep >> 10;
    const int64_t llLast = llLine + int64_t(ulLastPos >> 1) * (p.bMirror ? -4 : 4);
    if (MOX_InMem(uint64_t(llLine), 4) && MOX_InMem(uint64_t(llLast), 4)) {
        const int i = DrawPassWords(t.pMem + llLine, pOut, p);
        DrawPassPixels<false>(t.pMem, pOut, pFlags, p, llLine, i);
        std::memset(pFlags, 1, size_t(p.nCount));
    } else {
        DrawPassPixels<true>(t.pMem, pOut, pFlags, p, llLine, 0);
    }
}

void YUVRow(const MOX_ComposeTarget& t, const MOX_YUVPass* pPass, int nPasses, int y) {
    std::memcpy(t.pOut + size_t(y) * t.nW * 3, s_ucBlackRow, size_t(t.nW) * 3);
    std::memset(t.pFlags + size_t(y) * t.nW, 0, size_t(t.nW));
    for (int i = 0; i < nPasses; ++i)
        if (y >= pPass[i].nY0 && y < pPass[i].nY1) DrawPassRow(t, pPass[i], y);
}

// Converts pixels in place (Y, U, V to B, G, R). Neighbouring pixels often repeat (the
// YUV layer is scaled up on TV) and mostly share their chroma, so a repeated pixel is
// copied and the chroma terms are looked up only when the chroma changes.
struct Converter {
    uint32_t ulLastYUV = ~0u, ulLastBGR = 0;
    uint32_t ulLastUV = ~0u;
    int32_t oR = 0, oG = 0, oB = 0;

    void operator()(uint8_t* p) {
        const uint32_t yuv = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        if (yuv != ulLastYUV) {
            ulLastYUV = yuv;
            const uint32_t uv = yuv >> 8;
            if (uv != ulLastUV) {
                ulLastUV = uv;
                const uint32_t c = s_T.usChroma[uv];
                oB = s_T.nBlue[c & 0xFF];
                oG = s_T.nGreenU[c & 0xFF] + s_T.nGreenV[c >> 8];
                oR = s_T.nRed[c >> 8];
            }
            const int32_t l = s_T.nLuma[yuv & 0xFF];
            ulLastBGR = uint32_t(s_T.ucClamp[(l + oB) >> 8]) |
                        uint32_t(s_T.ucClamp[(l + oG) >> 8]) << 8 |
                        uint32_t(s_T.ucClamp[(l + oR) >> 8]) << 16;
        }
        p[0] = uint8_t(ulLastBGR);
        p[1] = uint8_t(ulLastBGR >> 8);
        p[2] = uint8_t(ulLastBGR >> 16);
    }
};

// RGB layer settings fixed for the frame, and the layer's colours along the current row.
// An output row shows nColumns distinct logical pixels: column x shows the usCol[x]-th.
struct RGBFrame {
    bool bActive;
    int nSX, nSY;
    uint32_t ulKey;
    int nColumns;
    uint16_t usCol[720];
    uint32_t ulColumnSX[720];  // logical column of each distinct pixel
    int64_t llLineSY;          // logical row held in ulLine, -1 for none
    bool bLineComplete;        // every pixel of ulLine lies in video memory
    uint32_t ulLine[720];      // B << 16 | G << 8 | R of each distinct pixel
    uint8_t ucLineHas[720];    // the pixel lies in video memory
};
RGBFrame s_rgb;

void SetUpRGB(const MOX_ComposeTarget& t) {
    s_rgb.nSX = t.s.nScreenSizeX;
    s_rgb.nSY = t.s.nScreenSizeY;
    bool bAnyRegion = t.s.RGBLayerRegion[4].bEnable && t.s.RGBLayerRegion[4].bShow;
    for (int i = 0; i < 4; ++i) bAnyRegion |= t.s.RGBLayerRegion[i].bEnable != 0;
    s_rgb.bActive = bAnyRegion && s_rgb.nSX > 0 && s_rgb.nSY > 0;
    s_rgb.ulKey = MOX_RGBKey(t.s);
    s_rgb.llLineSY = -1;
    s_rgb.nColumns = 0;
    for (int x = 0; x < t.nW; ++x) {
        const uint32_t sx = uint32_t(int64_t(x) * s_rgb.nSX / t.nW);
        if (!s_rgb.nColumns || s_rgb.ulColumnSX[s_rgb.nColumns - 1] != sx)
            s_rgb.ulColumnSX[s_rgb.nColumns++] = sx;
        s_rgb.usCol[x] = uint16_t(s_rgb.nColumns - 1);
    }
}

// Reads the logical row feeding output row y into ulLine, once per logical row.
void LoadRGBLine(const MOX_ComposeTarget& t, int y) {
    const int64_t sy = int64_t(y) * s_rgb.nSY / t.nH;
    if (sy == s_rgb.llLineSY) return;
    s_rgb.llLineSY = sy;
    const uint64_t ullRowIndex = uint64_t(sy) * uint64_t(s_rgb.nSX);
    const int n = s_rgb.nColumns;
    uint32_t c;
    s_rgb.bLineComplete =
        MOX_RGBSourcePixel(t.s, t.pMem, ullRowIndex + s_rgb.ulColumnSX[n - 1], &c);
    if (s_rgb.bLineComplete && t.s.nColorBitDepth == 16) {
        // RGB565 with the whole row in video memory: no test per pixel.
        const uint8_t* pRow = t.pMem + t.s.ulRGBVideoMemOffset + ullRowIndex * 2;
        for (int k = 0; k < n; ++k) {
            const uint8_t* q = pRow + s_rgb.ulColumnSX[k] * 2;
            s_rgb.ulLine[k] = MOX_Widen565(q[0] | uint32_t(q[1]) << 8);
        }
        return;
    }
    for (int k = 0; k < n; ++k)
        s_rgb.ucLineHas[k] =
            MOX_RGBSourcePixel(t.s, t.pMem, ullRowIndex + s_rgb.ulColumnSX[k], &s_rgb.ulLine[k]);
}

// Columns [a, b) of one row under one rule, converting each pixel the RGB layer does not
// replace outright. kComplete: every column has a source pixel.
template <bool kKeyed, bool kComplete>
void RGBSegment(uint8_t* pRow, uint8_t* pFlags, int a, int b, int nAlpha) {
    Converter conv;
    const uint32_t ulKey = s_rgb.ulKey;
    if (kKeyed && kComplete && nAlpha == 15) {
        // The show's case: a keyed pixel shows the picture below, any other replaces it.
        for (int x = a; x < b; ++x) {
            uint8_t* p = pRow + x * 3;
            const uint32_t c = s_rgb.ulLine[s_rgb.usCol[x]];
            if (c == ulKey && pFlags[x]) {
                conv(p);
                continue;
            }
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
            pFlags[x] = 1;
        }
        return;
    }
    for (int x = a; x < b; ++x) {
        uint8_t* p = pRow + x * 3;
        const int k = s_rgb.usCol[x];
        if (!kComplete && !s_rgb.ucLineHas[k]) {
            conv(p);
            continue;
        }
        const uint32_t c = s_rgb.ulLine[k];
        const int nA = kKeyed && c == ulKey ? 0 : nAlpha;
        if (pFlags[x] && nA != 15) conv(p);
        MOX_DrawRGBPixel(p, pFlags + x, c, nA);
    }
}

void ConvertRange(uint8_t* pRow, int a, int b) {
    Converter conv;
    for (int x = a; x < b; ++x) conv(pRow + x * 3);
}

// Conversion and RGB layer of row y.
void ConvertAndRGBRow(const MOX_ComposeTarget& t, int y) {
    uint8_t* pRow = t.pOut + size_t(y) * t.nW * 3;
    uint8_t* pFlags = t.pFlags + size_t(y) * t.nW;
    if (!s_rgb.bActive) {
        ConvertRange(pRow, 0, t.nW);
        return;
    }
    // Column bounds where the region rule can change on this row.
    int aBound[10] = {0, t.nW};
    int nBounds = 2;
    const int nScale = t.bTV ? 2 : 1;
    for (int i = 0; i < 4; ++i) {
        const MOX_RGBRegion& r = t.s.RGBLayerRegion[i];
        if (!r.bEnable || y < r.usStartY * nScale || y > r.usEndY * nScale) continue;
        if (r.usStartX < t.nW) aBound[nBounds++] = r.usStartX;
        if (r.usEndX + 1 < t.nW) aBound[nBounds++] = r.usEndX + 1;
    }
    for (int i = 1; i < nBounds; ++i)  // insertion sort of at most 10 bounds
        for (int j = i; j > 0 && aBound[j - 1] > aBound[j]; --j) std::swap(aBound[j - 1], aBound[j]);

    LoadRGBLine(t, y);
    for (int s = 0; s + 1 < nBounds; ++s) {
        const int a = aBound[s], b = aBound[s + 1];
        if (a == b) continue;
        const MOX_RGBRule rule = MOX_RGBRuleAt(t, a, y);
        if (!rule.bShown)
            ConvertRange(pRow, a, b);
        else if (rule.bKeyed)
            (s_rgb.bLineComplete ? RGBSegment<true, true> : RGBSegment<true, false>)(
                pRow, pFlags, a, b, rule.nAlpha);
        else
            (s_rgb.bLineComplete ? RGBSegment<false, true> : RGBSegment<false, false>)(
                pRow, pFlags, a, b, rule.nAlpha);
    }
}

uint8_t s_ucGamma[3][256];  // per output byte: blue, green, red

void GammaRow(const MOX_ComposeTarget& t, int y) {
    uint8_t* p = t.pOut + size_t(y) * t.nW * 3;
    const uint8_t* f = t.pFlags + size_t(y) * t.nW;
    for (int x = 0; x < t.nW; ++x, p += 3) {
        if (!f[x]) continue;
        p[0] = s_ucGamma[0][p[0]];
        p[1] = s_ucGamma[1][p[1]];
        p[2] = s_ucGamma[2][p[2]];
    }
}

// Conversion and every RGB-space step of one row.
void RGBStageRow(const MOX_ComposeTarget& t, int y) {
    ConvertAndRGBRow(t, y);
    MOX_LowLevelAPI_SoftRender_Cursor_Layer(t, y);
    if (t.s.bEnableGamma) GammaRow(t, y);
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
                              MOX_IsTVMode(s.ulDisplayMode)};
    if (s_bReference) {
        MOX_ComposeReference(t);
        return MOX_OK;
    }
    UpdateTables(s);
    SetUpRGB(t);
    if (t.s.bEnableGamma)
        for (int i = 0; i < 256; ++i) {
            s_ucGamma[0][i] = uint8_t(t.s.ulGammaTable[i] >> 16);
            s_ucGamma[1][i] = uint8_t(t.s.ulGammaTable[i] >> 8);
            s_ucGamma[2][i] = uint8_t(t.s.ulGammaTable[i]);
        }
    MOX_YUVPass aPass[4];
    const int nPasses = MOX_YUVPasses(t, aPass);
    if (t.s.bOSDLayerEnable || t.s.bSPULayerEnable) {
        for (int y = 0; y < h; ++y) YUVRow(t, aPass, nPasses, y);
        MOX_ComposeOSDAndSPU(t);
        for (int y = 0; y < h; ++y) RGBStageRow(t, y);
    } else {
        for (int y = 0; y < h; ++y) {
            YUVRow(t, aPass, nPasses, y);
            RGBStageRow(t, y);
        }
    }
    return MOX_OK;
}
}  // namespace
