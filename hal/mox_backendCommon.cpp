// What both backends do alike: the block writers (OSD area headers little-endian,
// sub-picture blocks big-endian, as the display controller reads them), the video-memory
// pointers and the logical display size.
#include "mox_backendCommon.h"

#include "mox_layerBlocks.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"

namespace {
// Memory is asked for at each call, not kept, so a block goes wherever the backend's video memory
// is at that moment. The store's success or refusal becomes the status code that the writers below
// return.
int Put(uint32_t ulOffset, const uint32_t* pulWords, int nWords, bool bBigEndian) {
    const MOX_BlockMemory m = MOX_BackendVideoMemory();
    return MOX_PutBlockWords(m.pVideo, m.ulSize, ulOffset, pulWords, nWords, bBigEndian)
               ? MOX_OK
               : MOX_ERR_FAILED;
}

// With a base of 0x1000, offset 0x20 becomes 0x1020; with base 0 it stays 0x20. The sum is not
// range-checked.
uint32_t Address(uint32_t ulOffset) { return MOX_BackendVideoMemory().ulAddressBase + ulOffset; }
}  // namespace

int MOX_WriteOSDHeader(uint32_t ulOffset, uint32_t ulNextHeaderOffset, uint16_t usStartX,
                       uint16_t usStartY, uint16_t usEndX, uint16_t usEndY,
                       uint16_t usBitsPerPixel, int bRLE, int bUseRegionAlpha,
                       int bTransparency, uint16_t usRegionAlpha, uint8_t ucTransparentIndex) {
    const bool bLast = MOX_OSDChainEnds(ulNextHeaderOffset);
    // The value that ends a chain is a mark, not an offset, so it must go in without the base
    // added.
    const uint32_t ulNext = bLast ? ulNextHeaderOffset : Address(ulNextHeaderOffset);
    uint32_t ulWords[3];
    MOX_OSDHeaderWords(ulWords, ulNext, bLast, usStartX, usStartY, usEndX, usEndY,
                       usBitsPerPixel, bRLE, bUseRegionAlpha, bTransparency, usRegionAlpha,
                       ucTransparentIndex);
    return Put(ulOffset, ulWords, 3, false);
}

int MOX_WriteSPUBaseCmd(uint32_t ulOffset, int bUseChangeCmds, uint32_t ulChangeCmdOffset,
                        uint16_t usColors, uint16_t usContrasts, uint16_t usStartY,
                        uint16_t usEndY, uint32_t ulEvenFieldDataOffset,
                        uint32_t ulOddFieldDataOffset) {
    uint32_t ulWords[7];
    // The display mode is read while the block is built, so a later mode change does not alter
    // blocks already stored.
    MOX_SPUBaseCmdWords(ulWords, !MOX_IsLCDMode(g_ulDISPLAY_MODE), bUseChangeCmds,
                        Address(ulChangeCmdOffset), usColors, usContrasts, usStartY, usEndY,
                        Address(ulEvenFieldDataOffset), Address(ulOddFieldDataOffset));
    return Put(ulOffset, ulWords, 7, true);
}

int MOX_WriteSPUChangeCmd(uint32_t ulOffset, int bLast, uint16_t usStartY, uint16_t usEndY,
                          uint16_t usCount, const uint16_t* pusStartX, const uint16_t* pusEndX,
                          const uint16_t* pusColors, const uint16_t* pusContrasts) {
    uint32_t ulWords[MOX_SPU_CHANGE_CMD_MAX_WORDS];
    const int n = MOX_SPUChangeCmdWords(ulWords, bLast, usStartY, usEndY, usCount, pusStartX,
                                        pusEndX, pusColors, pusContrasts);
    // A count of zero words means no command was built; the call then fails and video memory stays
    // as it was.
    return n ? Put(ulOffset, ulWords, n, true) : MOX_ERR_FAILED;
}

int MOX_WriteSPUHighlightInfo(uint32_t ulOffset, uint16_t usStartX, uint16_t usStartY,
                              uint16_t usEndX, uint16_t usEndY, uint16_t usColors,
                              uint16_t usContrasts) {
    // Only coordinates, colors and contrasts go in here, so nothing needs the address base.
    uint32_t ulWords[3];
    MOX_SPUHighlightWords(ulWords, usStartX, usStartY, usEndX, usEndY, usColors, usContrasts);
    return Put(ulOffset, ulWords, 3, true);
}

int MOX_GetVideoBasePtr(uint8_t** ppVideoBase) {
    // Only the caller's own pointer is checked: before start-up the call still succeeds and hands
    // back null.
    if (!ppVideoBase) return MOX_ERR_FAILED;
    *ppVideoBase = MOX_BackendVideoMemory().pVideo;
    return MOX_OK;
}

uint8_t* MOX_GetVideoPtrOn920(uint32_t ulOffset) {
    // Nothing to point into before start-up, nor past the end of video memory.
    const MOX_BlockMemory m = MOX_BackendVideoMemory();
    // For a size of 0x100, offset 0xFF is the last one accepted. Only the first byte is checked,
    // so the caller must keep its own length inside the memory.
    if (!m.pVideo || ulOffset >= m.ulSize) return nullptr;
    return m.pVideo + ulOffset;
}

int MOX_GetDisplaySize(int* pnWidth, int* pnHeight) {
    // Both pointers are tested before either is written, so a failed call changes neither value.
    if (!pnWidth || !pnHeight) return MOX_ERR_FAILED;
    *pnWidth = g_nScreenSizeX;
    *pnHeight = g_nScreenSizeY;
    return MOX_OK;
}
