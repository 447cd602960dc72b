// The block writers of both backends: OSD area headers little-endian, sub-picture blocks
// big-endian, as the display controller reads them.
#include "mox_layerBlockWriters.h"

#include "mox_layerBlocks.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"

namespace {
// Looks the memory up on each call, so a block goes to the video memory the backend names at that
// moment. The size goes along with the words, and a refusal by MOX_PutBlockWords becomes
// MOX_ERR_FAILED.
int Put(uint32_t ulOffset, const uint32_t* pulWords, int nWords, bool bBigEndian) {
    const MOX_BlockMemory m = MOX_LayerBlockMemory();
    return MOX_PutBlockWords(m.pVideo, m.ulSize, ulOffset, pulWords, nWords, bBigEndian)
               ? MOX_OK
               : MOX_ERR_FAILED;
}

// Plain 32-bit sum without a range check; with base 0 the offset comes back unchanged.
uint32_t Address(uint32_t ulOffset) { return MOX_LayerBlockMemory().ulAddressBase + ulOffset; }
}  // namespace

int MOX_WriteOSDHeader(uint32_t ulOffset, uint32_t ulNextHeaderOffset, uint16_t usStartX,
                       uint16_t usStartY, uint16_t usEndX, uint16_t usEndY,
                       uint16_t usBitsPerPixel, int bRLE, int bUseRegionAlpha,
                       int bTransparency, uint16_t usRegionAlpha, uint8_t ucTransparentIndex) {
    // Tested on the raw offset, because the end-of-chain limit is counted in video-memory offsets,
    // not addresses.
    const bool bLast = MOX_OSDChainEnds(ulNextHeaderOffset);
    // An end marker skips the base: with a base of 0x1000, 0xFFFFFFFF would wrap to 0xFFF and look
    // like a real address.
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
    // The mode is read now, so a block written in an LCD mode keeps that width after a switch to
    // TV until it is written again.
    MOX_SPUBaseCmdWords(ulWords, !MOX_IsLCDMode(g_ulDISPLAY_MODE), bUseChangeCmds,
                        Address(ulChangeCmdOffset), usColors, usContrasts, usStartY, usEndY,
                        Address(ulEvenFieldDataOffset), Address(ulOddFieldDataOffset));
    return Put(ulOffset, ulWords, 7, true);
}

int MOX_WriteSPUChangeCmd(uint32_t ulOffset, int bLast, uint16_t usStartY, uint16_t usEndY,
                          uint16_t usCount, const uint16_t* pusStartX, const uint16_t* pusEndX,
                          const uint16_t* pusColors, const uint16_t* pusContrasts) {
    uint32_t ulWords[MOX_SPU_CHANGE_CMD_MAX_WORDS];
    // The length varies: two column entries take 4 + 8 x 2 = 20 bytes, five words, before any
    // terminator.
    const int n = MOX_SPUChangeCmdWords(ulWords, bLast, usStartY, usEndY, usCount, pusStartX,
                                        pusEndX, pusColors, pusContrasts);
    // A count of 0 words means the command was refused, so video memory stays untouched.
    return n ? Put(ulOffset, ulWords, n, true) : MOX_ERR_FAILED;
}

int MOX_WriteSPUHighlightInfo(uint32_t ulOffset, uint16_t usStartX, uint16_t usStartY,
                              uint16_t usEndX, uint16_t usEndY, uint16_t usColors,
                              uint16_t usContrasts) {
    uint32_t ulWords[3];
    // This block holds no address fields, so no base is added.
    MOX_SPUHighlightWords(ulWords, usStartX, usStartY, usEndX, usEndY, usColors, usContrasts);
    return Put(ulOffset, ulWords, 3, true);
}
