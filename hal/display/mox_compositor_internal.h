// Pieces of the compositor shared by its fast path, its reference path and its OSD and SPU
// renderers. Private to the hal/display/mox_compositor*.cpp files.
#ifndef MOX_COMPOSITOR_INTERNAL_H
#define MOX_COMPOSITOR_INTERNAL_H

#include <cstdint>
#include <cstring>

#include "mox_layerModel.h"
#include "mox_lowLevel.h"

constexpr uint64_t MOX_MEM_END = MOX_VIDEO_MEM_SIZE;

// The frame being composed.
struct MOX_ComposeTarget {
    // The layer records shown.
    const MOX_DisplayState& s;
    const uint8_t* pMem;  // video memory
    uint8_t* pOut;        // W x H x 3 bytes: Y, U, V until converted, then B, G, R
    uint8_t* pFlags;      // W x H written flags
    int nW, nH;
    bool bTV;
};

// True when nBytes bytes at ullOffset lie inside video memory.
inline bool MOX_InMem(uint64_t ullOffset, uint64_t nBytes) {
    return ullOffset <= MOX_MEM_END && nBytes <= MOX_MEM_END - ullOffset;
}
inline uint32_t MOX_ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint32_t MOX_ReadBE32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// (old x (15 - a) + new x a) / 15, the 4-bit alpha blend of the OSD, SPU and RGB layers.
inline uint8_t MOX_Blend15(int nOld, int nNew, int a) {
    return uint8_t((nOld * (15 - a) + nNew * a) / 15);
}

// Draws one YUV pixel of the OSD or SPU with alpha a; over an undrawn pixel it is opaque.
inline void MOX_DrawYUVPixel(const MOX_ComposeTarget& t, int x, int y, int nY, int nU, int nV,
                             int a) {
    const int i = y * t.nW + x;
    uint8_t* p = t.pOut + i * 3;
    if (!t.pFlags[i]) {
        t.pFlags[i] = 1;
        a = 15;
    }
    p[0] = MOX_Blend15(p[0], nY, a);
    p[1] = MOX_Blend15(p[1], nU, a);
    p[2] = MOX_Blend15(p[2], nV, a);
}

// Luma after brightness and contrast: (Y + b - 128) x (c + 8) / 8 + 128, clamped.
inline int MOX_AdjustLuma(const MOX_DisplayState& s, int y) {
    const int n = (y + s.scYUVBrightness - 128) * (s.ucYUVContrast + 8) / 8 + 128;
    return n < 0 ? 0 : n > 255 ? 255 : n;
}

// Chroma after hue and saturation of the quadrant of (Cb, Cr), each clamped.
inline void MOX_AdjustChroma(const MOX_DisplayState& s, int u, int v, int* pnCb, int* pnCr) {
    const int cb = u - 128, cr = v - 128;
    const int q = cr >= 0 ? (cb >= 0 ? 0 : 1) : (cb < 0 ? 2 : 3);
    const int nCb = (s.sMLC_HUECb_A[q] * cb + s.sMLC_HUECb_B[q] * cr) / 64 + 128;
    const int nCr = (s.sMLC_HUECr_A[q] * cb + s.sMLC_HUECr_B[q] * cr) / 64 + 128;
    *pnCb = nCb < 0 ? 0 : nCb > 255 ? 255 : nCb;
    *pnCr = nCr < 0 ? 0 : nCr > 255 ? 255 : nCr;
}

// One YUV sub-plane pass, clipped to the output.
struct MOX_YUVPass {
    int nY0, nY1;     // output lines [nY0, nY1)
    int nFirstLine;   // the sub-plane's first line, where source line 0 is read
    int nX0, nCount;  // first output column and column count
    uint32_t ulHStep, ulVStep;
    int64_t llOffset, llStride;  // source start and line stride in bytes (negative: flipped)
    bool bMirror;
};
// The non-empty passes in drawing order (later ones overwrite earlier ones); their count.
int MOX_YUVPasses(const MOX_ComposeTarget& t, MOX_YUVPass aPass[4]);
// Byte offset of the source line the pass reads for output line y.
int64_t MOX_YUVSourceLine(const MOX_ComposeTarget& t, const MOX_YUVPass& p, int y);

