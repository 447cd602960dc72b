// Software blitter: sixteen raster operations over 8- or 16-bit pixels, transparency, 1-bit
// sources, and the rotation engine.
#include "mox_blitter.h"

#include <cstring>

#include "mox_lowLevel.h"

namespace {
// A rectangle of rows that reaches no byte outside video memory. ullLastRowStart is the
// byte offset of the last row from the first, ullRowBytes the bytes of one row.
bool InVideoMemory(uint64_t ullStart, uint64_t ullLastRowStart, uint64_t ullRowBytes) {
    // The sum is done in 64 bits, so a 32-bit offset plus 65534 rows of a 32-bit stride cannot
    // wrap round and pass the check. A rectangle ending exactly at the limit passes.
    const uint64_t ullEnd = ullStart + ullLastRowStart + ullRowBytes;
    return ullEnd <= MOX_VIDEO_MEM_SIZE;
}

// The operation as four minterm masks, chosen once per blit.
struct Rop {
    uint16_t usSD, usSnD, usnSD, usnSnD;
};

// Bit 3 of n is the result where source and destination are both 1, bit 2 where only the source
// is, bit 1 where only the destination is, bit 0 where neither is. So 12 (1100) copies the source
// and 6 (0110) is exclusive or. Higher bits are ignored.
Rop MakeRop(uint32_t n) {
    auto m = [n](uint32_t bit) { return uint16_t((n >> bit) & 1 ? 0xFFFF : 0); };
    return Rop{m(3), m(2), m(1), m(0)};
}

inline uint16_t Apply(const Rop& r, uint16_t s, uint16_t d) {
    return uint16_t((s & d & r.usSD) | (s & ~d & r.usSnD) | (~s & d & r.usnSD) |
                    (~s & ~d & r.usnSnD));
}

// ulDst and ulSrc are byte offsets, but the strides count pixels, which for a mono source means
// bits. The row loops check no bounds, so both rectangles must be checked before one of these is
// run.
struct Blit {
    uint8_t* pMem;
    uint32_t ulDst, ulDstStride, ulSrc, ulSrcStride;
    uint16_t usW, usH;
    Rop rop;
    uint16_t usKey, usBack, usFore;
};

template <int kBytes>
inline uint16_t Load(const uint8_t* p) {
    if (kBytes == 1) return *p;
    uint16_t v;
    // Nothing forces offsets to be even, so a 16-bit pixel is copied bytewise rather than read
    // through a cast pointer.
    std::memcpy(&v, p, 2);
    return v;
}

template <int kBytes>
inline void Store(uint8_t* p, uint16_t v) {
    // With 8-bit pixels the inverted terms of Apply can set the upper byte; the cast drops it.
    if (kBytes == 1)
        *p = uint8_t(v);
    else
        std::memcpy(p, &v, 2);
}

// Source colour of pixel x of a row: the pixel itself, or the mono colour its bit picks.
template <int kBytes, bool kMono>
inline uint16_t SourceColour(const Blit& b, const uint8_t* pRow, uint32_t x) {
    if (!kMono) return Load<kBytes>(pRow + size_t(x) * kBytes);
    // The leftmost pixel is the top bit: x = 10 reads byte 1, bit 5.
    const uint16_t c = (pRow[x >> 3] >> (7 - (x & 7))) & 1 ? b.usFore : b.usBack;
    // An 8-bit destination takes the low byte of the colour.
    return kBytes == 1 ? uint16_t(c & 0xFF) : c;
}

// Pixel size, source kind and transparency are fixed per blit, so each combination gets
// its own loop.
template <int kBytes, bool kMono, bool kTransparent>
void RunRows(const Blit& b) {
    for (uint32_t y = 0; y < b.usH; ++y) {
        uint8_t* pDst = b.pMem + b.ulDst + uint64_t(y) * b.ulDstStride * kBytes;
        // A mono row starts on a whole byte, rounded down after the multiplication: a stride of 20
        // puts rows at bytes 0, 2 and 5.
        const uint8_t* pSrc =
            kMono ? b.pMem + b.ulSrc + uint64_t(y) * b.ulSrcStride / 8
                    : b.pMem + b.ulSrc + uint64_t(y) * b.ulSrcStride * kBytes;
        for (uint32_t x = 0; x < b.usW; ++x, pDst += kBytes) {
            const uint16_t s = SourceColour<kBytes, kMono>(b, pSrc, x);
            // The key is compared with the source colour before the raster operation; for a mono
            // source that is the colour its bit picked.
            if (kTransparent && s == b.usKey) continue;
            // Each pixel is stored before the next is read, in ascending order, so an overlapping
            // destination can change source pixels still to come.
            Store<kBytes>(pDst, Apply(b.rop, s, Load<kBytes>(pDst)));
        }
    }
}
template <int kBytes>
void RunBlit(const Blit& b, bool bMono, bool bTransparent) {
    if (bMono)
        bTransparent ? RunRows<kBytes, true, true>(b) : RunRows<kBytes, true, false>(b);
    else
        bTransparent ? RunRows<kBytes, false, true>(b) : RunRows<kBytes, false, false>(b);
}
}  // namespace

