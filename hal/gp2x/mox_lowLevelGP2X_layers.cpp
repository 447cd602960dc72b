// Handheld backend: the layer setters, each writing the multi-layer mixer's registers.
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"

using namespace mmsp2;

namespace {
// A table range that stays inside a 256-entry table.
// As on the desktop: no entries is a valid request that changes nothing (sending one
// would read an entry the caller never gave).
bool InTable(uint16_t usStart, uint16_t usCount, const void* pSrc) {
    return (usCount == 0 || pSrc) && uint32_t(usStart) + usCount <= 256;
}

// Loads a 256-entry table through an index register and a data port: start index × 2 to
// the index register, then each entry as low and high half.
void LoadTable(uint32_t ulIndexReg, uint32_t ulDataReg, uint16_t usStart,
               const uint32_t* pulEntries, uint16_t usCount) {
    if (usCount == 0) return;
    GP2X_SetReg(ulIndexReg, uint16_t(usStart * 2));
    for (uint32_t i = 0; i < usCount; ++i) {
        GP2X_SetReg(ulDataReg, uint16_t(pulEntries[i]));
        GP2X_SetReg(ulDataReg, uint16_t(pulEntries[i] >> 16));
    }
}

void PutField(uint32_t ulReg, int nShift, uint16_t usMask, uint16_t usValue) {
    const uint16_t usField = uint16_t(usMask << nShift);
    GP2X_SetReg(ulReg, uint16_t((GP2X_Reg(ulReg) & ~usField) | ((usValue << nShift) & usField)));
}
}  // namespace

int MOX_SetPalette(uint16_t usStartIndex, const uint32_t* pulColors, uint16_t usCount) {
    if (!InTable(usStartIndex, usCount, pulColors)) return MOX_ERR_FAILED;
    LoadTable(kRgbPaletteIndex, kRgbPalettePort, usStartIndex, pulColors, usCount);
    return MOX_OK;
}

int MOX_SetRGBRegionColorKey(uint32_t ulColorKey) {
    GP2X_SetRegHalves(kRgbColorKey, ulColorKey);
    return MOX_OK;
}

int MOX_SetRGBRegionOperation(int nRegion, int bEnable, int bShow, uint16_t usBlendMode,
                              uint16_t usAlpha, uint16_t usStartX, uint16_t usStartY,
                              uint16_t usEndX, uint16_t usEndY) {
    if (nRegion < 1 || nRegion > 5) return MOX_ERR_FAILED;
    const int r = nRegion - 1;
    GP2X_RegPutBits(kMixerControl, MixRgbRegion(nRegion), bEnable);
    GP2X_RegPutBits(kRgbControl, RgbRegionShown(nRegion), bShow);
    PutField(kRgbBlendModes, 2 * r, 0x3, usBlendMode);
    if (nRegion <= 3) {
        PutField(kRgbAlpha123, 4 * r, 0xF, usAlpha);
    } else {
        PutField(kRgbAlpha45, 4 * (nRegion - 4), 0xF, usAlpha);
    }
    if (nRegion <= 4) {
        const uint32_t b = RgbWindow(nRegion);
        GP2X_SetReg(b + kWindowStartX, usStartX);
        GP2X_SetReg(b + kWindowEndX, usEndX);
        GP2X_SetReg(b + kWindowStartY, usStartY);
        GP2X_SetReg(b + kWindowEndY, usEndY);
    }
    return MOX_OK;
}

