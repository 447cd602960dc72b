// Memory copy and fill routines, and the bit-block copies that build OSD bitmaps.
#include <cstring>

#include "mox_lowLevel.h"

namespace {
// One 32-bit word through a local, so unaligned or overlapping words are well defined.
inline void CopyWord(uint8_t* pDst, const uint8_t* pSrc) {
    uint32_t w;
    std::memcpy(&w, pSrc, 4);
    std::memcpy(pDst, &w, 4);
}

// Bytes up to the next 4-byte boundary of p (at most ulSize).
inline uint32_t HeadBytes(const void* p, uint32_t ulSize) {
    const uint32_t n = uint32_t(-reinterpret_cast<uintptr_t>(p) & 3);
    return n < ulSize ? n : ulSize;
}

// Copies one row of bits: source bits 0..ulWidthBits-1 from pSrc to bits ullDstBit.. of
// pDst. Whole bytes where both sides are byte aligned, otherwise the largest piece that
// stays inside the current source byte and destination byte, merged under a mask.
void CopyBitRow(uint8_t* pDst, uint64_t ullDstBit, const uint8_t* pSrc, uint32_t ulWidthBits) {
    uint32_t i = 0;
    while (i < ulWidthBits) {
        const uint32_t ulSrcShift = i & 7;
        const uint32_t ulDstShift = uint32_t(ullDstBit & 7);
        uint8_t* pD = pDst + (ullDstBit >> 3);
        const uint32_t ulLeft = ulWidthBits - i;
        if (ulSrcShift == 0 && ulDstShift == 0 && ulLeft >= 8) {
            *pD = pSrc[i >> 3];
            i += 8;
            ullDstBit += 8;
            continue;
        }
        uint32_t n = 8 - ulSrcShift;
        if (8 - ulDstShift < n) n = 8 - ulDstShift;
        if (ulLeft < n) n = ulLeft;
        const uint32_t ulMask = (1u << n) - 1;
        const uint32_t ulBits = (uint32_t(pSrc[i >> 3]) >> ulSrcShift) & ulMask;
        *pD = uint8_t((*pD & ~(ulMask << ulDstShift)) | ulBits << ulDstShift);
        i += n;
        ullDstBit += n;
    }
}

// Rows go to one bitmap (row r at row r) or, split, alternate between two field bitmaps
// (row r at row r / 2 of field r & 1).
void CopyBitBlock(uint8_t* pDstEven, uint8_t* pDstOdd, bool bSplit, uint32_t ulDstBitOffset,
                  uint32_t ulDstStrideBits, const uint8_t* pSrc, uint32_t ulWidthBits,
                  uint32_t ulHeight) {
    const uint32_t ulSrcStride = uint32_t((uint64_t(ulWidthBits) + 7) >> 3);
    for (uint32_t r = 0; r < ulHeight; ++r, pSrc += ulSrcStride) {
        uint8_t* pDst = bSplit && (r & 1) ? pDstOdd : pDstEven;
        const uint64_t ullRow = bSplit ? r >> 1 : r;
        CopyBitRow(pDst, ulDstBitOffset + ullRow * ulDstStrideBits, pSrc, ulWidthBits);
    }
}
}  // namespace

void MOX_MEMORY_XFER_32BIT_FUNC(const void* pSrc, void* pDst, uint32_t ulSize) {
    const uint8_t* s = static_cast<const uint8_t*>(pSrc);
    uint8_t* d = static_cast<uint8_t*>(pDst);
    for (uint32_t n = ulSize >> 2; n; --n, s += 4, d += 4) CopyWord(d, s);
}

void MOX_MEMCPY(void* pDst, const void* pSrc, uint32_t ulSize) {
    const uint8_t* s = static_cast<const uint8_t*>(pSrc);
    uint8_t* d = static_cast<uint8_t*>(pDst);
    uint32_t ulHead = ulSize;
    if (((reinterpret_cast<uintptr_t>(s) ^ reinterpret_cast<uintptr_t>(d)) & 3) == 0)
        ulHead = HeadBytes(d, ulSize);
    for (uint32_t i = 0; i < ulHead; ++i) *d++ = *s++;
    ulSize -= ulHead;
    for (; ulSize >= 4; ulSize -= 4, s += 4, d += 4) CopyWord(d, s);
    while (ulSize--) *d++ = *s++;
}

void* MOX_FAST_MEMSET(void* pDst, uint32_t ulValue32, uint32_t ulSize) {
    uint8_t* d = static_cast<uint8_t*>(pDst);
    for (uint32_t n = ulSize >> 2; n; --n, d += 4) std::memcpy(d, &ulValue32, 4);
    return d;
}

void MOX_MEMSET(void* pDst, uint8_t ucValue, uint32_t ulSize) {
    uint8_t* d = static_cast<uint8_t*>(pDst);
    const uint32_t ulHead = HeadBytes(d, ulSize);
    for (uint32_t i = 0; i < ulHead; ++i) *d++ = ucValue;
    ulSize -= ulHead;
    d = static_cast<uint8_t*>(MOX_FAST_MEMSET(d, ucValue * 0x01010101u, ulSize));
    for (ulSize &= 3; ulSize; --ulSize) *d++ = ucValue;
}

void MOX_BLKMEMCPY(void* pDst, uint32_t ulDstBitOffset, uint32_t ulDstStrideBits,
                   const void* pSrc, uint32_t ulWidthBits, uint32_t ulHeight) {
    CopyBitBlock(static_cast<uint8_t*>(pDst), nullptr, false, ulDstBitOffset, ulDstStrideBits,
                 static_cast<const uint8_t*>(pSrc), ulWidthBits, ulHeight);
}

void MOX_BLKMEMCPY_INTERLACE(void* pDstEven, void* pDstOdd, uint32_t ulDstBitOffset,
                             uint32_t ulDstStrideBits, const void* pSrc, uint32_t ulWidthBits,
                             uint32_t ulHeight) {
    CopyBitBlock(static_cast<uint8_t*>(pDstEven), static_cast<uint8_t*>(pDstOdd), true,
                 ulDstBitOffset, ulDstStrideBits, static_cast<const uint8_t*>(pSrc),
                 ulWidthBits, ulHeight);
}
