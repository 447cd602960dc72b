// A program of MOX_ layer setter, block writer and blitter calls read from a fuzz input,
// run against whichever backend the target links. Results are checked where the interface
// fixes them: every call answers with a documented code, and a blit is refused exactly
// when its operation is above 15 or its rectangle reaches outside video memory (counted
// in 64 bits).
//
// Input: operations until the end, each u8 kind (mod 17) and its arguments in call order,
// numbers little-endian and as wide as the parameter; tables and SPU entry lists take
// their entries from a palette seed (u32) and a count (u16 for tables, u8 for entries);
// kind 16 writes a block into video memory: u32 offset (clipped), u8 length, the bytes.
#ifndef FUZZ_SETTER_OPS_H
#define FUZZ_SETTER_OPS_H

#include <cstdint>
#include <cstring>

#include "fuzz_input.h"
#include "mox_dualCore.h"
#include "mox_lowLevel.h"

namespace fuzzops {
// Scrambles a seed into table entries, so a long table costs the input only a few bytes and the
// same input replays the same calls. Every step can be undone, so different inputs give different
// words; Mix(0) is 0, which makes the first entry of seed 0 zero.
inline uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    return x ^ (x >> 13);
}

// A refusal counts as known here; a caller that needs success or failure in a particular case
// compares the code itself.
inline bool KnownResult(int n) {
    return n == MOX_OK || n == MOX_ERR_FAILED || n == MOX_ERR_NOT_AVAILABLE ||
           n == MOX_ERR_BAD_DEPTH;
}

// Whether a blit of 8- or 16-bit pixels (not a 1-bit source) fits in video memory.
inline bool BlitFits(uint32_t ulOffset, uint32_t ulStride, uint32_t ulBytes, uint16_t usW,
                     uint16_t usH) {
    // The end is one past the last byte of the last row, with strides in pixels: offset 100,
    // stride 320, 2 bytes, 10 by 3 gives 100 + 2 * 320 * 2 + 20 = 1400. usH must not be 0, or usH
    // - 1u wraps to 0xFFFFFFFF; Blit and Rotate return before asking in that case.
    const uint64_t ullEnd = uint64_t(ulOffset) + uint64_t(usH - 1u) * ulStride * ulBytes +
                            uint64_t(usW) * ulBytes;
    // An end equal to the memory size still fits, because it is exclusive.
    return ullEnd <= MOX_VIDEO_MEM_SIZE;
}

inline void Blit(FuzzInput& in) {
    // Arguments are read into locals first, as C++ leaves the evaluation order of call arguments
    // open and the input layout would then depend on the compiler. The other operations do the
    // same.
    const uint32_t ulDst = in.Get<uint32_t>(), ulDstStride = in.Get<uint32_t>();
    // Sizes run from 0 to 1023, while offsets and strides keep all 32 bits, so sums that would
    // wrap in 32 bits do come up.
    const uint16_t usW = in.Get<uint16_t>() % 1024, usH = in.Get<uint16_t>() % 1024;
    const uint32_t ulSrc = in.Get<uint32_t>(), ulSrcStride = in.Get<uint32_t>();
    const uint32_t ulFlags = in.Get<uint32_t>();
    const uint16_t usKey = in.Get<uint16_t>(), usBack = in.Get<uint16_t>(),
                   usFore = in.Get<uint16_t>();
    const int n = MOX_HwBitBlt(ulDst, ulDstStride, usW, usH, ulSrc, ulSrcStride, ulFlags, usKey,
                               usBack, usFore);
    if (n != MOX_OK && n != MOX_ERR_FAILED) FuzzFail("blit: unknown result");
    // With a 1-bit source the whole-byte arithmetic of BlitFits does not apply, and an empty
    // rectangle has no last row, so for these only the result code is checked.
    const bool bMono = ulFlags & 0x200;
    if (bMono || usW == 0 || usH == 0) return;
    const uint32_t ulBytes = ulFlags & 0x100 ? 1 : 2;
    // The low byte of the flags is the operation and bit 0x100 picks the pixel size. Both
    // rectangles must fit whatever the operation is.
    const bool bFits = (ulFlags & 0xFF) <= 15 && BlitFits(ulDst, ulDstStride, ulBytes, usW, usH) &&
                       BlitFits(ulSrc, ulSrcStride, ulBytes, usW, usH);
    // Comparing the two truths catches both directions: a blit accepted out of range and a good
    // one refused.
    if ((n == MOX_OK) != bFits) FuzzFail("blit accepted or refused wrongly");
    MOX_WaitHwBlitter(0);
}

