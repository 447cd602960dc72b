// Desktop backend: the sub-picture layer's setters and the writers of its blocks in video
// memory (big-endian words), read by the compositor's SPU step.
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
    // Line length in bytes of the output and its last column.
    const bool bTV = MOX_IsTVMode(g_ulDISPLAY_MODE);
    const uint32_t ulWords[7] = {
        (bTV ? 1440u : 640u) | (bUseChangeCmds ? 1u : 0u),
        uint32_t(usColors) << 16 | usContrasts,
        bTV ? 719u : 319u,
        uint32_t(usStartY) << 16 | usEndY,
        ulEvenFieldDataOffset,
        ulOddFieldDataOffset,
        ulChangeCmdOffset,
    };
    return MOX_WinPutWords(ulOffset, ulWords, 7, true);
}

int MOX_WriteSPUChangeCmd(uint32_t ulOffset, int bLast, uint16_t usStartY, uint16_t usEndY,
                          uint16_t usCount, const uint16_t* pusStartX, const uint16_t* pusEndX,
                          const uint16_t* pusColors, const uint16_t* pusContrasts) {
    if (usCount > 15) return MOX_ERR_FAILED;
    if (usCount && (!pusStartX || !pusEndX || !pusColors || !pusContrasts))
        return MOX_ERR_FAILED;
    uint32_t ulWords[1 + 15 * 2 + 1];
    int n = 0;
    ulWords[n++] = uint32_t(usStartY) << 16 | uint32_t(usCount) << 12 | (usEndY & 0xFFFu);
    for (int i = 0; i < usCount; ++i) {
        ulWords[n++] = uint32_t(pusColors[i]) << 16 | pusContrasts[i];
        ulWords[n++] = uint32_t(pusStartX[i]) << 16 | pusEndX[i];
    }
    if (bLast) ulWords[n++] = 0xFFFFFFFF;
    return MOX_WinPutWords(ulOffset, ulWords, n, true);
}

int MOX_WriteSPUHighlightInfo(uint32_t ulOffset, uint16_t usStartX, uint16_t usStartY,
                              uint16_t usEndX, uint16_t usEndY, uint16_t usColors,
                              uint16_t usContrasts) {
    const uint32_t ulWords[3] = {
        uint32_t(usStartX) << 16 | usEndX,
        uint32_t(usStartY) << 16 | usEndY,
        uint32_t(usColors) << 16 | usContrasts,
    };
    return MOX_WinPutWords(ulOffset, ulWords, 3, true);
}
