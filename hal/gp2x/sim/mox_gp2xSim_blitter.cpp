// The simulated blitter and rotation engine: a start bit makes them decode their words back
// into the operation, carry it out in simulated video memory and, by the next status read
// after that one, clear their busy bit.
#include "mox_blitter.h"
#include "mox_gp2xSim_internal.h"

using namespace mmsp2;

namespace {

// Byte offsets become indexes of 32-bit words, wrapped by the mask to the block's size. The
// reference lets callers change the stored word in place.
uint32_t& Word(uint32_t ulOffset) { return g_sim.blitter[(ulOffset & (kBlitterSize - 1)) >> 2]; }

uint32_t VideoOffset(uint32_t ulPhysical) { return ulPhysical - kVideoPhysical; }

MOX_GP2XSimBlit DecodeBlit() {
    MOX_GP2XSimBlit b{};
    const uint32_t ulDstCtrl = Word(kBlitDstControl), ulSrcCtrl = Word(kBlitSrcControl);
    const uint32_t ulOp = Word(kBlitOperation);
    const bool bDst16 = ulDstCtrl & 0x20;
    const bool bSrc16 = ulSrcCtrl & 0x20, bSrcMono = ulSrcCtrl & 0x40;
    b.ulDstOffset = VideoOffset(Word(kBlitDstAddress));
    b.ulDstStride = bDst16 ? Word(kBlitDstStride) / 2 : Word(kBlitDstStride);
    b.ulSrcOffset = VideoOffset(Word(kBlitSrcAddress));
    const uint32_t ulSrcStride = Word(kBlitSrcStride);
    // The stride register counts bytes, but the operation wants pixels. A mono source packs eight
    // pixels into a byte, so 40 bytes give 320 pixels, as do 640 bytes at 16 bits.
    b.ulSrcStride = bSrcMono ? ulSrcStride * 8 : bSrc16 ? ulSrcStride / 2 : ulSrcStride;
    b.usWidth = uint16_t(Word(kBlitSize));
    b.usHeight = uint16_t(Word(kBlitSize) >> 16);
    // The low byte passes through unchanged, while the depth and mono bits come from the two
    // control words. With a 16-bit destination and a mono source, an operation word of 0x8CC gives
    // 0x6CC.
    b.ulFlags = (ulOp & 0xFF) | (bDst16 ? 0 : 0x100) | (bSrcMono ? 0x200 : 0) |
                (ulOp & 0x800 ? 0x400 : 0);
    b.usTransparentColor = uint16_t(ulOp >> 16);
    b.usMonoForeColor = uint16_t(Word(kBlitMonoFore));
    b.usMonoBackColor = uint16_t(Word(kBlitMonoBack));
    return b;
}

MOX_GP2XSimBlit DecodeRotation() {
    MOX_GP2XSimBlit b{};
    b.bRotate = true;
    const uint32_t ulCtrl = Word(kRotControl);
    const uint32_t ulBytes = ulCtrl & 4 ? 3 : ulCtrl & 2 ? 2 : 1;
    const uint32_t ulRotation = (ulCtrl >> 3) & 3;
    b.ulFlags = ulRotation | (ulBytes == 3 ? 8 : ulBytes == 2 ? 4 : 0);
    const uint32_t ulSrcStrideBytes = Word(kRotSrcStride);
    b.ulSrcStride = ulSrcStrideBytes / ulBytes;
    b.ulDstStride = Word(kRotDstStride) / ulBytes;
    b.usWidth = uint16_t(Word(kRotSize));
    b.usHeight = uint16_t(Word(kRotSize) >> 16);
    // The engine starts reading at the corner the rotation begins with.
    const uint32_t ulLastRow = ulSrcStrideBytes * (b.usHeight - 1u);
    const uint32_t ulLastCol = ulBytes * (b.usWidth - 1u);
    const uint32_t ulStart[4] = {0, ulLastRow, ulLastCol + ulLastRow, ulLastCol};
    // Subtracting the starting corner gets back the picture's top left. For 320 x 240 at 2 bytes
    // and a 640-byte stride, rotation 2 starts 638 + 152960 = 153598 bytes in.
    b.ulSrcOffset = VideoOffset(Word(kRotSrcAddress)) - ulStart[ulRotation];
    b.ulDstOffset = VideoOffset(Word(kRotDstAddress));
    return b;
}
}  // namespace

uint32_t SimBlitter_Read(uint32_t ulOffset) {
    uint32_t& w = Word(ulOffset);
    const uint32_t v = w;
    // An engine shows busy once after its start, then it has finished.
    if (ulOffset == kBlitStart || ulOffset == kRotControl) w &= ~1u;
    return v;
}

void SimBlitter_Write(uint32_t ulOffset, uint32_t ulValue) {
    // Tested before the store, because only a change of bit 0 from 0 to 1 starts an engine.
    // Writing 1 again while it is still set runs nothing.
    const bool bStarts = (ulValue & 1) && !(Word(ulOffset) & 1);
    // Stored before decoding, since the rotation's control word holds its mode and pixel size
    // beside the start bit.
    Word(ulOffset) = ulValue;
    if (!bStarts) return;
    if (ulOffset == kBlitStart) {
        // The whole operation runs inside this write, so its other words must already be in place.
        const MOX_GP2XSimBlit b = DecodeBlit();
        g_sim.blits.push_back(b);
        MOX_BlitterRun(g_sim.video, b.ulDstOffset, b.ulDstStride, b.usWidth, b.usHeight,
                       b.ulSrcOffset, b.ulSrcStride, b.ulFlags, b.usTransparentColor,
                       b.usMonoBackColor, b.usMonoForeColor);
    } else if (ulOffset == kRotControl) {
        const MOX_GP2XSimBlit b = DecodeRotation();
        g_sim.blits.push_back(b);
        MOX_BlitterRotate(g_sim.video, b.ulDstOffset, b.ulDstStride, b.usWidth,
                          b.usHeight, b.ulSrcOffset, b.ulSrcStride, b.ulFlags);
    }
}
