// The OSD and sub-picture blocks' words, bit by bit as the controller reads them, and the
// store that puts them into video memory.
#include "mox_layerBlocks.h"

// Each field is masked to its width, so an oversized coordinate loses its high bits instead of
// spilling into its neighbour: ends keep 11 bits, starts only 10, so a start of 1024 is stored as
// 0.
void MOX_OSDHeaderWords(uint32_t ulWords[3], uint32_t ulNext, bool bLast,
                        uint16_t usStartX, uint16_t usStartY, uint16_t usEndX,
                        uint16_t usEndY, uint16_t usBitsPerPixel, int bRLE,
                        int bUseRegionAlpha, int bTransparency, uint16_t usRegionAlpha,
                        uint8_t ucTransparentIndex) {
    // Any depth other than 4 or 8 gets code 0.
    const uint32_t ulSizeCode = usBitsPerPixel == 4 ? 1u : usBitsPerPixel == 8 ? 2u : 0u;
    ulWords[0] = ulNext;
    ulWords[1] = (usEndY & 0x7FFu) | (usStartY & 0x3FFu) << 11 | (usRegionAlpha & 0xFu) << 22 |
                 (bUseRegionAlpha ? 1u << 26 : 0u) | ulSizeCode << 28 | (bRLE ? 1u << 30 : 0u) |
                 (bLast ? 1u << 31 : 0u);
    ulWords[2] = (usEndX & 0x7FFu) | (usStartX & 0x3FFu) << 11 |
                 uint32_t(ucTransparentIndex) << 22 | (bTransparency ? 1u << 30 : 0u);
}

void MOX_SPUBaseCmdWords(uint32_t ulWords[7], bool bTV, int bUseChangeCmds,
                         uint32_t ulChangeCmd, uint16_t usColors, uint16_t usContrasts,
                         uint16_t usStartY, uint16_t usEndY, uint32_t ulEvenFieldData,
                         uint32_t ulOddFieldData) {
    // Line length in bytes of the output and its last column.
    ulWords[0] = (bTV ? 1440u : 640u) | (bUseChangeCmds ? 1u : 0u);
    // The flag can share the word above because both line lengths are even and leave bit 0 free:
    // TV with change commands gives 1441.
    ulWords[1] = uint32_t(usColors) << 16 | usContrasts;
    ulWords[2] = bTV ? 719u : 319u;
    ulWords[3] = uint32_t(usStartY) << 16 | usEndY;
    ulWords[4] = ulEvenFieldData;
    ulWords[5] = ulOddFieldData;
    ulWords[6] = ulChangeCmd;
}

int MOX_SPUChangeCmdWords(uint32_t ulWords[MOX_SPU_CHANGE_CMD_MAX_WORDS], int bLast,
                          uint16_t usStartY, uint16_t usEndY, uint16_t usCount,
                          const uint16_t* pusStartX, const uint16_t* pusEndX,
                          const uint16_t* pusColors, const uint16_t* pusContrasts) {
    // The count has four bits below usStartY, so 16 would run into the start line, and its entries
    // would overrun the caller's array.
    if (usCount > MOX_SPU_MAX_CHANGE_ENTRIES) return 0;
    if (usCount && (!pusStartX || !pusEndX || !pusColors || !pusContrasts)) return 0;
    int n = 0;
    // Start 10, end 20 and two entries give 0x000A2014; the mask on usEndY keeps it out of the
    // count.
    ulWords[n++] = uint32_t(usStartY) << 16 | uint32_t(usCount) << 12 | (usEndY & 0xFFFu);
    for (int i = 0; i < usCount; ++i) {
        ulWords[n++] = uint32_t(pusColors[i]) << 16 | pusContrasts[i];
        ulWords[n++] = uint32_t(pusStartX[i]) << 16 | pusEndX[i];
    }
    // Without bLast the command ends unterminated, so another can follow it directly. Two entries
    // take 5 words, or 6 with the terminator.
    if (bLast) ulWords[n++] = 0xFFFFFFFF;
    return n;
}

void MOX_SPUHighlightWords(uint32_t ulWords[3], uint16_t usStartX, uint16_t usStartY,
                           uint16_t usEndX, uint16_t usEndY, uint16_t usColors,
                           uint16_t usContrasts) {
    ulWords[0] = uint32_t(usStartX) << 16 | usEndX;
    ulWords[1] = uint32_t(usStartY) << 16 | usEndY;
    ulWords[2] = uint32_t(usColors) << 16 | usContrasts;
}

bool MOX_PutBlockWords(uint8_t* pVideo, uint32_t ulSize, uint32_t ulOffset,
                       const uint32_t* pulWords, int nWords, bool bBigEndian) {
    ulOffset &= ~3u;
    // The offset is compared with the size before the subtraction, which would otherwise wrap to a
    // huge room for an offset past the end.
    if (!pVideo || nWords < 0 || ulOffset > ulSize || ulSize - ulOffset < 4u * uint32_t(nWords))
        return false;
    uint8_t* p = pVideo + ulOffset;
    // Shifting the bytes out makes the result independent of the host's byte order: 0x11223344 is
    // stored as 11 22 33 44 big-endian, 44 33 22 11 little-endian.
    for (int i = 0; i < nWords; ++i, p += 4)
        for (int b = 0; b < 4; ++b)
            p[b] = uint8_t(pulWords[i] >> (bBigEndian ? 24 - 8 * b : 8 * b));
    return true;
}