uint16_t MOX_BlitterRop(uint32_t ulRop, uint16_t usS, uint16_t usD) {
    return Apply(MakeRop(ulRop), usS, usD);
}

int MOX_BlitterRun(uint8_t* pVideoMem, uint32_t ulDstOffset, uint32_t ulDstStride,
                   uint16_t usWidth, uint16_t usHeight, uint32_t ulSrcOffset,
                   uint32_t ulSrcStride, uint32_t ulFlags, uint16_t usTransparentColor,
                   uint16_t usMonoBackColor, uint16_t usMonoForeColor) {
    const uint32_t ulRop = ulFlags & MOX_BLIT_ROP_MASK;
    if (!pVideoMem || ulRop > 15) return MOX_ERR_FAILED;
    // An empty rectangle succeeds without its offsets being checked, and returning here keeps
    // usHeight - 1u below from wrapping.
    if (usWidth == 0 || usHeight == 0) return MOX_OK;
    const uint32_t ulBytes = ulFlags & MOX_BLIT_8BIT ? 1 : 2;
    const bool bMono = (ulFlags & MOX_BLIT_MONO_SOURCE) != 0;
    const uint64_t ullLast = usHeight - 1u;
    // The last row counts its width, not its stride: 320 x 240 at 16 bits with stride 512 spans
    // 239 * 1024 + 640 = 245376 bytes.
    if (!InVideoMemory(ulDstOffset, ullLast * ulDstStride * ulBytes, uint64_t(usWidth) * ulBytes))
        return MOX_ERR_FAILED;
    // A mono row rounds up to whole bytes, so 9 pixels need 2.
    const bool bSrcFits =
        bMono ? InVideoMemory(ulSrcOffset, ullLast * ulSrcStride / 8, (usWidth + 7u) / 8)
              : InVideoMemory(ulSrcOffset, ullLast * ulSrcStride * ulBytes,
                              uint64_t(usWidth) * ulBytes);
    if (!bSrcFits) return MOX_ERR_FAILED;

    const Blit b{pVideoMem, ulDstOffset, ulDstStride, ulSrcOffset,        ulSrcStride,
                 usWidth,   usHeight,    MakeRop(ulRop), usTransparentColor, usMonoBackColor,
                 usMonoForeColor};
    const bool bTransparent = (ulFlags & MOX_BLIT_TRANSPARENCY) != 0;
    if (ulBytes == 1)
        RunBlit<1>(b, bMono, bTransparent);
    else
        RunBlit<2>(b, bMono, bTransparent);
    return MOX_OK;
}

int MOX_BlitterRotate(uint8_t* pVideoMem, uint32_t ulDstOffset, uint32_t ulDstStride,
                      uint16_t usWidth, uint16_t usHeight, uint32_t ulSrcOffset,
                      uint32_t ulSrcStride, uint32_t ulMode) {
    if (!pVideoMem) return MOX_ERR_FAILED;
    if (usWidth == 0 || usHeight == 0) return MOX_OK;
    // Mode 9, for example, means 3 bytes per pixel and turn 1.
    const uint32_t b = ulMode < 4 ? 1 : ulMode < 8 ? 2 : 3;
    const uint32_t ulTurn = ulMode & 3;
    // A quarter turn swaps the rectangle's sides.
    const uint32_t ulRows = ulTurn & 1 ? usWidth : usHeight;
    const uint32_t ulCols = ulTurn & 1 ? usHeight : usWidth;
    if (!InVideoMemory(ulSrcOffset, uint64_t(usHeight - 1u) * ulSrcStride * b,
                       uint64_t(usWidth) * b) ||
        !InVideoMemory(ulDstOffset, uint64_t(ulRows - 1) * ulDstStride * b,
                       uint64_t(ulCols) * b))
        return MOX_ERR_FAILED;

    const uint32_t w = usWidth, h = usHeight;
    for (uint32_t i = 0; i < ulRows; ++i) {
        uint8_t* pDst = pVideoMem + ulDstOffset + uint64_t(i) * ulDstStride * b;
        for (uint32_t j = 0; j < ulCols; ++j, pDst += b) {
            uint32_t sx, sy;
            // Walks the destination and finds the source pixel for each place. Turn 1 is
            // clockwise: the first destination pixel comes from the source's bottom left corner.
            // Turn 3 is anticlockwise and starts from the top right.
            switch (ulTurn) {
                case 0: sx = j; sy = i; break;
                case 1: sx = i; sy = h - 1 - j; break;
                case 2: sx = w - 1 - j; sy = h - 1 - i; break;
                default: sx = w - 1 - i; sy = j; break;
            }
            // memmove because the two pixels may share bytes. There is no temporary copy of the
            // picture, so overlapping rectangles can read pixels already replaced.
            std::memmove(pDst, pVideoMem + ulSrcOffset + (uint64_t(sy) * ulSrcStride + sx) * b, b);
        }
    }
    return MOX_OK;
}
