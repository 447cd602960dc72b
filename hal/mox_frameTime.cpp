// Frame timing on top of either backend's MOX_GetTime: milliseconds since the first frame
// measured after the last reset, and the number of frames measured.
#include "mox_lowLevel.h"

// Frames measured since the last reset: a backend variable, which its start-up resets.
extern uint32_t g_ulGP2X_FRAME_COUNT;

namespace {
uint32_t ulBaseFrameTime = 0;  // clock at the first frame after a reset
}  // namespace

int MOX_ResetFrameTime() {
    g_ulGP2X_FRAME_COUNT = 0;
    return MOX_OK;
}

int MOX_GetFrameCount(uint32_t* pulFrameCount) {
    if (!pulFrameCount) return MOX_ERR_FAILED;
    *pulFrameCount = g_ulGP2X_FRAME_COUNT;
    return MOX_OK;
}

int MOX_GetFrameTime(uint32_t* pulMilliseconds) {
    // Refused before it counts a frame.
    if (!pulMilliseconds) return MOX_ERR_FAILED;
    uint32_t ulNow = 0;
    MOX_GetTime(&ulNow);
    if (g_ulGP2X_FRAME_COUNT == 0) ulBaseFrameTime = ulNow;
    *pulMilliseconds = ulNow - ulBaseFrameTime;
    ++g_ulGP2X_FRAME_COUNT;
    return MOX_OK;
}
