// The simulated display: the mixer's registers read back as the layer records the
// compositor works from, then one composed frame.
#include "mox_gp2xSimDisplay.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#include "mox_bmpFile.h"
#include "mox_compositor.h"
#include "mox_gp2xSim.h"
#include "mox_gp2xSimWindow.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_quitRequest.h"
#include "mox_safeFile.h"

using namespace mmsp2;

namespace {
// The display as the registers describe it; never the program's own state.
MOX_DisplayState s_state;

uint16_t R(uint32_t off) { return MOX_GP2XSim_Reg16(off); }
uint32_t R32(uint32_t off) { return R(off) | uint32_t(R(off + 2)) << 16; }
// 1 when any of usBits is set in the register, else 0 (the records hold flags as ints).
int Bits(uint32_t off, uint16_t usBits) { return (R(off) & usBits) != 0; }
// A physical address the controller fetches from, as a video-memory offset.
uint32_t Offset(uint32_t ulPhysical) { return ulPhysical - kVideoPhysical; }

// Table memory entry i, low half first.
uint32_t TableEntry(uint32_t ulPort, int i) {
    const std::vector<uint16_t>& t = MOX_GP2XSim_TableMemory(ulPort);
    return t[2 * i] | uint32_t(t[2 * i + 1]) << 16;
}

// Output class and logical RGB size from the display controller and the RGB layer's
// geometry; the mode number is the first of that class with that size (handheld widths
// are rounded up to a multiple of 8).
void DecodeMode() {
    const uint16_t usDepthCode = (R(kRgbControl) >> kRgbDepthShift) & 3;
    s_state.nColorBitDepth =
        usDepthCode == 0 ? 4 : usDepthCode == 1 ? 8 : usDepthCode == 2 ? 16 : 24;
    const bool bTv = Bits(kDpcControl, kDpcTv), bPal = Bits(kDpcControl, kDpcPal);
    const int nWidth = R(kFrameWidth), nLines = R(kFrameHeight);
    const int nLineBytes = nWidth * s_state.nColorBitDepth / 8;
    const int nFieldFactor = nLineBytes > 0 && R(kRgbLineStride) == 2 * nLineBytes ? 2 : 1;
    s_state.nScreenSizeX = nWidth;
    s_state.nScreenSizeY = nLines * nFieldFactor;
    const uint32_t ulFirst = bTv ? (bPal ? 19 : 5) : 0, ulLast = bTv ? (bPal ? 32 : 18) : 4;
    s_state.ulDisplayMode = ulFirst;
    for (uint32_t m = ulFirst; m <= ulLast; ++m) {
        int w = 0, h = 0;
        MOX_DisplayModeSize(m, &w, &h);
        if (((w + 7) & ~7) == nWidth && h == s_state.nScreenSizeY) {
            s_state.ulDisplayMode = m;
            break;
        }
    }
}

void DecodeRGBLayer() {
    s_state.ulRGBVideoMemOffset = Offset(R32(kRgbAddress));
    s_state.ulRegionColorKey = R32(kRgbColorKey);
    for (int i = 0; i < 256; ++i) s_state.ulRGBColorTable[i] = TableEntry(kRgbPalettePort, i);
    for (int nRegion = 1; nRegion <= 5; ++nRegion) {
        const int r = nRegion - 1;
        MOX_RGBRegion& g = s_state.RGBLayerRegion[r];
        g.bEnable = Bits(kMixerControl, MixRgbRegion(nRegion));
        g.bShow = Bits(kRgbControl, RgbRegionShown(nRegion));
        g.usBlendMode = (R(kRgbBlendModes) >> (2 * r)) & 3;
        g.usAlpha = nRegion <= 3 ? (R(kRgbAlpha123) >> (4 * r)) & 0xF
                                 : (R(kRgbAlpha45) >> (4 * (nRegion - 4))) & 0xF;
        if (nRegion <= 4) {
            const uint32_t b = RgbWindow(nRegion);
            g.usStartX = R(b + kWindowStartX);
            g.usEndX = R(b + kWindowEndX);
            g.usStartY = R(b + kWindowStartY);
            g.usEndY = R(b + kWindowEndY);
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
    MOX_YUVRegion& y = s_state.YUVPlane[bRegionA ? 0 : 1];
    const uint32_t b = YuvRegion(bRegionA);
    const uint16_t usEffects = (R(kYuvEffects) >> YuvEffectShift(bRegionA)) & 0xF;
    y.bEnable = Bits(kMixerControl, bRegionA ? kMixYuvA : kMixYuvB);
    y.bTopMirrorH = usEffects >> 3 & 1;
    y.bTopFlipV = usEffects >> 2 & 1;
    y.bBottomMirrorH = usEffects >> 1 & 1;
    y.bBottomFlipV = usEffects & 1;
    const uint16_t usLineBytes = R(b + kYuvLineBytes);
    y.usSourceWidth = bTv ? usLineBytes / 2 : usLineBytes;
    y.usStartX = R(b + kYuvStartX);
    y.usEndX = R(b + kYuvEndX);
    y.usStartY = R(b + kYuvStartY);
    y.usSplitY = R(b + kYuvSplitY);
    // Without a bottom sub-plane the hardware stops at the split line.
    const bool bBottom = Bits(kYuvEffects, YuvBottomOn(bRegionA));
    y.usEndY = bBottom ? R(b + kYuvEndY) : y.usSplitY;
    // Of the two field addresses the first field reads the picture's own first line.
    auto offset = [&](uint32_t ulReg, uint32_t bFlip) {
        return Offset(bFlip ? R32(ulReg) : R32(ulReg + 4));
    };
    y.ulTopOffset = offset(b + kYuvTopAddresses, y.bTopFlipV);
    y.ulBottomOffset = offset(b + kYuvBottomAddresses, y.bBottomFlipV);

    MOX_YUVScale* s = &s_state.YUVScaler[bRegionA ? 0 : 2];
    s[0] = {R(YuvHScale(bRegionA, true)), VerticalStep(YuvVScale(bRegionA, true), usLineBytes)};
    s[1] = {R(YuvHScale(bRegionA, false)), VerticalStep(YuvVScale(bRegionA, false), usLineBytes)};
}

void DecodeColourAdjustment() {
    s_state.bYUVFirstPlanePriority = !Bits(kYuvPriority, kYuvBOnTop);
    s_state.scYUVBrightness = int8_t(R(kYuvBrightContrast) & 0xFF);
    s_state.ucYUVContrast = uint8_t((R(kYuvBrightContrast) >> 8) & 7);
    for (int q = 0; q < 4; ++q) {
        s_state.sMLC_HUECb_A[q] = int8_t(R(HueCb(q)) >> 8);
        s_state.sMLC_HUECb_B[q] = int8_t(R(HueCb(q)));
        s_state.sMLC_HUECr_A[q] = int8_t(R(HueCr(q)) >> 8);
        s_state.sMLC_HUECr_B[q] = int8_t(R(HueCr(q)));
    }
    s_state.bEnableGamma = !Bits(kMixerControl, kMixGammaBypass);
    for (int i = 0; i < 256; ++i) s_state.ulGammaTable[i] = TableEntry(kGammaPort, i);
}

void DecodeOsdSpuCursor() {
    s_state.ulBlockAddressBase = kVideoPhysical;
    s_state.bOSDLayerEnable = Bits(kMixerControl, kMixOsd);
    s_state.ulOSDHeaderEvenField = Offset(R32(kOsdEvenHeader));
    s_state.ulOSDHeaderOddField = Offset(R32(kOsdOddHeader));
    const std::vector<uint16_t>& t = MOX_GP2XSim_TableMemory(kOsdPalettePort);
    for (int i = 0; i < 256; ++i)
        s_state.ulOSDPalette[i] = t[2 * i] | uint32_t(t[2 * i + 1] & 0xFF) << 16 |
                            uint32_t((t[2 * i + 1] >> 8) & 0xF) << 28;

    s_state.bSPULayerEnable = Bits(kMixerControl, kMixSpu);
    s_state.bSPUonTopOfOSDLayer = !Bits(kMixerControl, kMixSpuBelowOsd);
    s_state.bSPUHighlight = R(kSpuControl) == 7;
    s_state.ulSPUBaseCmdOffset = Offset(R32(kSpuBaseAddress));
    s_state.ulSPUHighlightInfoOffset = Offset(R32(kSpuHighlightAddress));
    for (int i = 0; i < 16; ++i) {
        const uint16_t vu = R(SpuPaletteVU(i)), y = R(SpuPaletteY(i));
        s_state.ulSPUPalette[i] = (y & 0xFFu) | uint32_t(vu & 0xFF) << 8 | uint32_t(vu >> 8) << 24;
    }

    MOX_CursorLayer& c = s_state.cursorLayer;
    c.bEnable = Bits(kMixerControl, kMixCursor);
    c.ulSizeFlag = (R(kCursorControl) & 0xFF) == 32 ? 0 : 1;
    c.ulForeColor = R32(kCursorForeColor);
    c.ulBackColor = R32(kCursorBackColor);
    c.ulBitmapOffset = Offset(R32(kCursorAddress));
    c.usX = R(kCursorX);
    c.usY = R(kCursorY);
}

uint8_t s_frame[MOX_MAX_OUTPUT_PIXELS * 3];
int s_nFrameW = 0, s_nFrameH = 0;
int s_nDumpId = 0;
}  // namespace

void MOX_GP2XSimDisplay_Decode() {
    DecodeMode();
    const bool bTv = !MOX_IsLCDMode(s_state.ulDisplayMode);
    DecodeRGBLayer();
    DecodeYUVRegion(true, bTv);
    DecodeYUVRegion(false, bTv);
    DecodeColourAdjustment();
    DecodeOsdSpuCursor();
}

const MOX_DisplayState& MOX_GP2XSimDisplay_State() { return s_state; }

int MOX_GP2XSimDisplay_Compose(uint8_t* pOut, int* pnWidth, int* pnHeight) {
    if (!pOut || !pnWidth || !pnHeight) return MOX_ERR_FAILED;
    MOX_GP2XSimDisplay_Decode();
    MOX_DisplayModeOutputSize(s_state.ulDisplayMode, pnWidth, pnHeight);
    return MOX_ComposeFrame(s_state, MOX_GP2XSim_VideoMemory(), pOut, *pnWidth, *pnHeight);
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
    // A prefix naming a folder puts the frames inside it, never beside it in its parent.
    struct stat st;
    const bool bFolder = stat(szPrefix, &st) == 0 && S_ISDIR(st.st_mode);
    char szName[4096];
    const int n = std::snprintf(szName, sizeof szName, bFolder ? "%s/frame_%.6d.bmp" : "%s_%.6d.bmp",
                                szPrefix, s_nDumpId++);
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
