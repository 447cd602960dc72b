// The simulated blitter and rotation engine: a start bit makes them decode their words back
// into the operation, carry it out in simulated video memory and, by the next status read
// after that one, clear their busy bit.
#include "mox_blitter.h"
#include "mox_gp2xSim_internal.h"

namespace {
constexpr uint32_t kBlitStart = 0x34;
constexpr uint32_t kRotStart = 0x100;

uint32_t& Word(uint32_t ulOffset) { return g_sim.blitter[(ulOffset & (SIM_BLITTER_SIZE - 1)) >> 2]; }

uint32_t VideoOffset(uint32_t ulPhysical) { return ulPhysical - SIM_VIDEO_PHYSICAL; }

MOX_GP2XSimBlit DecodeBlit() {
    MOX_GP2XSimBlit b{};
    const uint32_t ulDstCtrl = Word(0x00), ulSrcCtrl = Word(0x0C), ulOp = Word(0x30);
    const bool bDst16 = ulDstCtrl & 0x20;
    const bool bSrc16 = ulSrcCtrl & 0x20, bSrcMono = ulSrcCtrl & 0x40;
    b.ulDstOffset = VideoOffset(Word(0x04));
    b.ulDstStride = bDst16 ? Word(0x08) / 2 : Word(0x08);
    b.ulSrcOffset = VideoOffset(Word(0x10));
    b.ulSrcStride = bSrcMono ? Word(0x14) * 8 : bSrc16 ? Word(0x14) / 2 : Word(0x14);
    b.usWidth = uint16_t(Word(0x2C));
    b.usHeight = uint16_t(Word(0x2C) >> 16);
    b.ulFlags = (ulOp & 0xFF) | (bDst16 ? 0 : 0x100) | (bSrcMono ? 0x200 : 0) |
                (ulOp & 0x800 ? 0x400 : 0);
    b.usTransparentColor = uint16_t(ulOp >> 16);
    b.usMonoForeColor = uint16_t(Word(0x18));
    b.usMonoBackColor = uint16_t(Word(0x1C));
    return b;
}

MOX_GP2XSimBlit DecodeRotation() {
    MOX_GP2XSimBlit b{};
    b.bRotate = true;
    const uint32_t ulCtrl = Word(kRotStart);
    const uint32_t ulBytes = ulCtrl & 4 ? 3 : ulCtrl & 2 ? 2 : 1;
    const uint32_t ulRotation = (ulCtrl >> 3) & 3;
    b.ulFlags = ulRotation | (ulBytes == 3 ? 8 : ulBytes == 2 ? 4 : 0);
    const uint32_t ulSrcStrideBytes = Word(0x104);
    b.ulSrcStride = ulSrcStrideBytes / ulBytes;
    b.ulDstStride = Word(0x108) / ulBytes;
    b.usWidth = uint16_t(Word(0x10C));
    b.usHeight = uint16_t(Word(0x10C) >> 16);
    // The engine starts reading at the corner the rotation begins with.
    const uint32_t ulLastRow = ulSrcStrideBytes * (b.usHeight - 1u);
    const uint32_t ulLastCol = ulBytes * (b.usWidth - 1u);
    const uint32_t ulStart[4] = {0, ulLastRow, ulLastCol + ulLastRow, ulLastCol};
    b.ulSrcOffset = VideoOffset(Word(0x110)) - ulStart[ulRotation];
    b.ulDstOffset = VideoOffset(Word(0x114));
    return b;
}
}  // namespace

uint32_t SimBlitter_Read(uint32_t ulOffset) {
    uint32_t& w = Word(ulOffset);
    const uint32_t v = w;
    // An engine shows busy once after its start, then it has finished.
    if (ulOffset == kBlitStart || ulOffset == kRotStart) w &= ~1u;
    return v;
}

void SimBlitter_Write(uint32_t ulOffset, uint32_t ulValue) {
    const bool bStarts = (ulValue & 1) && !(Word(ulOffset) & 1);
    Word(ulOffset) = ulValue;
    if (!bStarts) return;
    if (ulOffset == kBlitStart) {
        const MOX_GP2XSimBlit b = DecodeBlit();
        g_sim.blits.push_back(b);
        MOX_BlitterRun(g_sim.video.data(), b.ulDstOffset, b.ulDstStride, b.usWidth, b.usHeight,
                       b.ulSrcOffset, b.ulSrcStride, b.ulFlags, b.usTransparentColor,
                       b.usMonoBackColor, b.usMonoForeColor);
    } else if (ulOffset == kRotStart) {
        const MOX_GP2XSimBlit b = DecodeRotation();
        g_sim.blits.push_back(b);
        MOX_BlitterRotate(g_sim.video.data(), b.ulDstOffset, b.ulDstStride, b.usWidth,
                          b.usHeight, b.ulSrcOffset, b.ulSrcStride, b.ulFlags);
    }
}
