// Handheld backend: the blitter and the rotation engine, started through their registers
// and left to run; MOX_WaitHwBlitter waits for them.
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"

using namespace mmsp2;

namespace {

// Whether nRows rows of ulRowBytes bytes, ullStrideBytes apart from ulOffset on, stay in
// video memory: the engines write physical memory and would run on past its end. All in
// 64 bits, so that no stride wraps around into a small one.
bool InsideVideo(uint32_t ulOffset, uint64_t ullStrideBytes, uint32_t ulRowBytes, uint32_t ulRows) {
    const uint64_t ullEnd = uint64_t(ulOffset) + ullStrideBytes * (ulRows - 1) + ulRowBytes;
    return ullEnd <= GP2X_VIDEO_SIZE;
}

bool Started() { return g_pGP2X_BLITTER && g_GP2X_VIDEO_BASE_PTR; }
}  // namespace

int MOX_HwBitBlt(uint32_t ulDstOffset, uint32_t ulDstStride, uint16_t usWidth,
                 uint16_t usHeight, uint32_t ulSrcOffset, uint32_t ulSrcStride,
                 uint32_t ulFlags, uint16_t usTransparentColor, uint16_t usMonoBackColor,
                 uint16_t usMonoForeColor) {
    // Operations above 15 have no raster function.
    if (!Started() || (ulFlags & 0xFF) > 0xF) return MOX_ERR_FAILED;
    if (!usWidth || !usHeight) return MOX_OK;
    const uint32_t ulFmt = ulFlags >> 8;
    // Strides in bytes; a rectangle of a single row never uses its stride.
    uint64_t ullDstStride = ulDstStride;
    uint32_t ulDstCtrl = 0x40;
    if (!(ulFmt & 1)) {  // 16-bit destination
        ullDstStride *= 2;
        ulDstCtrl = 0x60;
    }
    uint64_t ullSrcStride = ulSrcStride;
    uint32_t ulSrcCtrl;
    switch (ulFmt & 3) {
        case 0:
            ullSrcStride *= 2;
            ulSrcCtrl = 0x1A0;
            break;
        case 1:
            ulSrcCtrl = (ulSrcOffset & 1 ? 0x188 : 0x180) + (ulSrcOffset & 2 ? 0x10 : 0);
            break;
        default:  // 1-bit source
            ullSrcStride /= 8;
            ulSrcCtrl = 0x1C0;
            break;
    }
    const uint32_t ulDstBytes = ulFmt & 1 ? usWidth : 2u * usWidth;
    const uint32_t ulSrcBytes = (ulFmt & 3) == 0 ? 2u * usWidth : (ulFmt & 3) == 1 ? usWidth
                                                                             : (usWidth + 7u) / 8;
    if (!InsideVideo(ulDstOffset, ullDstStride, ulDstBytes, usHeight) ||
        !InsideVideo(ulSrcOffset, ullSrcStride, ulSrcBytes, usHeight))
        return MOX_ERR_FAILED;
    uint32_t ulOp = (ulFlags & 0xFF) | uint32_t(usTransparentColor) << 16 | 0x300;
    if (ulFlags & 0xFC00) ulOp |= 0x800;
    // Operations that ignore the destination or the source do not fetch it.
    if (ulFlags == 0 || ulFlags == 3 || ulFlags == 0xC || ulFlags == 0xF) ulDstCtrl &= ~0x40u;
    if (ulFlags == 0 || ulFlags == 0xA || ulFlags == 5 || ulFlags == 0xF) ulSrcCtrl &= ~0x80u;

    while (GP2X_Blitter(kBlitStart) & 1) {}
    GP2X_SetBlitter(kBlitDstControl, ulDstCtrl + (ulDstOffset & 3) * 8);
    GP2X_SetBlitter(kBlitDstAddress, GP2X_Phys(ulDstOffset));
    GP2X_SetBlitter(kBlitDstStride, uint32_t(ullDstStride));
    GP2X_SetBlitter(kBlitSrcControl, ulSrcCtrl);
    GP2X_SetBlitter(kBlitSrcAddress, GP2X_Phys(ulSrcOffset));
    GP2X_SetBlitter(kBlitSrcStride, uint32_t(ullSrcStride));
    GP2X_SetBlitter(kBlitMonoFore, usMonoForeColor);
    GP2X_SetBlitter(kBlitMonoBack, usMonoBackColor);
    GP2X_SetBlitter(kBlitPattern, 0);
    GP2X_SetBlitter(kBlitSize, usWidth | uint32_t(usHeight) << 16);
    GP2X_SetBlitter(kBlitOperation, ulOp);
    GP2X_SetBlitter(kBlitStart, GP2X_Blitter(kBlitStart) | 1);
    return MOX_OK;
}

// The handheld's blitter has no such mode.
int MOX_HwBitBltSemiFix(uint32_t, uint32_t, uint16_t, uint16_t, uint32_t, uint32_t, uint32_t,
                        uint16_t, uint16_t, uint16_t) {
    return MOX_ERR_NOT_AVAILABLE;
}

int MOX_HwBitBltRotate(uint32_t ulDstOffset, uint32_t ulDstStride, uint16_t usWidth,
                       uint16_t usHeight, uint32_t ulSrcOffset, uint32_t ulSrcStride,
                       uint32_t ulMode) {
    if (!Started()) return MOX_ERR_FAILED;
    if (!usWidth || !usHeight) return MOX_OK;
    uint32_t ulCtrl = (ulMode & 3) << 3;
    uint32_t ulBytes = 1;
    if (ulMode >= 8) {
        ulCtrl |= 4;
        ulBytes = 3;
    } else if (ulMode >= 4) {
        ulCtrl |= 2;
        ulBytes = 2;
    }
    const uint64_t ullSrcStride = uint64_t(ulSrcStride) * ulBytes;
    const uint64_t ullDstStride = uint64_t(ulDstStride) * ulBytes;
    const bool bQuarter = ulMode & 1;
    if (!InsideVideo(ulSrcOffset, ullSrcStride, ulBytes * usWidth, usHeight) ||
        !InsideVideo(ulDstOffset, ullDstStride, ulBytes * (bQuarter ? usHeight : usWidth),
                     bQuarter ? usWidth : usHeight))
        return MOX_ERR_FAILED;
    ulSrcStride = uint32_t(ullSrcStride);
    ulDstStride = uint32_t(ullDstStride);
    // The engine reads from the corner the turned picture starts with.
    const uint32_t ulLastRow = ulSrcStride * (usHeight - 1u);
    const uint32_t ulLastCol = ulBytes * (usWidth - 1u);
    const uint32_t ulStart[4] = {0, ulLastRow, ulLastCol + ulLastRow, ulLastCol};

    while (GP2X_Blitter(kRotControl) & 1) {}
    GP2X_SetBlitter(kRotSrcStride, ulSrcStride);
    GP2X_SetBlitter(kRotDstStride, ulDstStride);
    GP2X_SetBlitter(kRotSize, usWidth | uint32_t(usHeight) << 16);
    GP2X_SetBlitter(kRotSrcAddress, GP2X_Phys(ulSrcOffset) + ulStart[ulMode & 3]);
    GP2X_SetBlitter(kRotDstAddress, GP2X_Phys(ulDstOffset));
    GP2X_SetBlitter(kRotControl, ulCtrl);
    GP2X_SetBlitter(kRotControl, GP2X_Blitter(kRotControl) | 1);
    return MOX_OK;
}
