// The viewer's pending commands and hidden layers.
#include "mox_viewer.h"

namespace {
uint32_t s_ulPending = 0;
uint32_t s_ulHidden = 0;
}  // namespace

void MOX_Viewer_Press(uint32_t ulCommands) { s_ulPending |= ulCommands; }

uint32_t MOX_Viewer_TakeFrameCommands() {
    // A pending screenshot is masked out and stays pending until MOX_Viewer_TakeScreenshotRequest
    // collects it.
    const uint32_t ulTaken = s_ulPending & (MOX_VIEW_FREEZE | MOX_VIEW_STEP | MOX_VIEW_RECORDS);
    s_ulPending &= ~ulTaken;
    return ulTaken;
}

int MOX_Viewer_TakeScreenshotRequest() {
    if (!(s_ulPending & MOX_VIEW_SCREENSHOT)) return 0;
    s_ulPending &= ~MOX_VIEW_SCREENSHOT;
    return 1;
}

// Exclusive or, so toggling the same layer twice shows it again; bits outside MOX_LAYER_ALL are
// dropped.
void MOX_Viewer_ToggleLayers(uint32_t ulLayers) { s_ulHidden ^= ulLayers & MOX_LAYER_ALL; }
uint32_t MOX_Viewer_HiddenLayers() { return s_ulHidden; }

void MOX_Viewer_Reset() {
    s_ulPending = 0;
    s_ulHidden = 0;
}
