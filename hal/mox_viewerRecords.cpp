// The layer records as text on the viewer's page.
#include "mox_layerModel.h"
#include "mox_viewer.h"

// Turns the display state currently shown into a fresh page of text: the page is cleared first,
// then one snapshot reference feeds the lines for mode, YUV planes, RGB regions, OSD, SPU and
// cursor in turn.
void MOX_Viewer_PrintRecords() {
    const MOX_DisplayState& s = MOX_ShownDisplayState();
    // Modes 2 and 3 share a name. The index is masked with 3 below, so a larger mode value still
    // lands inside the table.
    static const char* const kBlend[4] = {"opaque", "key", "alpha", "alpha"};
    MOX_Viewer_ClearPage();
    MOX_Viewer_PagePrint("layer records, mode %u, %u bit\n", unsigned(s.ulDisplayMode),
                         unsigned(s.nColorBitDepth));
    for (int i = 0; i < 2; ++i) {
        const MOX_YUVRegion& r = s.YUVPlane[i];
        // Plane A takes scaler 0 and plane B scaler 2, so scalers 1 and 3 are not printed.
        const MOX_YUVScale& top = s.YUVScaler[2 * i];
        MOX_Viewer_PagePrint("YUV %c %s %u,%u-%u,%u\n  scale %u/%u at %06X\n",
                             i ? 'B' : 'A', r.bEnable ? "on " : "off", r.usStartX, r.usStartY,
                             r.usEndX, r.usEndY, top.usH, top.usV, unsigned(r.ulTopOffset));
    }
    MOX_Viewer_PagePrint("YUV priority %c\n", s.bYUVFirstPlanePriority ? 'A' : 'B');
    for (int i = 0; i < 5; ++i) {
        const MOX_RGBRegion& r = s.RGBLayerRegion[i];
        // The fifth region counts as on only when bShow is set as well as bEnable; the first four
        // need bEnable alone.
        MOX_Viewer_PagePrint("RGB%d %s %u,%u-%u,%u %s %u\n", i + 1,
                             r.bEnable && (i < 4 || r.bShow) ? "on " : "off", r.usStartX,
                             r.usStartY, r.usEndX, r.usEndY, kBlend[r.usBlendMode & 3],
                             r.usAlpha);
    }
    MOX_Viewer_PagePrint("RGB at %06X key %06X\n", unsigned(s.ulRGBVideoMemOffset),
                         unsigned(s.ulRegionColorKey & 0xFFFFFF));
    MOX_Viewer_PagePrint("OSD %s  SPU %s%s\n", s.bOSDLayerEnable ? "on " : "off",
                         s.bSPULayerEnable ? "on " : "off",
                         s.bSPUonTopOfOSDLayer ? " over OSD" : "");
    MOX_Viewer_PagePrint("cursor %s %u,%u %dx%d\n", s.cursorLayer.bEnable ? "on " : "off",
                         s.cursorLayer.usX, s.cursorLayer.usY,
                         s.cursorLayer.ulSizeFlag ? 64 : 32, s.cursorLayer.ulSizeFlag ? 64 : 32);
    // Printed only when the mask is nonzero.
    const uint32_t ulHidden = MOX_Viewer_HiddenLayers();
    if (ulHidden) MOX_Viewer_PagePrint("hidden from the picture: %03X\n", unsigned(ulHidden));
}
