// Desktop backend: the sub-picture layer's setters, read by the compositor's SPU step.
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

// Stores the sub-picture layer's switches, data offsets and colours in the shared display state.
// The offsets are kept without being checked or followed.
int MOX_SetSPUPlane(int bEnable, int bOnTopOfOSD, int bHighlight, uint32_t ulBaseCmdOffset,
                    uint32_t ulHighlightInfoOffset) {
    g_bSPULayerEnable = bEnable;
    g_bSPUonTopOfOSDLayer = bOnTopOfOSD;
    g_bSPUHighlight = bHighlight;
    g_ulSPUBaseCmdOffset = ulBaseCmdOffset;
    g_ulSPUHighlightInfoOffset = ulHighlightInfoOffset;
    return MOX_OK;
}

int MOX_SetSPUColor(uint16_t usIndex, uint32_t ulYUY2) {
    // The palette has 16 entries, 0 to 15; a higher index is refused before anything is written.
    if (usIndex > 15) return MOX_ERR_FAILED;
    g_ulSPUPalette[usIndex] = ulYUY2;
    return MOX_OK;
}
