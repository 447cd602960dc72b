// The clipped copy of an 8-bit sprite into an 8- or 16-bit picture, shared by the second
// core's program and the main CPU's effect toolkit. Freestanding: it calls no library, so
// the second CPU's image can carry it.
#ifndef SPRITECOPY_H
#define SPRITECOPY_H

#include <stdint.h>

namespace sprite_copy {
// One axis of a clipped copy: first destination and source unit and how many are copied.
// Works in 64 bits so that no sum of position and size overflows.
struct Span {
    int nDst, nSrc, nCount;
};

inline Span ClipAxis(int nPos, int nSrcLen, int nDstLen) {
    const int64_t llSkip = nPos < 0 ? -int64_t(nPos) : 0;
    const int64_t llStart = nPos < 0 ? 0 : nPos;
    int64_t llCount = int64_t(nSrcLen) - llSkip;
    if (llCount > int64_t(nDstLen) - llStart) llCount = int64_t(nDstLen) - llStart;
    if (llCount <= 0) return {0, 0, 0};
    return {int(llStart), int(llSkip), int(llCount)};
}

// Copies an nSrcW x nSrcH sprite (pitch nSrcW) to (x, y) of an nDstW x nDstH picture
// (pitch nDstW), clipped on all four edges; with bKeyed, bytes equal to ucKey are left
// out. A byte b becomes the pixel with b in every byte (b, or (b << 8) | b).
template <class Pixel>
void CopySprite8(Pixel* pDst, int nDstW, int nDstH, int x, int y, const uint8_t* pSrc,
                 int nSrcW, int nSrcH, int bKeyed, uint8_t ucKey) {
    const Span cols = ClipAxis(x, nSrcW, nDstW);
    const Span rows = ClipAxis(y, nSrcH, nDstH);
    const unsigned uRepeat = sizeof(Pixel) == 2 ? 0x0101u : 1u;
    for (int r = 0; r < rows.nCount && cols.nCount > 0; ++r) {
        Pixel* pD = pDst + intptr_t(rows.nDst + r) * nDstW + cols.nDst;
        const uint8_t* pS = pSrc + intptr_t(rows.nSrc + r) * nSrcW + cols.nSrc;
        for (int c = 0; c < cols.nCount; ++c)
            if (!bKeyed || pS[c] != ucKey) pD[c] = Pixel(pS[c] * uRepeat);
    }
}
}  // namespace sprite_copy

#endif  // SPRITECOPY_H
