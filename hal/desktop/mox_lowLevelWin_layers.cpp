// Desktop backend: the layer setters store their values in the layer model that the
// compositor reads every frame.
#include <cstring>

#include "mox_layerBlocks.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

// The program's display state: every setter below stores into it, and each presented
// frame is composed from it.
MOX_DisplayState g_displayState;

const MOX_DisplayState& MOX_ShownDisplayState() { return g_displayState; }

namespace {
// A table range that stays inside a 256-entry table.
bool InTable(uint16_t usStart, uint16_t usCount, const void* pSrc) {
    return (usCount == 0 || pSrc) && uint32_t(usStart) + usCount <= 256;
}
}  // namespace

int MOX_SetPalette(uint16_t usStartIndex, const uint32_t* pulColors, uint16_t usCount) {
    if (!InTable(usStartIndex, usCount, pulColors)) return MOX_ERR_FAILED;
    if (usCount) std::memcpy(&g_ulRGBColorTable[usStartIndex], pulColors, usCount * 4u);
    return MOX_OK;
}

int MOX_SetRGBRegionColorKey(uint32_t ulColorKey) {
    g_ulRegionColorKey = ulColorKey;
    return MOX_OK;
}

int MOX_SetRGBRegionOperation(int nRegion, int bEnable, int bShow, uint16_t usBlendMode,
                              uint16_t usAlpha, uint16_t usStartX, uint16_t usStartY,
                              uint16_t usEndX, uint16_t usEndY) {
    if (nRegion < 1 || nRegion > 5) return MOX_ERR_FAILED;
    MOX_RGBRegion& r = g_RGBLayerRegion[nRegion - 1];
    r.bEnable = uint32_t(bEnable);
    r.bShow = uint32_t(bShow);
    r.usBlendMode = usBlendMode;
    r.usAlpha = usAlpha;
    r.usStartX = usStartX;
    r.usEndX = usEndX;
    r.usStartY = usStartY;
    r.usEndY = usEndY;
    return MOX_OK;
}

int MOX_SetYUVVideoPlane(int bRegionA, int bEnable, uint16_t usStartX, uint16_t usStartY,
                         uint16_t usEndX, uint16_t usEndY, uint16_t usSplitY,
                         uint16_t usSourceWidth, uint32_t ulTopOffset, int bTopMirrorH,
                         int bTopFlipV, uint32_t ulBottomOffset, int bBottomMirrorH,
                         int bBottomFlipV) {
    MOX_YUVRegion& r = g_YUVPlane[bRegionA ? 0 : 1];
    r.bEnable = uint32_t(bEnable);
    r.usStartX = usStartX;
    r.usStartY = usStartY;
    r.usEndX = usEndX;
    r.usEndY = usEndY;
    r.usSplitY = usSplitY;
    r.usSourceWidth = usSourceWidth;
    r.ulTopOffset = ulTopOffset;
    r.ulBottomOffset = ulBottomOffset;
    r.bTopMirrorH = uint32_t(bTopMirrorH);
    r.bTopFlipV = uint32_t(bTopFlipV);
    r.bBottomMirrorH = uint32_t(bBottomMirrorH);
    r.bBottomFlipV = uint32_t(bBottomFlipV);
    return MOX_OK;
}

int MOX_SetYUVVideoPlaneScaler(int bRegionA, int bTop, uint16_t usHScale, uint16_t usVScale) {
    MOX_YUVScale& s = g_YUVScaler[(bRegionA ? 0 : 2) + (bTop ? 0 : 1)];
    s.usH = usHScale;
    s.usV = usVScale;
    return MOX_OK;
}

int MOX_SetYUVVideoPlanePriority(int bRegionAOnTop) {
    g_bYUVFirstPlanePriority = bRegionAOnTop;
    return MOX_OK;
}

int MOX_SetYUVBrightness(int8_t scBrightness) {
    g_scYUVBrightness = scBrightness;
    return MOX_OK;
}

