// The simulated display: the mixer's registers read back as the layer records the
// compositor works from, then one composed frame.
#include "mox_gp2xSimDisplay.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mox_bmpFile.h"
#include "mox_compositor.h"
#include "mox_gp2xSim.h"
#include "mox_gp2xSimWindow.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_quitRequest.h"
#include "mox_safeFile.h"

namespace {
constexpr uint32_t kVideoBase = 0x03800000;
constexpr uint32_t kMixerControl = 0x2880;

uint16_t R(uint32_t off) { return MOX_GP2XSim_Reg16(off); }
uint32_t R32(uint32_t off) { return R(off) | uint32_t(R(off + 2)) << 16; }
bool Bit(uint32_t off, int n) { return (R(off) >> n) & 1; }
// A physical address the controller fetches from, as a video-memory offset.
uint32_t Offset(uint32_t ulPhysical) { return ulPhysical - kVideoBase; }

// Table memory entry i, low half first.
uint32_t TableEntry(uint32_t ulPort, int i) {
    const std::vector<uint16_t>& t = MOX_GP2XSim_TableMemory(ulPort);
    return t[2 * i] | uint32_t(t[2 * i + 1]) << 16;
}

// Output class and logical RGB size from the display controller and the RGB layer's
// geometry; the mode number is the first of that class with that size (handheld widths
// are rounded up to a multiple of 8).
void DecodeMode() {
    const uint16_t usDepthCode = (R(0x28DA) >> 9) & 3;
    g_nColorBitDepth = usDepthCode == 0 ? 4 : usDepthCode == 1 ? 8 : usDepthCode == 2 ? 16 : 24;
    const bool bTv = Bit(0x2800, 8), bPal = Bit(0x2800, 12);
    const int nWidth = R(0x3010), nLines = R(0x3014);
    const int nLineBytes = nWidth * g_nColorBitDepth / 8;
    const int nFieldFactor = nLineBytes > 0 && R(0x290C) == 2 * nLineBytes ? 2 : 1;
    g_nScreenSizeX = nWidth;
    g_nScreenSizeY = nLines * nFieldFactor;
    const uint32_t ulFirst = bTv ? (bPal ? 19 : 5) : 0, ulLast = bTv ? (bPal ? 32 : 18) : 4;
    g_ulDISPLAY_MODE = ulFirst;
    for (uint32_t m = ulFirst; m <= ulLast; ++m) {
        int w = 0, h = 0;
        MOX_DisplayModeSize(m, &w, &h);
        if (((w + 7) & ~7) == nWidth && h == g_nScreenSizeY) {
            g_ulDISPLAY_MODE = m;
            break;
        }
    }
}

void DecodeRGBLayer() {
    g_ulRGBVideoMemOffset = Offset(R32(0x2912));
    g_ulRegionColorKey = R32(0x2902);
    for (int i = 0; i < 256; ++i) g_ulRGBColorTable[i] = TableEntry(0x295A, i);
    for (int nRegion = 1; nRegion <= 5; ++nRegion) {
        const int r = nRegion - 1;
        MOX_RGBRegion& g = g_RGBLayerRegion[r];
        g.bEnable = Bit(kMixerControl, nRegion + 1);
        g.bShow = Bit(0x28DA, 2 * r);
        g.usBlendMode = (R(0x28DC) >> (2 * r)) & 3;
        g.usAlpha = nRegion <= 3 ? (R(0x28DE) >> (4 * r)) & 0xF
                                 : (R(0x28E0) >> (4 * (nRegion - 4))) & 0xF;
        if (nRegion <= 4) {
            const uint32_t b = 0x28E2 + 8 * r;
            g.usStartX = R(b);
            g.usEndX = R(b + 2);
            g.usStartY = R(b + 4);
            g.usEndY = R(b + 6);
        }
    }
}

// The vertical step register holds step x line bytes / 1024; rounding the division up
// gives back the step the program set whenever the register could hold it exactly.
uint16_t VerticalStep(uint32_t ulReg, uint16_t usLineBytes) {
    if (usLineBytes == 0) return 0;
    return uint16_t((uint64_t(R32(ulReg)) * 1024 + usLineBytes - 1) / usLineBytes);
}

void DecodeYUVRegion(bool bRegionA, bool bTv) {
    MOX_YUVRegion& y = g_YUVPlane[bRegionA ? 0 : 1];
    const uint32_t b = bRegionA ? 0x2892 : 0x28BC;
    const uint16_t usEffects = (R(0x2882) >> (bRegionA ? 0 : 5)) & 0xF;
    y.bEnable = Bit(kMixerControl, bRegionA ? 0 : 1);
    y.bTopMirrorH = usEffects >> 3 & 1;
    y.bTopFlipV = usEffects >> 2 & 1;
    y.bBottomMirrorH = usEffects >> 1 & 1;
    y.bBottomFlipV = usEffects & 1;
    y.usSourceWidth = bTv ? R(b) / 2 : R(b);
    y.usStartX = R(b + 4);
    y.usEndX = R(b + 6);
    y.usStartY = R(b + 8);
    y.usSplitY = R(b + 10);
    // Without a bottom sub-plane the hardware stops at the split line.
    const bool bBottom = Bit(0x2882, bRegionA ? 4 : 9);
    y.usEndY = bBottom ? R(b + 12) : y.usSplitY;
    // Of the two field addresses the first field reads the picture's own first line.
    auto offset = [&](uint32_t ulReg, uint32_t bFlip) {
        return Offset(bFlip ? R32(ulReg) : R32(ulReg + 4));
    };
    y.ulTopOffset = offset(b + 14, y.bTopFlipV);
    y.ulBottomOffset = offset(b + 22, y.bBottomFlipV);

    MOX_YUVScale* s = &g_YUVScaler[bRegionA ? 0 : 2];
    const uint32_t h = bRegionA ? 0x2886 : 0x28B0, v = bRegionA ? 0x288A : 0x28B4;
    s[0] = {R(h), VerticalStep(v, R(b))};
    s[1] = {R(h + 2), VerticalStep(v + 4, R(b))};
}

void DecodeColourAdjustment() {
    g_bYUVFirstPlanePriority = !Bit(0x2884, 10);
    g_scYUVBrightness = int8_t(R(0x2934) & 0xFF);
    g_ucYUVContrast = uint8_t((R(0x2934) >> 8) & 7);
    for (int q = 0; q < 4; ++q) {
        g_sMLC_HUECb_A[q] = int8_t(R(0x2936 + 4 * q) >> 8);
        g_sMLC_HUECb_B[q] = int8_t(R(0x2936 + 4 * q));
        g_sMLC_HUECr_A[q] = int8_t(R(0x2938 + 4 * q) >> 8);
        g_sMLC_HUECr_B[q] = int8_t(R(0x2938 + 4 * q));
    }
    g_bEnableGamma = !Bit(kMixerControl, 12);
    for (int i = 0; i < 256; ++i) g_ulGammaTable[i] = TableEntry(0x295E, i);
}

void DecodeOsdSpuCursor() {
    g_ulBlockAddressBase = kVideoBase;
    g_bOSDLayerEnable = Bit(kMixerControl, 7);
    g_ulOSDHeaderEvenField = Offset(R32(0x291A));
    g_ulOSDHeaderOddField = Offset(R32(0x2916));
    const std::vector<uint16_t>& t = MOX_GP2XSim_TableMemory(0x2956);
    for (int i = 0; i < 256; ++i)
        g_ulOSDPalette[i] = t[2 * i] | uint32_t(t[2 * i + 1] & 0xFF) << 16 |
                            uint32_t((t[2 * i + 1] >> 8) & 0xF) << 28;

    g_bSPULayerEnable = Bit(kMixerControl, 8);
    g_bSPUonTopOfOSDLayer = !Bit(kMixerControl, 11);
    g_bSPUHighlight = R(0x2974) == 7;
    g_ulSPUBaseCmdOffset = Offset(R32(0x2978));
    g_ulSPUHighlightInfoOffset = Offset(R32(0x297C));
    for (int i = 0; i < 16; ++i) {
        const uint16_t vu = R(0x2980 + 4 * i), y = R(0x2982 + 4 * i);
        g_ulSPUPalette[i] = (y & 0xFFu) | uint32_t(vu & 0xFF) << 8 | uint32_t(vu >> 8) << 24;
    }

    MOX_CursorLayer& c = g_cursorLayer;
    c.bEnable = Bit(kMixerControl, 9);
    c.ulSizeFlag = (R(0x291E) & 0xFF) == 32 ? 0 : 1;
    c.ulForeColor = R32(0x2928);
    c.ulBackColor = R32(0x2924);
    c.ulBitmapOffset = Offset(R32(0x2930));
    c.usX = R(0x2920);
    c.usY = R(0x2922);
}

uint8_t s_frame[MOX_MAX_OUTPUT_PIXELS * 3];
int s_nFrameW = 0, s_nFrameH = 0;
int s_nDumpId = 0;
}  // namespace

