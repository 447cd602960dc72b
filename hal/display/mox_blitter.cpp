// Software blitter: sixteen raster operations over 8- or 16-bit pixels, transparency, 1-bit
// sources, and the rotation engine.
#include "mox_blitter.h"

#include <cstring>

#include "mox_lowLevel.h"

namespace {
// A rectangle of rows that reaches no byte outside video memory. ullLastRowStart is the
// byte offset of the last row from the first, ullRowBytes the bytes of one row.
bool InVideoMemory(uint64_t ullStart, uint64_t ullLastRowStart, uint64_t ullRowBytes) {
    const uint64_t ullEnd = ullStart + ullLastRowStart + ullRowBytes;
    return ullEnd <= MOX_VIDEO_MEM_SIZE;
}

// The operation as four minterm masks, chosen once per blit.
struct Rop {
    uint16_t usSD, usSnD, usnSD, usnSnD;
};

Rop MakeRop(uint32_t n) {
    auto m = [n](uint32_t bit) { return uint16_t((n >> bit) & 1 ? 0xFFFF : 0); };
    return Rop{m(3), m(2), m(1), m(0)};
}

inline uint16_t Apply(const Rop& r, uint16_t s, uint16_t d) {
    return uint16_t((s & d & r.usSD) | (s & ~d & r.usSnD) | (~s & d & r.usnSD) |
                    (~s & ~d & r.usnSnD));
}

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
    std::memcpy(&v, p, 2);
    return v;
}

template <int kBytes>
inline void Store(uint8_t* p, uint16_t v) {
    if (kBytes == 1)
        *p = uint8_t(v);
    else
        std::memcpy(p, &v, 2);
}

// Source colour of pixel x of a row: the pixel itself, or the mono colour its bit picks.
template <int kBytes, bool kMono>
inline uint16_t SourceColour(const Blit& b, const uint8_t* pRow, uint32_t x) {
    if (!kMono) return Load<kBytes>(pRow + size_t(x) * kBytes);
    const uint16_t c = (pRow[x >> 3] >> (7 - (x & 7))) & 1 ? b.usFore : b.usBack;
    // An 8-bit destination takes the low byte of the colour.
    return kBytes == 1 ? uint16_t(c & 0xFF) : c;
}

// One row of any blit, pixel by pixel in order, so a source the row itself overwrites is
// read as it stands at each pixel. Pixel size, source kind and transparency are fixed per
// blit, so each combination gets its own loop.
template <int kBytes, bool kMono, bool kTransparent>
void GeneralRow(const Blit& b, uint8_t* pDst, const uint8_t* pSrc) {
    for (uint32_t x = 0; x < b.usW; ++x, pDst += kBytes) {
        const uint16_t s = SourceColour<kBytes, kMono>(b, pSrc, x);
        if (kTransparent && s == b.usKey) continue;
        Store<kBytes>(pDst, Apply(b.rop, s, Load<kBytes>(pDst)));
    }
}

// Copies, plain or keyed, and 1-bit expansions write the source colour itself; fills write
// a constant. Their rows take shortcuts that give the same bytes as the general row.
enum class Shortcut { kNone, kFill, kKeep, kCopy };

Shortcut ShortcutOf(uint32_t ulRop, bool bTransparent) {
    if (ulRop == 12) return Shortcut::kCopy;
    // A kept destination, all zeros or all ones do not depend on the source, unless it
    // decides through the key which pixels are written.
    if (bTransparent) return Shortcut::kNone;
    if (ulRop == 10) return Shortcut::kKeep;
    if (ulRop == 0 || ulRop == 15) return Shortcut::kFill;
    return Shortcut::kNone;
}

// Whether two byte ranges of video memory share a byte.
inline bool Overlap(const uint8_t* pA, size_t nA, const uint8_t* pB, size_t nB) {
    return pA < pB + nB && pB < pA + nA;
}

template <int kBytes, bool kMono, bool kTransparent>
void CopyRow(const Blit& b, uint8_t* pDst, const uint8_t* pSrc) {
    const size_t nDstBytes = size_t(b.usW) * kBytes;
    const size_t nSrcBytes = kMono ? (b.usW + 7u) / 8 : nDstBytes;
    // A row that overwrites its own source is done in pixel order.
    if (Overlap(pDst, nDstBytes, pSrc, nSrcBytes)) {
        GeneralRow<kBytes, kMono, kTransparent>(b, pDst, pSrc);
        return;
    }
    if (!kMono && !kTransparent) {
        std::memcpy(pDst, pSrc, nDstBytes);
    } else if (!kMono) {
        for (uint32_t x = 0; x < b.usW; ++x, pDst += kBytes, pSrc += kBytes) {
            const uint16_t s = Load<kBytes>(pSrc);
            if (s != b.usKey) Store<kBytes>(pDst, s);
        }
    } else {
        // Eight pixels per source byte, most significant bit first.
        const uint16_t usColour[2] = {kBytes == 1 ? uint16_t(b.usBack & 0xFF) : b.usBack,
                                      kBytes == 1 ? uint16_t(b.usFore & 0xFF) : b.usFore};
        const bool bWrite[2] = {!kTransparent || usColour[0] != b.usKey,
                                !kTransparent || usColour[1] != b.usKey};
        for (uint32_t x = 0; x < b.usW; x += 8) {
            const uint32_t bits = pSrc[x >> 3];
            const uint32_t n = b.usW - x < 8 ? b.usW - x : 8;
            for (uint32_t i = 0; i < n; ++i, pDst += kBytes) {
                const uint32_t bit = (bits >> (7 - i)) & 1;
                if (bWrite[bit]) Store<kBytes>(pDst, usColour[bit]);
            }
        }
    }
}

