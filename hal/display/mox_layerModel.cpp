// The layer records' helpers: the hue sine table, the display modes' sizes, the records
// built from the setters' arguments and their reset to the start-up state.
#include "mox_layerModel.h"

#include "mox_lowLevel.h"

// trunc(127 * sin(2 * pi * i / 256)); the tests recompute it.
const int8_t g_scHUE_SINE[256] = {
       0,    3,    6,    9,   12,   15,   18,   21,   24,   27,   30,   33,   36,   39,   42,   45,
      48,   51,   54,   57,   59,   62,   65,   67,   70,   73,   75,   78,   80,   82,   85,   87,
      89,   91,   94,   96,   98,  100,  102,  103,  105,  107,  108,  110,  112,  113,  114,  116,
     117,  118,  119,  120,  121,  122,  123,  123,  124,  125,  125,  126,  126,  126,  126,  126,
     127,  126,  126,  126,  126,  126,  125,  125,  124,  123,  123,  122,  121,  120,  119,  118,
     117,  116,  114,  113,  112,  110,  108,  107,  105,  103,  102,  100,   98,   96,   94,   91,
      89,   87,   85,   82,   80,   78,   75,   73,   70,   67,   65,   62,   59,   57,   54,   51,
      48,   45,   42,   39,   36,   33,   30,   27,   24,   21,   18,   15,   12,    9,    6,    3,
       0,   -3,   -6,   -9,  -12,  -15,  -18,  -21,  -24,  -27,  -30,  -33,  -36,  -39,  -42,  -45,
     -48,  -51,  -54,  -57,  -59,  -62,  -65,  -67,  -70,  -73,  -75,  -78,  -80,  -82,  -85,  -87,
     -89,  -91,  -94,  -96,  -98, -100, -102, -103, -105, -107, -108, -110, -112, -113, -114, -116,
    -117, -118, -119, -120, -121, -122, -123, -123, -124, -125, -125, -126, -126, -126, -126, -126,
    -127, -126, -126, -126, -126, -126, -125, -125, -124, -123, -123, -122, -121, -120, -119, -118,
    -117, -116, -114, -113, -112, -110, -108, -107, -105, -103, -102, -100,  -98,  -96,  -94,  -91,
     -89,  -87,  -85,  -82,  -80,  -78,  -75,  -73,  -70,  -67,  -65,  -62,  -59,  -57,  -54,  -51,
     -48,  -45,  -42,  -39,  -36,  -33,  -30,  -27,  -24,  -21,  -18,  -15,  -12,   -9,   -6,   -3
};

namespace {
struct ModeSize {
    uint16_t w, h;
};
// Logical RGB-layer size of each display mode 0..32.
constexpr ModeSize kModeSize[33] = {
    {320, 240}, {160, 240}, {160, 120}, {80, 120},  {80, 60},   {320, 240}, {720, 480},
    {720, 240}, {584, 480}, {512, 240}, {392, 240}, {360, 480}, {360, 240}, {296, 240},
    {256, 240}, {180, 240}, {180, 120}, {90, 120},  {90, 60},   {320, 240}, {720, 576},
    {720, 288}, {704, 576}, {512, 288}, {392, 288}, {360, 576}, {360, 288}, {352, 288},
    {256, 288}, {180, 288}, {180, 144}, {90, 144},  {90, 72},
};
}  // namespace

// Fills both outputs from the table, or leaves them untouched when it returns false, so a caller
// must check the result before using them.
bool MOX_DisplayModeSize(uint32_t ulDisplayMode, int* pnWidth, int* pnHeight) {
    // The bound follows the table's length: mode 32 is the last accepted and 33 is refused.
    if (ulDisplayMode >= sizeof kModeSize / sizeof kModeSize[0]) return false;
    *pnWidth = kModeSize[ulDisplayMode].w;
    *pnHeight = kModeSize[ulDisplayMode].h;
    return true;
}

// Unlike MOX_DisplayModeSize this has no failure result: a mode that is in neither the LCD nor the
// NTSC class gets the PAL size.
void MOX_DisplayModeOutputSize(uint32_t ulDisplayMode, int* pnWidth, int* pnHeight) {
    if (MOX_IsLCDMode(ulDisplayMode)) {
        *pnWidth = 320;
        *pnHeight = 240;
    } else if (MOX_IsNTSCMode(ulDisplayMode)) {
        *pnWidth = 720;
        *pnHeight = 480;
    } else {
        *pnWidth = 720;
        *pnHeight = 576;
    }
}

