// Desktop backend: the layer setters store their values in the layer model that the
// compositor reads every frame; the block writers put their words in its video memory.
#include <cstring>

#include "mox_backendCommon.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

// The program's display state: every setter below stores into it, and each presented
// frame is composed from it.
MOX_DisplayState g_displayState;

// Returns a reference to the live state, so later setter calls show through it.
const MOX_DisplayState& MOX_ShownDisplayState() { return g_displayState; }

// Built on each call, so it picks up the current base pointer.
MOX_BlockMemory MOX_BackendVideoMemory() {
    return {g_GP2X_VIDEO_BASE_PTR, MOX_VIDEO_MEM_SIZE, 0};
}

// Replaces a run of palette entries and leaves the rest alone. A refused range changes nothing.
int MOX_SetPalette(uint16_t usStartIndex, const uint32_t* pulColors, uint16_t usCount) {
    if (!MOX_TableRangeValid(usStartIndex, usCount, pulColors)) return MOX_ERR_FAILED;
    // Index and count are in entries of 4 bytes: start 10 with count 3 copies 12 bytes into
    // entries 10 to 12. An empty update skips memcpy, which needs valid pointers even for zero
    // bytes.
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
    // Regions are numbered from 1 to 5 and stored at index 0 to 4, so region 0 has to be refused.
    if (nRegion < 1 || nRegion > 5) return MOX_ERR_FAILED;
    // The whole record is replaced, so a caller changing one property must pass all the others
    // again.
    g_RGBLayerRegion[nRegion - 1] = MOX_RGBRegionRecord(bEnable, bShow, usBlendMode, usAlpha,
                                                        usStartX, usStartY, usEndX, usEndY);
    return MOX_OK;
}

int MOX_SetYUVVideoPlane(int bRegionA, int bEnable, uint16_t usStartX, uint16_t usStartY,
                         uint16_t usEndX, uint16_t usEndY, uint16_t usSplitY,
                         uint16_t usSourceWidth, uint32_t ulTopOffset, int bTopMirrorH,
                         int bTopFlipV, uint32_t ulBottomOffset, int bBottomMirrorH,
                         int bBottomFlipV) {
    // Region A is stored at index 0 and region B at index 1. MOX_SetYUVVideoPlaneScaler follows
    // the same order.
    g_YUVPlane[bRegionA ? 0 : 1] = MOX_YUVRegionRecord(
        bEnable, usStartX, usStartY, usEndX, usEndY, usSplitY, usSourceWidth, ulTopOffset,
        bTopMirrorH, bTopFlipV, ulBottomOffset, bBottomMirrorH, bBottomFlipV);
    return MOX_OK;
}

int MOX_SetYUVVideoPlaneScaler(int bRegionA, int bTop, uint16_t usHScale, uint16_t usVScale) {
    // Each region has a top and a bottom entry: A top is 0, A bottom 1, B top 2 and B bottom 3.
    // The scale is kept apart from the plane record, so setting up the plane again does not reset
    // it.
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
    // Keeps the index within the four quadrants by wrapping: 4 becomes 0 and -1 becomes 3.
    const int q = nQuadrant & 3;
    // Saturation and hue are turned into four terms here, once per change, and the terms are
    // stored instead of the two inputs.
    const MOX_HueTerms t = MOX_HueTermsOf(ucSaturation, ucHue);
    g_sMLC_HUECb_A[q] = t.scCbA;
    g_sMLC_HUECb_B[q] = t.scCbB;
    g_sMLC_HUECr_A[q] = t.scCrA;
    g_sMLC_HUECr_B[q] = t.scCrB;
    return MOX_OK;
}

int MOX_SetOSDPlane(int bEnable, uint32_t ulEvenFieldHeaderOffset,
                    uint32_t ulOddFieldHeaderOffset) {
    // Just the header offsets are stored, one per field; the headers themselves are not read or
    // checked here.
    g_bOSDLayerEnable = bEnable;
    g_ulOSDHeaderEvenField = ulEvenFieldHeaderOffset;
    g_ulOSDHeaderOddField = ulOddFieldHeaderOffset;
    return MOX_OK;
}

int MOX_SetOSDPalette(uint16_t usStartIndex, const uint32_t* pulYUVA, uint16_t usCount) {
    if (!MOX_TableRangeValid(usStartIndex, usCount, pulYUVA)) return MOX_ERR_FAILED;
    // Same rule as in MOX_SetPalette: the count is in entries, and an empty update copies nothing.
    if (usCount) std::memcpy(&g_ulOSDPalette[usStartIndex], pulYUVA, usCount * 4u);
    return MOX_OK;
}

int MOX_SetCursorParams(int bEnable, uint16_t usSize, uint32_t ulForeColor,
                        uint32_t ulBackColor, uint32_t ulBitmapOffset) {
    // Built as a separate record and copied field by field, because assigning it whole would
    // overwrite usX and usY.
    const MOX_CursorLayer c =
        MOX_CursorRecord(bEnable, usSize, ulForeColor, ulBackColor, ulBitmapOffset);
    // The position belongs to MOX_MoveCursor.
    g_cursorLayer.bEnable = c.bEnable;
    g_cursorLayer.ulSizeFlag = c.ulSizeFlag;
    g_cursorLayer.ulForeColor = c.ulForeColor;
    g_cursorLayer.ulBackColor = c.ulBackColor;
    g_cursorLayer.ulBitmapOffset = c.ulBitmapOffset;
    return MOX_OK;
}

int MOX_MoveCursor(uint16_t usX, uint16_t usY) {
    g_cursorLayer.usX = usX;
    g_cursorLayer.usY = usY;
    return MOX_OK;
}

int MOX_EnableGamma(int bEnable) {
    // Switches gamma without touching the table, so entries can be loaded before or after.
    g_bEnableGamma = bEnable;
    return MOX_OK;
}

int MOX_SetGamma(uint16_t usStartIndex, const uint32_t* pulEntries, uint16_t usCount) {
    if (!MOX_TableRangeValid(usStartIndex, usCount, pulEntries)) return MOX_ERR_FAILED;
    if (usCount) std::memcpy(&g_ulGammaTable[usStartIndex], pulEntries, usCount * 4u);
    return MOX_OK;
}