int MOX_SetYUVVideoPlane(int bRegionA, int bEnable, uint16_t usStartX, uint16_t usStartY,
                         uint16_t usEndX, uint16_t usEndY, uint16_t usSplitY,
                         uint16_t usSourceWidth, uint32_t ulTopOffset, int bTopMirrorH,
                         int bTopFlipV, uint32_t ulBottomOffset, int bBottomMirrorH,
                         int bBottomFlipV) {
    const uint16_t usOnBit = bRegionA ? kMixYuvA : kMixYuvB;
    if (!bEnable) {
        GP2X_RegClearBits(kMixerControl, usOnBit);
        return MOX_OK;
    }
    const uint32_t b = YuvRegion(bRegionA);
    const int nEffectShift = YuvEffectShift(bRegionA);
    const uint16_t usEffects = uint16_t((bTopMirrorH ? 8 : 0) | (bTopFlipV ? 4 : 0) |
                                        (bBottomMirrorH ? 2 : 0) | (bBottomFlipV ? 1 : 0));
    PutField(kYuvEffects, nEffectShift, 0xF, usEffects);
    const bool bTv = !MOX_IsLCDMode(g_ulDISPLAY_MODE);
    const uint16_t usLine = uint16_t(bTv ? usSourceWidth * 2 : usSourceWidth);
    GP2X_SetReg(b + kYuvLineBytes, usLine);
    GP2X_SetReg(b + kYuvLineBytes2, usLine);
    GP2X_SetReg(b + kYuvStartX, usStartX);
    GP2X_SetReg(b + kYuvEndX, usEndX);
    GP2X_SetReg(b + kYuvStartY, usStartY);
    GP2X_SetReg(b + kYuvSplitY, usSplitY);
    GP2X_SetReg(b + kYuvEndY, usEndY);
    // On TV the second field starts one source line further (flipped: the first field).
    const uint32_t ulLine = bTv ? 2u * usSourceWidth : 0u;
    const auto putAddresses = [&](uint32_t ulReg, uint32_t ulOffset, int bFlip) {
        const uint32_t t = GP2X_Phys(ulOffset);
        GP2X_SetRegHalves(ulReg, bFlip ? t : t + ulLine);
        GP2X_SetRegHalves(ulReg + 4, bFlip ? t + ulLine : t);
    };
    putAddresses(b + kYuvTopAddresses, ulTopOffset, bTopFlipV);
    putAddresses(b + kYuvBottomAddresses, ulBottomOffset, bBottomFlipV);
    GP2X_RegPutBits(kYuvEffects, YuvBottomOn(bRegionA), usSplitY != usEndY);
    GP2X_RegSetBits(kMixerControl, usOnBit);
    return MOX_OK;
}

int MOX_SetYUVVideoPlaneScaler(int bRegionA, int bTop, uint16_t usHScale, uint16_t usVScale) {
    GP2X_SetReg(YuvHScale(bRegionA, bTop), usHScale);
    const uint32_t ulLine = GP2X_Reg(YuvRegion(bRegionA) + kYuvLineBytes);
    GP2X_SetRegHalves(YuvVScale(bRegionA, bTop), uint32_t(usVScale) * ulLine >> 10);
    return MOX_OK;
}

int MOX_SetYUVVideoPlanePriority(int bRegionAOnTop) {
    GP2X_RegPutBits(kYuvPriority, kYuvBOnTop, !bRegionAOnTop);
    return MOX_OK;
}

int MOX_SetYUVBrightness(int8_t scBrightness) {
    PutField(kYuvBrightContrast, 0, 0xFF, uint8_t(scBrightness));
    return MOX_OK;
}

int MOX_SetYUVContrast(uint8_t ucContrast) {
    PutField(kYuvBrightContrast, 8, 0x7, ucContrast);
    return MOX_OK;
}

int MOX_SetYUVSaturationAndHUE(int nQuadrant, uint8_t ucSaturation, uint8_t ucHue) {
    const uint32_t q = uint32_t(nQuadrant) & 3;
    const int s = g_scHUE_SINE[ucHue];
    const int c = g_scHUE_SINE[(ucHue + 64) & 255];
    // Arithmetic shifts round toward minus infinity; each byte keeps two's complement (the
    // byte is taken before it is shifted into place: a negative value may not be shifted).
    const auto term = [ucSaturation](int v) { return uint16_t(uint8_t((v * ucSaturation) >> 8)); };
    GP2X_SetReg(HueCb(q), uint16_t(term(c) << 8 | term(s)));
    GP2X_SetReg(HueCr(q), uint16_t(term(-s) << 8 | term(c)));
    return MOX_OK;
}

int MOX_SetOSDPlane(int bEnable, uint32_t ulEvenFieldHeaderOffset,
                    uint32_t ulOddFieldHeaderOffset) {
    if (!bEnable) {
        GP2X_RegClearBits(kMixerControl, kMixOsd);
        return MOX_OK;
    }
    GP2X_SetRegHalves(kOsdOddHeader, GP2X_Phys(ulOddFieldHeaderOffset));
    GP2X_SetRegHalves(kOsdEvenHeader, GP2X_Phys(ulEvenFieldHeaderOffset));
    GP2X_RegSetBits(kMixerControl, kMixOsd);
    return MOX_OK;
}