inline void Rotate(FuzzInput& in) {
    const uint32_t ulDst = in.Get<uint32_t>(), ulDstStride = in.Get<uint32_t>();
    const uint16_t usW = in.Get<uint16_t>() % 1024, usH = in.Get<uint16_t>() % 1024;
    const uint32_t ulSrc = in.Get<uint32_t>(), ulSrcStride = in.Get<uint32_t>();
    const uint32_t ulMode = in.Get<uint8_t>() % 12;
    const int n = MOX_HwBitBltRotate(ulDst, ulDstStride, usW, usH, ulSrc, ulSrcStride, ulMode);
    if (n != MOX_OK && n != MOX_ERR_FAILED) FuzzFail("rotation: unknown result");
    if (usW == 0 || usH == 0) return;
    // Modes come in groups of four for 1, 2 and 3 bytes a pixel, and the odd ones swap the sides.
    // Mode 5 with 320 by 240 has 2-byte pixels and a destination measured as 240 by 320.
    const uint32_t b = ulMode < 4 ? 1 : ulMode < 8 ? 2 : 3;
    const bool bQuarter = ulMode & 1;
    const bool bFits = BlitFits(ulSrc, ulSrcStride, b, usW, usH) &&
                       BlitFits(ulDst, ulDstStride, b, bQuarter ? usH : usW, bQuarter ? usW : usH);
    if ((n == MOX_OK) != bFits) FuzzFail("rotation accepted or refused wrongly");
    MOX_WaitHwBlitter(1);
}

// A table of up to 300 entries from a seed (ranges past 256 must be refused).
inline int Table(FuzzInput& in, int (*pfnSet)(uint16_t, const uint32_t*, uint16_t)) {
    // The static array keeps entries of earlier calls past usCount; the setter is told the count.
    // 300 slots are enough, as usCount is at most 299.
    static uint32_t s_entries[300];
    const uint32_t ulSeed = in.Get<uint32_t>();
    const uint16_t usStart = in.Get<uint16_t>() % 300, usCount = in.Get<uint16_t>() % 300;
    for (uint32_t i = 0; i < usCount; ++i) s_entries[i] = Mix(ulSeed + i);
    const int n = pfnSet(usStart, s_entries, usCount);
    // An empty range obeys the same rule: start 256 with count 0 must be accepted, start 257 with
    // count 0 refused.
    if ((n == MOX_OK) != (uint32_t(usStart) + usCount <= 256)) FuzzFail("table range wrong");
    return n;
}

inline int ChangeCmd(FuzzInput& in) {
    uint16_t x0[16], x1[16], c[16], a[16];
    const uint32_t ulOffset = in.Get<uint32_t>();
    const int bLast = in.Get<uint8_t>() & 1;
    const uint16_t usY0 = in.Get<uint16_t>(), usY1 = in.Get<uint16_t>();
    // The count goes one past the limit of 15 to try the refusal, yet never past the 16 slots of
    // the arrays.
    const uint16_t usCount = in.Get<uint8_t>() % 17;
    const uint32_t ulSeed = in.Get<uint32_t>();
    // All 16 slots are filled whatever the count, so no call sees uninitialised entries.
    for (int i = 0; i < 16; ++i) {
        const uint32_t m = Mix(ulSeed + uint32_t(i));
        // Both x values lie in 0..719 but are not sorted, so a change may end left of its start.
        x0[i] = uint16_t(m % 720);
        x1[i] = uint16_t((m >> 10) % 720);
        c[i] = uint16_t(m >> 16);
        a[i] = uint16_t(Mix(m));
    }
    const int n = MOX_WriteSPUChangeCmd(ulOffset, bLast, usY0, usY1, usCount, x0, x1, c, a);
    // Only 16 entries demand a refusal. A shorter list may still be refused for other reasons, so
    // its code goes back to the caller's general check.
    if (usCount > 15 && n != MOX_ERR_FAILED) FuzzFail("16 change entries accepted");
    return n;
}

inline void WriteMemory(FuzzInput& in) {
    uint8_t* pVideo = nullptr;
    MOX_GetVideoBasePtr(&pVideo);
    // The offset is below the memory size, so at least one byte of room remains for the
    // subtraction below.
    const uint32_t ulOffset = in.Get<uint32_t>() % MOX_VIDEO_MEM_SIZE;
    uint8_t aBlock[256];
    const uint32_t ulLen = in.Get<uint8_t>();
    // The full length is consumed even when the write is clipped, which keeps the following
    // operations at the same place in the input. A u8 length is at most 255, so the block always
    // holds it.
    in.Bytes(aBlock, ulLen);
    // At 10 bytes before the end of video memory, a block of 50 is cut to 10.
    const uint32_t ulFit = ulLen < MOX_VIDEO_MEM_SIZE - ulOffset ? ulLen : MOX_VIDEO_MEM_SIZE - ulOffset;
    if (pVideo) std::memcpy(pVideo + ulOffset, aBlock, ulFit);
}
}  // namespace fuzzops