template <int kBytes, bool kMono, bool kTransparent>
void RunRows(const Blit& b, Shortcut shortcut) {
    if (shortcut == Shortcut::kKeep) return;
    const uint8_t ucFill = b.rop.usSD ? 0xFF : 0;  // all ones or all zeros
    for (uint32_t y = 0; y < b.usH; ++y) {
        uint8_t* pDst = b.pMem + b.ulDst + uint64_t(y) * b.ulDstStride * kBytes;
        const uint8_t* pSrc =
            kMono ? b.pMem + b.ulSrc + uint64_t(y) * b.ulSrcStride / 8
                    : b.pMem + b.ulSrc + uint64_t(y) * b.ulSrcStride * kBytes;
        switch (shortcut) {
            case Shortcut::kFill: std::memset(pDst, ucFill, size_t(b.usW) * kBytes); break;
            case Shortcut::kCopy: CopyRow<kBytes, kMono, kTransparent>(b, pDst, pSrc); break;
            default: GeneralRow<kBytes, kMono, kTransparent>(b, pDst, pSrc); break;
        }
    }
}
template <int kBytes>
void RunBlit(const Blit& b, bool bMono, bool bTransparent, Shortcut shortcut) {
    if (bMono)
        bTransparent ? RunRows<kBytes, true, true>(b, shortcut)
                     : RunRows<kBytes, true, false>(b, shortcut);
    else
        bTransparent ? RunRows<kBytes, false, true>(b, shortcut)
                     : RunRows<kBytes, false, false>(b, shortcut);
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
    if (usWidth == 0 || usHeight == 0) return MOX_OK;
    const uint32_t ulBytes = ulFlags & MOX_BLIT_8BIT ? 1 : 2;
    const bool bMono = (ulFlags & MOX_BLIT_MONO_SOURCE) != 0;
    const uint64_t ullLast = usHeight - 1u;
    if (!InVideoMemory(ulDstOffset, ullLast * ulDstStride * ulBytes, uint64_t(usWidth) * ulBytes))
        return MOX_ERR_FAILED;
    const bool bSrcFits =
        bMono ? InVideoMemory(ulSrcOffset, ullLast * ulSrcStride / 8, (usWidth + 7u) / 8)
              : InVideoMemory(ulSrcOffset, ullLast * ulSrcStride * ulBytes,
                              uint64_t(usWidth) * ulBytes);
    if (!bSrcFits) return MOX_ERR_FAILED;

    const Blit b{pVideoMem, ulDstOffset, ulDstStride, ulSrcOffset,        ulSrcStride,
                 usWidth,   usHeight,    MakeRop(ulRop), usTransparentColor, usMonoBackColor,
                 usMonoForeColor};
    const bool bTransparent = (ulFlags & MOX_BLIT_TRANSPARENCY) != 0;
    const Shortcut shortcut = ShortcutOf(ulRop, bTransparent);
    if (ulBytes == 1)
        RunBlit<1>(b, bMono, bTransparent, shortcut);
    else
        RunBlit<2>(b, bMono, bTransparent, shortcut);
    return MOX_OK;
}

int MOX_BlitterRotate(uint8_t* pVideoMem, uint32_t ulDstOffset, uint32_t ulDstStride,
                      uint16_t usWidth, uint16_t usHeight, uint32_t ulSrcOffset,
                      uint32_t ulSrcStride, uint32_t ulMode) {
    if (!pVideoMem) return MOX_ERR_FAILED;
    if (usWidth == 0 || usHeight == 0) return MOX_OK;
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
            switch (ulTurn) {
                case 0: sx = j; sy = i; break;
                case 1: sx = i; sy = h - 1 - j; break;
                case 2: sx = w - 1 - j; sy = h - 1 - i; break;
                default: sx = w - 1 - i; sy = j; break;
            }
            std::memmove(pDst, pVideoMem + ulSrcOffset + (uint64_t(sy) * ulSrcStride + sx) * b, b);
        }
    }
    return MOX_OK;
}