int MOX_SetYUVContrast(uint8_t ucContrast) {
    g_ucYUVContrast = ucContrast;
    return MOX_OK;
}

int MOX_SetYUVSaturationAndHUE(int nQuadrant, uint8_t ucSaturation, uint8_t ucHue) {
    const int q = nQuadrant & 3;
    const int s = g_scHUE_SINE[ucHue];
    const int c = g_scHUE_SINE[(ucHue + 64) & 255];
    const int sat = ucSaturation;
    // Arithmetic shifts round toward minus infinity.
    g_sMLC_HUECb_A[q] = int8_t((sat * c) >> 8);
    g_sMLC_HUECb_B[q] = int8_t((sat * s) >> 8);
    g_sMLC_HUECr_A[q] = int8_t((-sat * s) >> 8);
    g_sMLC_HUECr_B[q] = int8_t((sat * c) >> 8);
    return MOX_OK;
}

int MOX_SetOSDPlane(int bEnable, uint32_t ulEvenFieldHeaderOffset,
                    uint32_t ulOddFieldHeaderOffset) {
    g_bOSDLayerEnable = bEnable;
    g_ulOSDHeaderEvenField = ulEvenFieldHeaderOffset;
    g_ulOSDHeaderOddField = ulOddFieldHeaderOffset;
    return MOX_OK;
}

int MOX_WriteOSDHeader(uint32_t ulOffset, uint32_t ulNextHeaderOffset, uint16_t usStartX,
                       uint16_t usStartY, uint16_t usEndX, uint16_t usEndY,
                       uint16_t usBitsPerPixel, int bRLE, int bUseRegionAlpha,
                       int bTransparency, uint16_t usRegionAlpha, uint8_t ucTransparentIndex) {
    uint32_t ulWords[3];
    MOX_OSDHeaderWords(ulWords, ulNextHeaderOffset, MOX_OSDChainEnds(ulNextHeaderOffset),
                       usStartX, usStartY, usEndX, usEndY, usBitsPerPixel, bRLE, bUseRegionAlpha,
                       bTransparency, usRegionAlpha, ucTransparentIndex);
    return MOX_WinPutWords(ulOffset, ulWords, 3, false);
}

int MOX_SetOSDPalette(uint16_t usStartIndex, const uint32_t* pulYUVA, uint16_t usCount) {
    if (!InTable(usStartIndex, usCount, pulYUVA)) return MOX_ERR_FAILED;
    if (usCount) std::memcpy(&g_ulOSDPalette[usStartIndex], pulYUVA, usCount * 4u);
    return MOX_OK;
}

int MOX_SetCursorParams(int bEnable, uint16_t usSize, uint32_t ulForeColor,
                        uint32_t ulBackColor, uint32_t ulBitmapOffset) {
    g_cursorLayer.bEnable = uint32_t(bEnable);
    g_cursorLayer.ulSizeFlag = usSize == 32 ? 0 : 1;
    g_cursorLayer.ulForeColor = ulForeColor;
    g_cursorLayer.ulBackColor = ulBackColor;
    g_cursorLayer.ulBitmapOffset = ulBitmapOffset & ~3u;
    return MOX_OK;
}

int MOX_MoveCursor(uint16_t usX, uint16_t usY) {
    g_cursorLayer.usX = usX;
    g_cursorLayer.usY = usY;
    return MOX_OK;
}

int MOX_EnableGamma(int bEnable) {
    g_bEnableGamma = bEnable;
    return MOX_OK;
}

int MOX_SetGamma(uint16_t usStartIndex, const uint32_t* pulEntries, uint16_t usCount) {
    if (!InTable(usStartIndex, usCount, pulEntries)) return MOX_ERR_FAILED;
    if (usCount) std::memcpy(&g_ulGammaTable[usStartIndex], pulEntries, usCount * 4u);
    return MOX_OK;
}