// Writes fields one by one instead of assigning a fresh MOX_DisplayState, so whatever neither this
// nor MOX_LayerModel_ApplyModeChange names keeps its value.
void MOX_LayerModel_Reset(MOX_DisplayState& s) {
    s.ulBlockAddressBase = 0;
    s.bEnableGamma = 0;
    for (uint32_t i = 0; i < 256; ++i) {
        // Identity ramp, the index repeated in all three colour bytes: entry 0x80 becomes
        // 0x808080.
        s.ulGammaTable[i] = i | i << 8 | i << 16;
        s.ulRGBColorTable[i] = 0;
    }
    s.bOSDLayerEnable = 0;
    s.ulOSDHeaderEvenField = 0;
    s.ulOSDHeaderOddField = 0;
    // Blending fields and coordinates of the regions are kept; only the switches reset,
    // as on a mode change.
    MOX_LayerModel_ApplyModeChange(s);
    // The size below must agree with the first entry of kModeSize, since it is set here without a
    // lookup.
    s.ulDisplayMode = 0;
    s.nColorBitDepth = 16;
    s.nScreenSizeX = 320;
    s.nScreenSizeY = 240;
    // Saturation 128, hue 0 in all four quadrants.
    for (int q = 0; q < 4; ++q) {
        // These are the values MOX_HueTermsOf(128, 0) gives: 128 * 127 = 16256, shifted right by 8
        // is 63, and the sine terms are 0.
        s.sMLC_HUECb_A[q] = 63;
        s.sMLC_HUECb_B[q] = 0;
        s.sMLC_HUECr_A[q] = 0;
        s.sMLC_HUECr_B[q] = 63;
    }
}

// Touches switches only; windows, blend modes and offsets survive, so a layer enabled again
// without new coordinates would use its old ones.
void MOX_LayerModel_ApplyModeChange(MOX_DisplayState& s) {
    s.cursorLayer.bEnable = 0;
    s.YUVPlane[0].bEnable = 0;
    s.YUVPlane[1].bEnable = 0;
    for (int r = 0; r < 5; ++r) {
        s.RGBLayerRegion[r].bEnable = 0;
        s.RGBLayerRegion[r].bShow = 1;
    }
    // Must come after the loop, which has just disabled this region with the others.
    s.RGBLayerRegion[4].bEnable = 1;
}

// The sum is taken in 32 bits and so cannot wrap: start 255 with count 2 gives 257 and is refused,
// while start 256 with count 0 passes. A null source is accepted only when the count is 0.
bool MOX_TableRangeValid(uint16_t usStart, uint16_t usCount, const void* pSrc) {
    return (usCount == 0 || pSrc) && uint32_t(usStart) + usCount <= 256;
}

// A full turn of hue is 256 steps, so the cosine is the sine 64 entries ahead, wrapped by the
// mask: hue 200 reads entry 8. The products stay within -32385..32385, so after the shift each
// term lies in -127..126 and fits int8_t.
MOX_HueTerms MOX_HueTermsOf(uint8_t ucSaturation, uint8_t ucHue) {
    // For saturation 128 and hue 64, s is 127 and c is 0: Cb B becomes 63 but Cr A -64, because
    // -63.5 rounds down. The two sine terms are therefore not always exact negatives of each
    // other.
    const int s = g_scHUE_SINE[ucHue];
    const int c = g_scHUE_SINE[(ucHue + 64) & 255];
    const int sat = ucSaturation;
    // Arithmetic shifts round toward minus infinity.
    return {int8_t((sat * c) >> 8), int8_t((sat * s) >> 8), int8_t((-sat * s) >> 8),
            int8_t((sat * c) >> 8)};
}

MOX_RGBRegion MOX_RGBRegionRecord(int bEnable, int bShow, uint16_t usBlendMode,
                                  uint16_t usAlpha, uint16_t usStartX, uint16_t usStartY,
                                  uint16_t usEndX, uint16_t usEndY) {
    // The initialisers follow the struct's order, both X values before both Y values, not the
    // parameters' order. All four have the same type, so a swap would compile unnoticed.
    return {uint32_t(bEnable), uint32_t(bShow), usBlendMode, usAlpha,
            usStartX,          usEndX,          usStartY,    usEndY};
}

MOX_YUVRegion MOX_YUVRegionRecord(int bEnable, uint16_t usStartX, uint16_t usStartY,
                                  uint16_t usEndX, uint16_t usEndY, uint16_t usSplitY,
                                  uint16_t usSourceWidth, uint32_t ulTopOffset,
                                  int bTopMirrorH, int bTopFlipV, uint32_t ulBottomOffset,
                                  int bBottomMirrorH, int bBottomFlipV) {
    // Here too the order is the struct's: both offsets come first and then the four mirror and
    // flip flags, whereas the parameters group them by sub-plane.
    return {uint32_t(bEnable), usStartX,    usStartY,    usEndX,
            usEndY,            usSplitY,    usSourceWidth, ulTopOffset,
            ulBottomOffset,    uint32_t(bTopMirrorH), uint32_t(bTopFlipV),
            uint32_t(bBottomMirrorH), uint32_t(bBottomFlipV)};
}

MOX_CursorLayer MOX_CursorRecord(int bEnable, uint16_t usSize, uint32_t ulForeColor,
                                 uint32_t ulBackColor, uint32_t ulBitmapOffset) {
    // The position is not among the arguments and stays 0 here, so code that copies the whole
    // record over a live one must put usX and usY back.
    MOX_CursorLayer c = {};
    c.bEnable = uint32_t(bEnable);
    // 32 or 64 pixels square; any other size means 64.
    c.ulSizeFlag = usSize == 32 ? 0 : 1;
    c.ulForeColor = ulForeColor;
    c.ulBackColor = ulBackColor;
    // Clears the low two bits, so 0x1003 becomes 0x1000.
    c.ulBitmapOffset = ulBitmapOffset & ~3u;
    return c;
}
