// Handheld backend: the layer setters, each turning its record into the multi-layer
// mixer's registers through the register codec; the block writers' video memory.
#include "mox_backendCommon.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"

using namespace mmsp2;

namespace {
// Each of these callbacks checks the mapping itself: while the register block is unmapped, reads
// give 0 and writes are dropped. That is why the setters below make no start-up check of their own
// and still return MOX_OK then.
const Registers& io = kGP2XRegisters;

// Loads a 256-entry table through an index register and a data port: start index × 2 to
// the index register, then each entry as its two halves.
template <typename Halves>
void LoadTable(uint32_t ulIndexReg, uint32_t ulDataReg, uint16_t usStart,
               const uint32_t* pulEntries, uint16_t usCount, Halves halves) {
    // An empty load leaves the index register alone as well as the data port.
    if (usCount == 0) return;
    // The index counts halves, not entries, hence the doubling: start entry 16 gives index 32. It
    // is written once per load, and the port address never changes, so the loop relies on the
    // hardware stepping the index after each port write. Other accesses to the same index or port
    // must not come between.
    GP2X_SetReg(ulIndexReg, uint16_t(usStart * 2));
    for (uint32_t i = 0; i < usCount; ++i) {
        uint16_t usFirst, usSecond;
        // Both halves start uninitialised, so a splitter passed as halves has to set the two of
        // them for every entry.
        halves(pulEntries[i], &usFirst, &usSecond);
        GP2X_SetReg(ulDataReg, usFirst);
        GP2X_SetReg(ulDataReg, usSecond);
    }
}

// RGB palette and gamma entries: low half, then high half.
void WordHalves(uint32_t ulEntry, uint16_t* pusFirst, uint16_t* pusSecond) {
    *pusFirst = uint16_t(ulEntry);
    *pusSecond = uint16_t(ulEntry >> 16);
}
}  // namespace

// The same memory seen from two sides: the pointer the program writes through and the physical
// base that the hardware is given.
MOX_BlockMemory MOX_BackendVideoMemory() {
    return {g_GP2X_VIDEO_BASE_PTR, GP2X_VIDEO_SIZE, g_ulGP2X_VIDEO_PHYSICAL};
}

int MOX_SetPalette(uint16_t usStartIndex, const uint32_t* pulColors, uint16_t usCount) {
    // LoadTable does no bounds check, so the range is tested first; a refused call leaves the
    // palette as it was.
    if (!MOX_TableRangeValid(usStartIndex, usCount, pulColors)) return MOX_ERR_FAILED;
    LoadTable(kRgbPaletteIndex, kRgbPalettePort, usStartIndex, pulColors, usCount, WordHalves);
    return MOX_OK;
}

int MOX_SetRGBRegionColorKey(uint32_t ulColorKey) {
    PutWord(io, kRgbColorKey, ulColorKey);
    return MOX_OK;
}

int MOX_SetRGBRegionOperation(int nRegion, int bEnable, int bShow, uint16_t usBlendMode,
                              uint16_t usAlpha, uint16_t usStartX, uint16_t usStartY,
                              uint16_t usEndX, uint16_t usEndY) {
    // Regions count from 1 because RgbWindow subtracts 1. RgbWindow(0) would be 0x28DA, the RGB
    // control register, and RgbWindow(5) is 0x2902, the colour key, since region 5 has no window
    // registers.
    if (nRegion < 1 || nRegion > 5) return MOX_ERR_FAILED;
    EncodeRGBRegion(io, nRegion,
                    MOX_RGBRegionRecord(bEnable, bShow, usBlendMode, usAlpha, usStartX,
                                        usStartY, usEndX, usEndY));
    return MOX_OK;
}

int MOX_SetYUVVideoPlane(int bRegionA, int bEnable, uint16_t usStartX, uint16_t usStartY,
                         uint16_t usEndX, uint16_t usEndY, uint16_t usSplitY,
                         uint16_t usSourceWidth, uint32_t ulTopOffset, int bTopMirrorH,
                         int bTopFlipV, uint32_t ulBottomOffset, int bBottomMirrorH,
                         int bBottomFlipV) {
    // The LCD or TV choice is taken from the display mode at the moment of this call.
    EncodeYUVRegion(io, bRegionA,
                    MOX_YUVRegionRecord(bEnable, usStartX, usStartY, usEndX, usEndY, usSplitY,
                                        usSourceWidth, ulTopOffset, bTopMirrorH, bTopFlipV,
                                        ulBottomOffset, bBottomMirrorH, bBottomFlipV),
                    !MOX_IsLCDMode(g_ulDISPLAY_MODE), g_ulGP2X_VIDEO_PHYSICAL);
    return MOX_OK;
}

