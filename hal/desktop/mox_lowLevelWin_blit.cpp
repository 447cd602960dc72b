// Desktop backend: the blitter and rotation engine run synchronously on video memory, so
// MOX_WaitHwBlitter has nothing to wait for.
#include "mox_blitter.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

// Carries out the handheld's blits and rotations on the desktop by handing each request, with the
// base pointer of the emulated video memory, to the software engine. The arguments go through
// unchanged and the engine's result comes back as the return value. The base pointer is read
// afresh on every call and passed on without a check, so video memory has to be set up first.
int MOX_HwBitBlt(uint32_t ulDstOffset, uint32_t ulDstStride, uint16_t usWidth,
                 uint16_t usHeight, uint32_t ulSrcOffset, uint32_t ulSrcStride,
                 uint32_t ulFlags, uint16_t usTransparentColor, uint16_t usMonoBackColor,
                 uint16_t usMonoForeColor) {
    return MOX_BlitterRun(g_GP2X_VIDEO_BASE_PTR, ulDstOffset, ulDstStride, usWidth, usHeight,
                          ulSrcOffset, ulSrcStride, ulFlags, usTransparentColor,
                          usMonoBackColor, usMonoForeColor);
}

// Forwards to MOX_HwBitBlt, so a change made there reaches both entry points.
int MOX_HwBitBltSemiFix(uint32_t ulDstOffset, uint32_t ulDstStride, uint16_t usWidth,
                        uint16_t usHeight, uint32_t ulSrcOffset, uint32_t ulSrcStride,
                        uint32_t ulFlags, uint16_t usTransparentColor,
                        uint16_t usMonoBackColor, uint16_t usMonoForeColor) {
    return MOX_HwBitBlt(ulDstOffset, ulDstStride, usWidth, usHeight, ulSrcOffset, ulSrcStride,
                        ulFlags, usTransparentColor, usMonoBackColor, usMonoForeColor);
}

// Rotation has its own engine call, which takes a mode but no flags, transparent colour or mono
// colours.
int MOX_HwBitBltRotate(uint32_t ulDstOffset, uint32_t ulDstStride, uint16_t usWidth,
                       uint16_t usHeight, uint32_t ulSrcOffset, uint32_t ulSrcStride,
                       uint32_t ulMode) {
    return MOX_BlitterRotate(g_GP2X_VIDEO_BASE_PTR, ulDstOffset, ulDstStride, usWidth,
                             usHeight, ulSrcOffset, ulSrcStride, ulMode);
}
