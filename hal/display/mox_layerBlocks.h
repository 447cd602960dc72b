// The words of the display controller's in-memory blocks (OSD area headers, sub-picture
// command blocks), built the same way by both backends. Offset fields are passed as the
// caller's hardware sees them: video-memory offsets on the desktop, physical addresses on
// the handheld.
#ifndef MOX_LAYERBLOCKS_H
#define MOX_LAYERBLOCKS_H

#include <cstdint>

#include "mox_videoMemory.h"

// An OSD header whose next-header offset (a video-memory offset) lies at or beyond the end
// of video memory is the last of its chain; the offset is then stored as it is.
inline bool MOX_OSDChainEnds(uint32_t ulNextHeaderOffset) {
    return ulNextHeaderOffset >= MOX_VIDEO_MEM_SIZE;
}

constexpr uint32_t MOX_SPU_MAX_CHANGE_ENTRIES = 15;
// Longest change command: one word, fifteen entry pairs, the terminator.
constexpr int MOX_SPU_CHANGE_CMD_MAX_WORDS = 1 + 2 * 15 + 1;

// OSD area header: next header, lines and format, columns and transparency; bLast marks
// the last area of a chain.
void MOX_OSDHeaderWords(uint32_t ulWords[3], uint32_t ulNext, bool bLast,
                        uint16_t usStartX, uint16_t usStartY, uint16_t usEndX,
                        uint16_t usEndY, uint16_t usBitsPerPixel, int bRLE,
                        int bUseRegionAlpha, int bTransparency, uint16_t usRegionAlpha,
                        uint8_t ucTransparentIndex);

// Sub-picture base command block for an LCD (bTV 0) or TV output.
void MOX_SPUBaseCmdWords(uint32_t ulWords[7], bool bTV, int bUseChangeCmds,
                         uint32_t ulChangeCmd, uint16_t usColors, uint16_t usContrasts,
                         uint16_t usStartY, uint16_t usEndY, uint32_t ulEvenFieldData,
                         uint32_t ulOddFieldData);

// One change command (and the terminator when bLast); the number of words, or 0 for a
// count above 15 or missing arrays.
int MOX_SPUChangeCmdWords(uint32_t ulWords[MOX_SPU_CHANGE_CMD_MAX_WORDS], int bLast,
                          uint16_t usStartY, uint16_t usEndY, uint16_t usCount,
                          const uint16_t* pusStartX, const uint16_t* pusEndX,
                          const uint16_t* pusColors, const uint16_t* pusContrasts);

void MOX_SPUHighlightWords(uint32_t ulWords[3], uint16_t usStartX, uint16_t usStartY,
                           uint16_t usEndX, uint16_t usEndY, uint16_t usColors,
                           uint16_t usContrasts);

// Stores nWords words at ulOffset rounded down to a multiple of 4 of a video memory of
// ulSize bytes, little-endian or big-endian; false, storing nothing, when they do not fit.
bool MOX_PutBlockWords(uint8_t* pVideo, uint32_t ulSize, uint32_t ulOffset,
                       const uint32_t* pulWords, int nWords, bool bBigEndian);

#endif  // MOX_LAYERBLOCKS_H