int MOX_SetYUVVideoPlaneScaler(int bRegionA, int bTop, uint16_t usHScale, uint16_t usVScale) {
    EncodeYUVScale(io, bRegionA, bTop, {usHScale, usVScale});
    return MOX_OK;
}

int MOX_SetYUVVideoPlanePriority(int bRegionAOnTop) {
    EncodeYUVPriority(io, bRegionAOnTop);
    return MOX_OK;
}

int MOX_SetYUVBrightness(int8_t scBrightness) {
    EncodeBrightness(io, scBrightness);
    return MOX_OK;
}

int MOX_SetYUVContrast(uint8_t ucContrast) {
    EncodeContrast(io, ucContrast);
    return MOX_OK;
}

int MOX_SetYUVSaturationAndHUE(int nQuadrant, uint8_t ucSaturation, uint8_t ucHue) {
    // One saturation and hue pair becomes four signed factors, two for the quadrant's Cb register
    // and two for its Cr register.
    const MOX_HueTerms t = MOX_HueTermsOf(ucSaturation, ucHue);
    EncodeHue(io, nQuadrant, t.scCbA, t.scCbB, t.scCrA, t.scCrB);
    return MOX_OK;
}

int MOX_SetOSDPlane(int bEnable, uint32_t ulEvenFieldHeaderOffset,
                    uint32_t ulOddFieldHeaderOffset) {
    // Both headers arrive as offsets into video memory, one per TV field; the physical base is
    // passed along to turn them into hardware addresses.
    EncodeOSDPlane(io, bEnable, ulEvenFieldHeaderOffset, ulOddFieldHeaderOffset,
                   g_ulGP2X_VIDEO_PHYSICAL);
    return MOX_OK;
}

int MOX_SetOSDPalette(uint16_t usStartIndex, const uint32_t* pulYUVA, uint16_t usCount) {
    if (!MOX_TableRangeValid(usStartIndex, usCount, pulYUVA)) return MOX_ERR_FAILED;
    // Same index and port sequence as the RGB palette, but OSD entries need their own split into
    // halves, so WordHalves would not do here.
    LoadTable(kOsdPaletteIndex, kOsdPalettePort, usStartIndex, pulYUVA, usCount,
              OsdPaletteHalves);
    return MOX_OK;
}

int MOX_SetCursorParams(int bEnable, uint16_t usSize, uint32_t ulForeColor,
                        uint32_t ulBackColor, uint32_t ulBitmapOffset) {
    EncodeCursor(io, MOX_CursorRecord(bEnable, usSize, ulForeColor, ulBackColor, ulBitmapOffset),
                 g_ulGP2X_VIDEO_PHYSICAL);
    return MOX_OK;
}

int MOX_MoveCursor(uint16_t usX, uint16_t usY) {
    EncodeCursorPosition(io, usX, usY);
    return MOX_OK;
}

int MOX_EnableGamma(int bEnable) {
    EncodeGammaEnable(io, bEnable);
    return MOX_OK;
}

// Loads entries only; the enable switch is left to MOX_EnableGamma.
int MOX_SetGamma(uint16_t usStartIndex, const uint32_t* pulEntries, uint16_t usCount) {
    if (!MOX_TableRangeValid(usStartIndex, usCount, pulEntries)) return MOX_ERR_FAILED;
    LoadTable(kGammaIndex, kGammaPort, usStartIndex, pulEntries, usCount, WordHalves);
    return MOX_OK;
}

int MOX_SetSPUPlane(int bEnable, int bOnTopOfOSD, int bHighlight, uint32_t ulBaseCmdOffset,
                    uint32_t ulHighlightInfoOffset) {
    // Clearing the low two bits rounds each offset down to a multiple of 4, so 0x1006 becomes
    // 0x1004 instead of being refused.
    EncodeSPUPlane(io, bEnable, bOnTopOfOSD, bHighlight, ulBaseCmdOffset & ~3u,
                   ulHighlightInfoOffset & ~3u, g_ulGP2X_VIDEO_PHYSICAL);
    return MOX_OK;
}

int MOX_SetSPUColor(uint16_t usIndex, uint32_t ulYUY2) {
    // The unit has 16 colours of two registers each; index 15 ends at 0x29BE, and a larger one
    // would address registers past the palette.
    if (usIndex > 15) return MOX_ERR_FAILED;
    EncodeSPUColor(io, usIndex, ulYUY2);
    return MOX_OK;
}
