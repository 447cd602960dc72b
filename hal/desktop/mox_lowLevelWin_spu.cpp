// Desktop backend: the sub-picture layer's setters and the writers of its blocks in video
// memory (big-endian words), read by the compositor's SPU step.
#include "mox_layerBlocks.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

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
    if (usIndex > 15) return MOX_ERR_FAILED;
    g_ulSPUPalette[usIndex] = ulYUY2;
    return MOX_OK;
}

int MOX_WriteSPUBaseCmd(uint32_t ulOffset, int bUseChangeCmds, uint32_t ulChangeCmdOffset,
                        uint16_t usColors, uint16_t usContrasts, uint16_t usStartY,
                        uint16_t usEndY, uint32_t ulEvenFieldDataOffset,
                        uint32_t ulOddFieldDataOffset) {
    uint32_t ulWords[7];
    MOX_SPUBaseCmdWords(ulWords, !MOX_IsLCDMode(g_ulDISPLAY_MODE), bUseChangeCmds,
                        ulChangeCmdOffset, usColors, usContrasts, usStartY, usEndY,
                        ulEvenFieldDataOffset, ulOddFieldDataOffset);
    return MOX_WinPutWords(ulOffset, ulWords, 7, true);
}

int MOX_WriteSPUChangeCmd(uint32_t ulOffset, int bLast, uint16_t usStartY, uint16_t usEndY,
                          uint16_t usCount, const uint16_t* pusStartX, const uint16_t* pusEndX,
                          const uint16_t* pusColors, const uint16_t* pusContrasts) {
    uint32_t ulWords[MOX_SPU_CHANGE_CMD_MAX_WORDS];
    const int n = MOX_SPUChangeCmdWords(ulWords, bLast, usStartY, usEndY, usCount, pusStartX,
                                        pusEndX, pusColors, pusContrasts);
    return n ? MOX_WinPutWords(ulOffset, ulWords, n, true) : MOX_ERR_FAILED;
}

int MOX_WriteSPUHighlightInfo(uint32_t ulOffset, uint16_t usStartX, uint16_t usStartY,
                              uint16_t usEndX, uint16_t usEndY, uint16_t usColors,
                              uint16_t usContrasts) {
    uint32_t ulWords[3];
    MOX_SPUHighlightWords(ulWords, usStartX, usStartY, usEndX, usEndY, usColors, usContrasts);
    return MOX_WinPutWords(ulOffset, ulWords, 3, true);
}
