// The display controller's layer records, gathered in one display state: what every layer
// setter stores and what the software compositor reads each frame. Shared by the desktop
// backend (whose setters fill the program's state), the handheld backend (whose setters
// build the records they encode into registers) and any model that rebuilds a state of
// its own from the handheld's registers.
#ifndef MOX_LAYERMODEL_H
#define MOX_LAYERMODEL_H

#include <cstdint>

struct MOX_RGBRegion {
    uint32_t bEnable;
    uint32_t bShow;
    uint16_t usBlendMode;  // 0 opaque, 1 colour key, 2 or 3 alpha
    uint16_t usAlpha;      // 0..15, 15 opaque
    uint16_t usStartX;
    uint16_t usEndX;
    uint16_t usStartY;
    uint16_t usEndY;
};

struct MOX_YUVRegion {
    uint32_t bEnable;
    uint16_t usStartX;
    uint16_t usStartY;
    uint16_t usEndX;         // inclusive
    uint16_t usEndY;         // exclusive end of the bottom sub-plane
    uint16_t usSplitY;       // end of the top sub-plane
    uint16_t usSourceWidth;  // pixels per source line (2 bytes each)
    uint32_t ulTopOffset;
    uint32_t ulBottomOffset;
    uint32_t bTopMirrorH;
    uint32_t bTopFlipV;
    uint32_t bBottomMirrorH;
    uint32_t bBottomFlipV;
};

struct MOX_YUVScale {
    uint16_t usH;  // 1/1024 source pixel per output pixel
    uint16_t usV;
};

struct MOX_CursorLayer {
    uint16_t usX;
    uint16_t usY;  // field lines on TV
    uint32_t bEnable;
    uint32_t ulSizeFlag;  // 0 = 32 x 32, 1 = 64 x 64
    uint32_t ulForeColor;
    uint32_t ulBackColor;
    uint32_t ulBitmapOffset;
};

// Everything the display controller shows a frame from besides video memory: the display
// mode and logical RGB size, every layer record, the colour adjustment and gamma. The
// compositor reads the state it is given and, besides it, only the viewer's mask of hidden
// layers (mox_viewer.h); the desktop backend keeps the program's instance, a model of the
// handheld's display decodes its own from the registers.
struct MOX_DisplayState {
    // Display mode and logical RGB size.
    uint32_t ulDisplayMode = 0;
    int nColorBitDepth = 16;
    int nScreenSizeX = 320;
    int nScreenSizeY = 240;

    // RGB layer.
    uint32_t ulRGBVideoMemOffset = 0;
    uint32_t ulRGBColorTable[256] = {};
    uint32_t ulRegionColorKey = 0;
    MOX_RGBRegion RGBLayerRegion[5] = {};  // index = region number - 1

    // YUV layer.
    MOX_YUVRegion YUVPlane[2] = {};   // [0] region A, [1] region B
    MOX_YUVScale YUVScaler[4] = {};   // A top, A bottom, B top, B bottom
    int bYUVFirstPlanePriority = 1;
    int8_t scYUVBrightness = 0;
    uint8_t ucYUVContrast = 0;
    int8_t sMLC_HUECb_A[4] = {};
    int8_t sMLC_HUECb_B[4] = {};
    int8_t sMLC_HUECr_A[4] = {};
    int8_t sMLC_HUECr_B[4] = {};

    // OSD layer.
    int bOSDLayerEnable = 0;
    uint32_t ulOSDHeaderEvenField = 0;
    uint32_t ulOSDHeaderOddField = 0;
    uint32_t ulOSDPalette[256] = {};

    // Sub-picture layer.
    int bSPULayerEnable = 0;
    int bSPUonTopOfOSDLayer = 0;
    int bSPUHighlight = 0;
    uint32_t ulSPUBaseCmdOffset = 0;
    uint32_t ulSPUHighlightInfoOffset = 0;
    uint32_t ulSPUPalette[16] = {};

    // What the address fields inside OSD headers and SPU commands in video memory are
    // counted from: 0 where they hold video-memory offsets (the desktop's block writers);
    // the handheld's blocks hold physical addresses, so a model rebuilt from its registers
    // puts the physical base of video memory here.
    uint32_t ulBlockAddressBase = 0;

    // Cursor and gamma.
    MOX_CursorLayer cursorLayer = {};
    int bEnableGamma = 0;
    uint32_t ulGammaTable[256] = {};
};

// The program's display state, defined by the backend it links: the desktop backend's
// layer setters fill all of it; the handheld backend keeps the mode and size in it (the
// rest lives in the controller's registers).
extern MOX_DisplayState g_displayState;

// The state the picture on screen was last composed from, as the backend knows it: the
// program's own on the desktop, the registers' decode on the simulated console. Defined by
// the backend; the viewer's record page shows it.
const MOX_DisplayState& MOX_ShownDisplayState();