int MOX_SetOSDPalette(uint16_t usStartIndex, const uint32_t* pulYUVA, uint16_t usCount) {
    if (!InTable(usStartIndex, usCount, pulYUVA)) return MOX_ERR_FAILED;
    if (usCount == 0) return MOX_OK;
    GP2X_SetReg(kOsdPaletteIndex, uint16_t(usStartIndex * 2));
    for (uint32_t i = 0; i < usCount; ++i) {
        const uint32_t e = pulYUVA[i];
        GP2X_SetReg(kOsdPalettePort, uint16_t(e));
        GP2X_SetReg(kOsdPalettePort, uint16_t(((e >> 20) & 0x0F00) | ((e >> 16) & 0xFF)));
    }
    return MOX_OK;
}

int MOX_SetCursorParams(int bEnable, uint16_t usSize, uint32_t ulForeColor,
                        uint32_t ulBackColor, uint32_t ulBitmapOffset) {
    if (!bEnable) {
        GP2X_RegClearBits(kMixerControl, kMixCursor);
        return MOX_OK;
    }
    // The cursor is 32 or 64 pixels square; any other size means 64.
    usSize = usSize == 32 ? 32 : 64;
    GP2X_SetReg(kCursorControl, uint16_t(usSize | ((ulForeColor >> 20) & 0x0F00) |
                                 ((ulBackColor >> 16) & 0xF000)));
    GP2X_SetRegHalves(kCursorBackColor, ulBackColor);
    GP2X_SetRegHalves(kCursorForeColor, ulForeColor);
    const uint32_t p = GP2X_Phys(ulBitmapOffset & ~3u);
    GP2X_SetReg32(kCursorOddAddress, p + uint32_t(usSize) * usSize / 4);
    GP2X_SetReg32(kCursorAddress, p);
    GP2X_RegSetBits(kMixerControl, kMixCursor);
    return MOX_OK;
}

int MOX_MoveCursor(uint16_t usX, uint16_t usY) {
    GP2X_SetReg(kCursorX, usX);
    GP2X_SetReg(kCursorY, usY);
    return MOX_OK;
}

int MOX_EnableGamma(int bEnable) {
    GP2X_RegPutBits(kMixerControl, kMixGammaBypass, !bEnable);
    return MOX_OK;
}

int MOX_SetGamma(uint16_t usStartIndex, const uint32_t* pulEntries, uint16_t usCount) {
    if (!InTable(usStartIndex, usCount, pulEntries)) return MOX_ERR_FAILED;
    LoadTable(kGammaIndex, kGammaPort, usStartIndex, pulEntries, usCount);
    return MOX_OK;
}

int MOX_SetSPUPlane(int bEnable, int bOnTopOfOSD, int bHighlight, uint32_t ulBaseCmdOffset,
                    uint32_t ulHighlightInfoOffset) {
    if (!bEnable) {
        GP2X_SetReg(kSpuControl, 0);
        GP2X_RegClearBits(kMixerControl, kMixSpu);
        return MOX_OK;
    }
    GP2X_SetReg(kSpuControl2, 0);
    GP2X_SetReg32(kSpuBaseAddress, GP2X_Phys(ulBaseCmdOffset & ~3u));
    GP2X_SetReg32(kSpuHighlightAddress, GP2X_Phys(ulHighlightInfoOffset & ~3u));
    GP2X_RegPutBits(kMixerControl, kMixSpuBelowOsd, !bOnTopOfOSD);
    GP2X_SetReg(kSpuControl, bHighlight ? 7 : 3);
    GP2X_RegSetBits(kMixerControl, kMixSpu);
    return MOX_OK;
}

int MOX_SetSPUColor(uint16_t usIndex, uint32_t ulYUY2) {
    if (usIndex > 15) return MOX_ERR_FAILED;
    GP2X_SetReg(SpuPaletteVU(usIndex), uint16_t((ulYUY2 >> 24) << 8 | ((ulYUY2 >> 8) & 0xFF)));
    GP2X_SetReg(SpuPaletteY(usIndex), uint16_t(ulYUY2 & 0xFF));
    return MOX_OK;
}
