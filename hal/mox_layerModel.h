// The display controller's layer records: what every layer setter stores and what the
// software compositor reads each frame. Shared by the desktop backend (whose setters fill
// it) and by any model that rebuilds it from the handheld's registers.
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

// Display mode and logical RGB size.
extern uint32_t g_ulDISPLAY_MODE;
extern int g_nColorBitDepth;
extern int g_nScreenSizeX;
extern int g_nScreenSizeY;

// RGB layer.
extern uint32_t g_ulRGBVideoMemOffset;
extern uint32_t g_ulRGBColorTable[256];
extern uint32_t g_ulRegionColorKey;
extern MOX_RGBRegion g_RGBLayerRegion[5];  // index = region number - 1

// YUV layer.
extern MOX_YUVRegion g_YUVPlane[2];  // [0] region A, [1] region B
extern MOX_YUVScale g_YUVScaler[4];  // A top, A bottom, B top, B bottom
extern int g_bYUVFirstPlanePriority;
extern int8_t g_scYUVBrightness;
extern uint8_t g_ucYUVContrast;
extern int8_t g_sMLC_HUECb_A[4];
extern int8_t g_sMLC_HUECb_B[4];
extern int8_t g_sMLC_HUECr_A[4];
extern int8_t g_sMLC_HUECr_B[4];
extern const int8_t g_scHUE_SINE[256];  // trunc(127 sin(2 pi i / 256))

// OSD layer.
extern int g_bOSDLayerEnable;
extern uint32_t g_ulOSDHeaderEvenField;
extern uint32_t g_ulOSDHeaderOddField;
extern uint32_t g_ulOSDPalette[256];

// Sub-picture layer.
extern int g_bSPULayerEnable;
extern int g_bSPUonTopOfOSDLayer;
extern int g_bSPUHighlight;
extern uint32_t g_ulSPUBaseCmdOffset;
extern uint32_t g_ulSPUHighlightInfoOffset;
extern uint32_t g_ulSPUPalette[16];

// What the address fields inside OSD headers and SPU commands in video memory are counted
// from: 0 where they hold video-memory offsets (the desktop's block writers); the
// handheld's blocks hold physical addresses, so a model rebuilt from its registers puts
// the physical base of video memory here.
extern uint32_t g_ulBlockAddressBase;

// Cursor and gamma.
extern MOX_CursorLayer g_cursorLayer;
extern int g_bEnableGamma;
extern uint32_t g_ulGammaTable[256];

// Logical RGB size of a display mode (0..32); false for modes outside the table.
bool MOX_DisplayModeSize(uint32_t ulDisplayMode, int* pnWidth, int* pnHeight);
// Output size of a display mode's class: 320x240 (LCD), 720x480 (NTSC), 720x576 (PAL).
void MOX_DisplayModeOutputSize(uint32_t ulDisplayMode, int* pnWidth, int* pnHeight);
inline bool MOX_IsTVMode(uint32_t ulDisplayMode) { return ulDisplayMode > 4; }

// Resets the records to their state after library initialisation.
void MOX_LayerModel_Reset();
// The part of a display mode change that touches the records: both YUV regions and the
// cursor off, regions 1-4 disabled and shown, region 5 enabled.
void MOX_LayerModel_ApplyModeChange();

#endif  // MOX_LAYERMODEL_H