// The records under their interface names: views of the program's display state.
inline uint32_t& g_ulDISPLAY_MODE = g_displayState.ulDisplayMode;
inline int& g_nColorBitDepth = g_displayState.nColorBitDepth;
inline int& g_nScreenSizeX = g_displayState.nScreenSizeX;
inline int& g_nScreenSizeY = g_displayState.nScreenSizeY;
inline uint32_t& g_ulRGBVideoMemOffset = g_displayState.ulRGBVideoMemOffset;
inline uint32_t (&g_ulRGBColorTable)[256] = g_displayState.ulRGBColorTable;
inline uint32_t& g_ulRegionColorKey = g_displayState.ulRegionColorKey;
inline MOX_RGBRegion (&g_RGBLayerRegion)[5] = g_displayState.RGBLayerRegion;
inline MOX_YUVRegion (&g_YUVPlane)[2] = g_displayState.YUVPlane;
inline MOX_YUVScale (&g_YUVScaler)[4] = g_displayState.YUVScaler;
inline int& g_bYUVFirstPlanePriority = g_displayState.bYUVFirstPlanePriority;
inline int8_t& g_scYUVBrightness = g_displayState.scYUVBrightness;
inline uint8_t& g_ucYUVContrast = g_displayState.ucYUVContrast;
inline int8_t (&g_sMLC_HUECb_A)[4] = g_displayState.sMLC_HUECb_A;
inline int8_t (&g_sMLC_HUECb_B)[4] = g_displayState.sMLC_HUECb_B;
inline int8_t (&g_sMLC_HUECr_A)[4] = g_displayState.sMLC_HUECr_A;
inline int8_t (&g_sMLC_HUECr_B)[4] = g_displayState.sMLC_HUECr_B;
inline int& g_bOSDLayerEnable = g_displayState.bOSDLayerEnable;
inline uint32_t& g_ulOSDHeaderEvenField = g_displayState.ulOSDHeaderEvenField;
inline uint32_t& g_ulOSDHeaderOddField = g_displayState.ulOSDHeaderOddField;
inline uint32_t (&g_ulOSDPalette)[256] = g_displayState.ulOSDPalette;
inline int& g_bSPULayerEnable = g_displayState.bSPULayerEnable;
inline int& g_bSPUonTopOfOSDLayer = g_displayState.bSPUonTopOfOSDLayer;
inline int& g_bSPUHighlight = g_displayState.bSPUHighlight;
inline uint32_t& g_ulSPUBaseCmdOffset = g_displayState.ulSPUBaseCmdOffset;
inline uint32_t& g_ulSPUHighlightInfoOffset = g_displayState.ulSPUHighlightInfoOffset;
inline uint32_t (&g_ulSPUPalette)[16] = g_displayState.ulSPUPalette;
inline MOX_CursorLayer& g_cursorLayer = g_displayState.cursorLayer;
inline int& g_bEnableGamma = g_displayState.bEnableGamma;
inline uint32_t (&g_ulGammaTable)[256] = g_displayState.ulGammaTable;

extern const int8_t g_scHUE_SINE[256];  // trunc(127 sin(2 pi i / 256))

// What both backends' layer setters share.
// A table range that stays inside a 256-entry table. No entries is a valid request that
// changes nothing (sending one would read an entry the caller never gave).
bool MOX_TableRangeValid(uint16_t usStart, uint16_t usCount, const void* pSrc);
// The hue terms of one chroma quadrant: with s and c the sine and cosine of the hue,
// Cb A = sat c, Cb B = sat s, Cr A = -sat s, Cr B = sat c, each / 256 rounded toward
// minus infinity.
struct MOX_HueTerms {
    int8_t scCbA, scCbB, scCrA, scCrB;
};
MOX_HueTerms MOX_HueTermsOf(uint8_t ucSaturation, uint8_t ucHue);
// The records the setters' arguments describe (the cursor's size flag and word-aligned
// bitmap offset included).
MOX_RGBRegion MOX_RGBRegionRecord(int bEnable, int bShow, uint16_t usBlendMode,
                                  uint16_t usAlpha, uint16_t usStartX, uint16_t usStartY,
                                  uint16_t usEndX, uint16_t usEndY);
MOX_YUVRegion MOX_YUVRegionRecord(int bEnable, uint16_t usStartX, uint16_t usStartY,
                                  uint16_t usEndX, uint16_t usEndY, uint16_t usSplitY,
                                  uint16_t usSourceWidth, uint32_t ulTopOffset,
                                  int bTopMirrorH, int bTopFlipV, uint32_t ulBottomOffset,
                                  int bBottomMirrorH, int bBottomFlipV);
MOX_CursorLayer MOX_CursorRecord(int bEnable, uint16_t usSize, uint32_t ulForeColor,
                                 uint32_t ulBackColor, uint32_t ulBitmapOffset);

// Logical RGB size of a display mode (0..32); false for modes outside the table.
bool MOX_DisplayModeSize(uint32_t ulDisplayMode, int* pnWidth, int* pnHeight);
// Output size of a display mode's class: 320x240 (LCD), 720x480 (NTSC), 720x576 (PAL).
void MOX_DisplayModeOutputSize(uint32_t ulDisplayMode, int* pnWidth, int* pnHeight);

// Resets a state's records to their state after library initialisation.
void MOX_LayerModel_Reset(MOX_DisplayState& s);
// The part of a display mode change that touches the records: both YUV regions and the
// cursor off, regions 1-4 disabled and shown, region 5 enabled.
void MOX_LayerModel_ApplyModeChange(MOX_DisplayState& s);

#endif  // MOX_LAYERMODEL_H
