// The blitter and rotation engine, working on a given block of video memory: the desktop
// backend runs them on its own video memory, a model of the handheld's blitter on its
// simulated one. Parameters and flags are those of MOX_HwBitBlt and MOX_HwBitBltRotate.
#ifndef MOX_BLITTER_H
#define MOX_BLITTER_H

#include <cstdint>

// Flag bits of a blit.
constexpr uint32_t MOX_BLIT_ROP_MASK = 0xFF;
constexpr uint32_t MOX_BLIT_8BIT = 0x100;
constexpr uint32_t MOX_BLIT_MONO_SOURCE = 0x200;
constexpr uint32_t MOX_BLIT_TRANSPARENCY = 0xFC00;

// Raster operation n (0..15) of source S and destination D, bit by bit: the result bit for
// source bit s and destination bit d is bit 2s + d of n.
uint16_t MOX_BlitterRop(uint32_t ulRop, uint16_t usS, uint16_t usD);

// Runs one blit over pVideoMem (MOX_VIDEO_MEM_SIZE bytes). MOX_ERR_FAILED, with nothing
// written, for an operation above 15 or a source or destination reaching outside.
int MOX_BlitterRun(uint8_t* pVideoMem, uint32_t ulDstOffset, uint32_t ulDstStride,
                   uint16_t usWidth, uint16_t usHeight, uint32_t ulSrcOffset,
                   uint32_t ulSrcStride, uint32_t ulFlags, uint16_t usTransparentColor,
                   uint16_t usMonoBackColor, uint16_t usMonoForeColor);

// Runs one rotated copy over pVideoMem; MOX_ERR_FAILED, with nothing written, when either
// rectangle reaches outside.
int MOX_BlitterRotate(uint8_t* pVideoMem, uint32_t ulDstOffset, uint32_t ulDstStride,
                      uint16_t usWidth, uint16_t usHeight, uint32_t ulSrcOffset,
                      uint32_t ulSrcStride, uint32_t ulMode);

#endif  // MOX_BLITTER_H
