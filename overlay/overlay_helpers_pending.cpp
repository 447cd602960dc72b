// Temporary plain versions of the library's memory routines (see the header).
#include "overlay_helpers_pending.h"

#include <cstring>

namespace {
// Copies packed bitmaps bit by bit, so a destination may start at any bit offset. Both block
// routines go through CopyRows, which picks the destination and line for each source row and
// leaves the bits to CopyBits; the plain copy and fill go straight to the C library.
void CopyBits(uint8_t* pDst, uint32_t ulDstBit, const uint8_t* pSrc, uint32_t ulBits) {
    for (uint32_t i = 0; i < ulBits; ++i, ++ulDstBit) {
        const int nBit = (pSrc[i / 8] >> (i % 8)) & 1;
        uint8_t& b = pDst[ulDstBit / 8];
        // Clears the target bit before setting it, so old contents do not show through.
        b = uint8_t((b & ~(1u << (ulDstBit % 8))) | (unsigned(nBit) << (ulDstBit % 8)));
    }
}

// pOdd null: every row to pEven, one stride apart; else odd rows to pOdd, each destination
// with its own row counter.
void CopyRows(uint8_t* pEven, uint8_t* pOdd, uint32_t ulDstBitOffset, uint32_t ulStrideBits,
              const uint8_t* pRow, uint32_t ulWidthBits, uint32_t ulHeight) {
    // The source advances on every row, whichever destination takes it; 22 bits advance it by 3
    // bytes.
    for (uint32_t r = 0; r < ulHeight; ++r, pRow += (ulWidthBits + 7) / 8) {
        uint8_t* pDst = pOdd && (r & 1) ? pOdd : pEven;
        const uint32_t ulLine = pOdd ? r / 2 : r;
        CopyBits(pDst, ulDstBitOffset + ulLine * ulStrideBits, pRow, ulWidthBits);
    }
}
}  // namespace

void MOX_MEMCPY(void* pDst, const void* pSrc, uint32_t ulSize) {
    // memmove, so overlapping ranges copy correctly.
    std::memmove(pDst, pSrc, ulSize);
}

void MOX_MEMSET(void* pDst, uint8_t ucValue, uint32_t ulSize) {
    std::memset(pDst, ucValue, ulSize);
}

void MOX_BLKMEMCPY(void* pDst, uint32_t ulDstBitOffset, uint32_t ulDstStrideBits,
                   const void* pSrc, uint32_t ulWidthBits, uint32_t ulHeight) {
    // The null odd pointer selects the non-interlaced layout.
    CopyRows(static_cast<uint8_t*>(pDst), nullptr, ulDstBitOffset, ulDstStrideBits,
             static_cast<const uint8_t*>(pSrc), ulWidthBits, ulHeight);
}

void MOX_BLKMEMCPY_INTERLACE(void* pDstEven, void* pDstOdd, uint32_t ulDstBitOffset,
                             uint32_t ulDstStrideBits, const void* pSrc,
                             uint32_t ulWidthBits, uint32_t ulHeight) {
    CopyRows(static_cast<uint8_t*>(pDstEven), static_cast<uint8_t*>(pDstOdd),
             ulDstBitOffset, ulDstStrideBits, static_cast<const uint8_t*>(pSrc),
             ulWidthBits, ulHeight);
}