// Runs the whole program of the input.
inline void FuzzRunSetterOps(FuzzInput& in) {
    using namespace fuzzops;
    // Each pass takes at least the kind byte, so the loop ends. An operation cut off by the end of
    // the input still runs, with zeros for what is missing.
    while (!in.Empty()) {
        // Kinds that check their own results leave this at MOX_OK and so pass the check after the
        // switch.
        int n = MOX_OK;
        switch (in.Get<uint8_t>() % 17) {
            case 0: {
                const int bA = in.Get<uint8_t>() & 1, bOn = in.Get<uint8_t>() & 1;
                const uint16_t x0 = in.Get<uint16_t>(), y0 = in.Get<uint16_t>(),
                               x1 = in.Get<uint16_t>(), y1 = in.Get<uint16_t>(),
                               ySplit = in.Get<uint16_t>(), usSrcW = in.Get<uint16_t>();
                const uint32_t ulTop = in.Get<uint32_t>();
                // One byte carries two switches, bit 0 and bit 1; the higher bits are ignored.
                const uint8_t ucTopFlags = in.Get<uint8_t>();
                const uint32_t ulBottom = in.Get<uint32_t>();
                const uint8_t ucBottomFlags = in.Get<uint8_t>();
                n = MOX_SetYUVVideoPlane(bA, bOn, x0, y0, x1, y1, ySplit, usSrcW, ulTop,
                                         ucTopFlags & 1, ucTopFlags >> 1 & 1, ulBottom,
                                         ucBottomFlags & 1, ucBottomFlags >> 1 & 1);
                break;
            }
            case 1: {
                const int bA = in.Get<uint8_t>() & 1, bTop = in.Get<uint8_t>() & 1;
                const uint16_t h = in.Get<uint16_t>(), v = in.Get<uint16_t>();
                n = MOX_SetYUVVideoPlaneScaler(bA, bTop, h, v);
                break;
            }
            case 2: {
                // Read as signed, so negative region numbers are tried too.
                const int nRegion = in.Get<int8_t>(), bOn = in.Get<uint8_t>() & 1,
                          bShow = in.Get<uint8_t>() & 1;
                const uint16_t usBlend = in.Get<uint16_t>(), usAlpha = in.Get<uint16_t>(),
                               x0 = in.Get<uint16_t>(), y0 = in.Get<uint16_t>(),
                               x1 = in.Get<uint16_t>(), y1 = in.Get<uint16_t>();
                n = MOX_SetRGBRegionOperation(nRegion, bOn, bShow, usBlend, usAlpha, x0, y0, x1, y1);
                break;
            }
            case 3: n = MOX_SetRGBStartAddress(in.Get<uint32_t>()); break;
            case 4: {
                const int bOn = in.Get<uint8_t>() & 1;
                const uint32_t ulEven = in.Get<uint32_t>(), ulOdd = in.Get<uint32_t>();
                n = MOX_SetOSDPlane(bOn, ulEven, ulOdd);
                break;
            }
            case 5: {
                const uint32_t ulAt = in.Get<uint32_t>(), ulNext = in.Get<uint32_t>();
                const uint16_t x0 = in.Get<uint16_t>(), y0 = in.Get<uint16_t>(),
                               x1 = in.Get<uint16_t>(), y1 = in.Get<uint16_t>();
                const uint8_t ucBits = in.Get<uint8_t>(), ucFlags = in.Get<uint8_t>();
                const uint16_t usAlpha = in.Get<uint16_t>();
                const uint8_t ucKey = in.Get<uint8_t>();
                n = MOX_WriteOSDHeader(ulAt, ulNext, x0, y0, x1, y1, ucBits, ucFlags & 1,
                                       ucFlags >> 1 & 1, ucFlags >> 2 & 1, usAlpha, ucKey);
                break;
            }
            case 6: {
                const int bOn = in.Get<uint8_t>() & 1;
                const uint16_t usSize = in.Get<uint16_t>();
                const uint32_t ulFore = in.Get<uint32_t>(), ulBack = in.Get<uint32_t>(),
                               ulBitmap = in.Get<uint32_t>();
                n = MOX_SetCursorParams(bOn, usSize, ulFore, ulBack, ulBitmap);
                // The cursor moves even after a refused setup, but not after an unknown code,
                // which the move's result would otherwise overwrite before the final check.
                if (KnownResult(n)) {
                    const uint16_t x = in.Get<uint16_t>(), y = in.Get<uint16_t>();
                    n = MOX_MoveCursor(x, y);
                }
                break;
            }
            case 7: {
                const uint8_t ucFlags = in.Get<uint8_t>();
                const uint32_t ulBase = in.Get<uint32_t>(), ulHighlight = in.Get<uint32_t>();
                n = MOX_SetSPUPlane(ucFlags & 1, ucFlags >> 1 & 1, ucFlags >> 2 & 1, ulBase,
                                    ulHighlight);
                break;
            }
            case 8: {
                const uint32_t ulAt = in.Get<uint32_t>();
                const int bChange = in.Get<uint8_t>() & 1;
                const uint32_t ulList = in.Get<uint32_t>();
                const uint16_t usColors = in.Get<uint16_t>(), usContrasts = in.Get<uint16_t>(),
                               y0 = in.Get<uint16_t>(), y1 = in.Get<uint16_t>();
                const uint32_t ulEven = in.Get<uint32_t>(), ulOdd = in.Get<uint32_t>();
                n = MOX_WriteSPUBaseCmd(ulAt, bChange, ulList, usColors, usContrasts, y0, y1,
                                        ulEven, ulOdd);
                break;
            }
            case 9: n = ChangeCmd(in); break;
            case 10: {
                const uint32_t ulAt = in.Get<uint32_t>();
                const uint16_t x0 = in.Get<uint16_t>(), y0 = in.Get<uint16_t>(),
                               x1 = in.Get<uint16_t>(), y1 = in.Get<uint16_t>(),
                               c = in.Get<uint16_t>(), a = in.Get<uint16_t>();
                n = MOX_WriteSPUHighlightInfo(ulAt, x0, y0, x1, y1, c, a);
                break;
            }
            case 11: Blit(in); break;
            case 12: Rotate(in); break;
            case 13: {
                switch (in.Get<uint8_t>() % 3) {
                    case 0: n = Table(in, MOX_SetPalette); break;
                    case 1: n = Table(in, MOX_SetOSDPalette); break;
                    default: n = Table(in, MOX_SetGamma); break;
                }
                // Indices 16 to 19 must be refused. The result has its own variable so that n
                // still carries the table's code to the final check.
                const uint16_t usIndex = in.Get<uint8_t>() % 20;
                const int nColour = MOX_SetSPUColor(usIndex, in.Get<uint32_t>());
                if ((nColour == MOX_OK) != (usIndex < 16)) FuzzFail("SPU colour index wrong");
                break;
            }
            case 14: {
                // The last two depths, 0 and 15, must never be accepted.
                static constexpr int kDepths[6] = {4, 8, 16, 24, 0, 15};
                const uint32_t ulMode = in.Get<uint8_t>() % 40;
                const int nDepth = kDepths[in.Get<uint8_t>() % 6];
                n = MOX_SetDisplayMode(ulMode, nDepth);
                // Checked one way only: a mode in range with a usual depth may still be refused.
                // An accepted mode stays set for the operations that follow, and the targets set
                // mode 0 again before each input.
                if (n == MOX_OK && (ulMode > MOX_MAX_DISPLAY_MODE || nDepth == 0 || nDepth == 15))
                    FuzzFail("display mode accepted wrongly");
                break;
            }
            case 15: {
                const uint8_t ucWhich = in.Get<uint8_t>();
                const int8_t scBright = in.Get<int8_t>();
                const uint8_t ucContrast = in.Get<uint8_t>(), ucSat = in.Get<uint8_t>(),
                              ucHue = in.Get<uint8_t>();
                const int nQuadrant = in.Get<int8_t>();
                MOX_SetYUVBrightness(scBright);
                MOX_SetYUVContrast(ucContrast);
                // Of the calls in this case, only this one has its result checked.
                n = MOX_SetYUVSaturationAndHUE(nQuadrant, ucSat, ucHue);
                MOX_SetYUVVideoPlanePriority(ucWhich & 1);
                MOX_EnableGamma(ucWhich >> 1 & 1);
                // The byte that supplies the priority and gamma bits also seeds the colour key, so
                // 3 sets both bits and the key Mix(3).
                MOX_SetRGBRegionColorKey(Mix(ucWhich));
                break;
            }
            // Kind 16 puts arbitrary bytes where the other operations' addresses may point, so
            // headers, command lists and bitmaps of any content can be met when the frame is
            // composed.
            default: WriteMemory(in); break;
        }
        if (!KnownResult(n)) FuzzFail("unknown result");
    }
}

#endif  // FUZZ_SETTER_OPS_H