// An RGB565 pixel widened to B << 16 | G << 8 | R (low bits 0).
inline uint32_t MOX_Widen565(uint32_t p) {
    return (p & 0x1F) << 19 | (p & 0x7E0) << 5 | (p & 0xF800) >> 8;
}

// Colour of pixel nIndex of the RGB layer's raster as B << 16 | G << 8 | R (the colour
// key's form); false when the pixel lies outside video memory.
inline bool MOX_RGBSourcePixel(const MOX_DisplayState& s, const uint8_t* pMem, uint64_t ullIndex,
                               uint32_t* pulColour) {
    if (ullIndex >= 2 * MOX_MEM_END) return false;  // past memory at any depth, no overflow
    const uint64_t ullBase = s.ulRGBVideoMemOffset;
    uint32_t c;
    switch (s.nColorBitDepth) {
        case 4:
        case 8: {
            const uint64_t ullAt = ullBase + (s.nColorBitDepth == 4 ? ullIndex / 2 : ullIndex);
            if (!MOX_InMem(ullAt, 1)) return false;
            uint32_t i = pMem[ullAt];
            if (s.nColorBitDepth == 4) i = ullIndex & 1 ? i >> 4 : i & 15;
            const uint32_t rgb = s.ulRGBColorTable[i];  // 0x00RRGGBB
            c = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
            break;
        }
        case 16: {
            const uint64_t ullAt = ullBase + ullIndex * 2;
            if (!MOX_InMem(ullAt, 2)) return false;
            c = MOX_Widen565(pMem[ullAt] | uint32_t(pMem[ullAt + 1]) << 8);
            break;
        }
        default: {
            const uint64_t ullAt = ullBase + ullIndex * 3;
            if (!MOX_InMem(ullAt, 3)) return false;
            c = uint32_t(pMem[ullAt]) << 16 | uint32_t(pMem[ullAt + 1]) << 8 | pMem[ullAt + 2];
            break;
        }
    }
    *pulColour = c;
    return true;
}
// The colour key as compared: 16-bit pixels lose the low bits of each component.
inline uint32_t MOX_RGBKey(const MOX_DisplayState& s) {
    return s.nColorBitDepth == 16 ? s.ulRegionColorKey & 0xF8FCF8 : s.ulRegionColorKey;
}
// How an RGB pixel is drawn: shown or not, keyed, alpha 0..15.
struct MOX_RGBRule {
    bool bShown, bKeyed;
    int nAlpha;
};
// The rule at output pixel (x, y): region 5, then regions 4 to 1 (region 1 decides last).
MOX_RGBRule MOX_RGBRuleAt(const MOX_ComposeTarget& t, int x, int y);
// Writes an RGB-layer colour (B << 16 | G << 8 | R) with alpha a over pixel p (three
// bytes) whose written flag is *pFlag.
inline void MOX_DrawRGBPixel(uint8_t* p, uint8_t* pFlag, uint32_t c, int a) {
    if (!*pFlag || a == 15) {
        p[0] = uint8_t(c >> 16);
        p[1] = uint8_t(c >> 8);
        p[2] = uint8_t(c);
        *pFlag = 1;
    } else if (a) {
        p[0] = MOX_Blend15(p[0], int(c >> 16), a);
        p[1] = MOX_Blend15(p[1], int(c >> 8 & 0xFF), a);
        p[2] = MOX_Blend15(p[2], int(c & 0xFF), a);
    }
}

// The cursor's pixels on output line y (after the RGB layer, before gamma).
void MOX_LowLevelAPI_SoftRender_Cursor_Layer(const MOX_ComposeTarget& t, int y);
// The OSD chains and the sub-picture layer, on the YUV picture.
void MOX_LowLevelAPI_SoftRender_OSD_Layer(const MOX_ComposeTarget& t);
void MOX_LowLevelAPI_SoftRender_SPU_Layer(const MOX_ComposeTarget& t);
// The OSD and the SPU in the order the state's bSPUonTopOfOSDLayer asks for.
void MOX_ComposeOSDAndSPU(const MOX_ComposeTarget& t);
// Every step of a frame in the slow literal form.
void MOX_ComposeReference(const MOX_ComposeTarget& t);

#endif  // MOX_COMPOSITOR_INTERNAL_H