void MOX_GP2XSimDisplay_Decode() {
    DecodeMode();
    const bool bTv = MOX_IsTVMode(g_ulDISPLAY_MODE);
    DecodeRGBLayer();
    DecodeYUVRegion(true, bTv);
    DecodeYUVRegion(false, bTv);
    DecodeColourAdjustment();
    DecodeOsdSpuCursor();
}

int MOX_GP2XSimDisplay_Compose(uint8_t* pOut, int* pnWidth, int* pnHeight) {
    if (!pOut || !pnWidth || !pnHeight) return MOX_ERR_FAILED;
    MOX_GP2XSimDisplay_Decode();
    MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, pnWidth, pnHeight);
    return MOX_ComposeFrame(MOX_GP2XSim_VideoMemory(), pOut, *pnWidth, *pnHeight);
}

int MOX_GP2XSimDisplay_Present() {
    MOX_GP2XSimDisplay_Compose(s_frame, &s_nFrameW, &s_nFrameH);
    const char* szWindow = std::getenv("VORLANE_SIM_WINDOW");
    if (szWindow && *szWindow && std::strcmp(szWindow, "0") != 0)
        MOX_GP2XSimWindow_Show(s_frame, s_nFrameW, s_nFrameH);
    const char* szPrefix = std::getenv("VORLANE_SIM_DUMP");
    if (!szPrefix || !*szPrefix) return 1;
    // A dump that cannot be written ends the show with a failure: a recording with holes
    // in it is of no use.
    char szName[4096];
    const int n = std::snprintf(szName, sizeof szName, "%s_%.6d.bmp", szPrefix, s_nDumpId++);
    errno = 0;
    if (n >= 0 && size_t(n) < sizeof szName &&
        MOX_WriteBMPFile(szName, s_frame, s_nFrameW, s_nFrameH, s_nFrameW * 3))
        return 1;
    std::fprintf(stderr, "gp2x simulation: cannot write frame dump %s: %s\n",
                 n >= 0 && size_t(n) < sizeof szName ? szName : "(name too long)",
                 MOX_FileErrorText(errno));
    MOX_QuitRequest(MOX_QUIT_FAILURE);
    return 0;
}

const uint8_t* MOX_GP2XSimDisplay_Frame(int* pnWidth, int* pnHeight) {
    *pnWidth = s_nFrameW;
    *pnHeight = s_nFrameH;
    return s_frame;
}
