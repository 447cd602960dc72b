// Temporary: the library's memory routines that the overlay builds its pictures with, until
// the shared memory helpers are available. Same names and results.
#ifndef OVERLAY_HELPERS_PENDING_H
#define OVERLAY_HELPERS_PENDING_H

#include <cstdint>

void MOX_MEMCPY(void* pDst, const void* pSrc, uint32_t ulSize);
void MOX_MEMSET(void* pDst, uint8_t ucValue, uint32_t ulSize);
// Copies ulHeight rows of ulWidthBits bits (source rows packed to whole bytes) to the bits
// from ulDstBitOffset of pDst, rows ulDstStrideBits apart. Other destination bits keep
// their values.
void MOX_BLKMEMCPY(void* pDst, uint32_t ulDstBitOffset, uint32_t ulDstStrideBits,
                   const void* pSrc, uint32_t ulWidthBits, uint32_t ulHeight);
// The same with even source rows going to pDstEven and odd rows to pDstOdd, each
// destination advancing by the stride after each of its rows.
void MOX_BLKMEMCPY_INTERLACE(void* pDstEven, void* pDstOdd, uint32_t ulDstBitOffset,
                             uint32_t ulDstStrideBits, const void* pSrc,
                             uint32_t ulWidthBits, uint32_t ulHeight);

#endif  // OVERLAY_HELPERS_PENDING_H
