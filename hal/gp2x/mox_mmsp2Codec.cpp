// The MMSP2 register codec: each record field goes to and comes from its entry of the
// field table; the write order is the one the controller is programmed in.
#include "mox_mmsp2Codec.h"

#include "mox_lowLevel.h"

namespace mmsp2 {

uint16_t GetField(const Registers& io, Field f) { return FieldGet(f, io.Read(f.ulReg)); }

// Reads before it writes, so the other fields sharing the register keep their bits. FieldPut cuts
// a value wider than the field to its low bits, and the accessor must have a working Read even
// though this is a write.
void PutField(const Registers& io, Field f, uint32_t ulValue) {
    io.Write(f.ulReg, FieldPut(f, io.Read(f.ulReg), ulValue));
}

uint32_t GetWord(const Registers& io, uint32_t ulReg) {
    return io.Read(ulReg) | uint32_t(io.Read(ulReg + 2)) << 16;
}

// Two separate 16-bit writes, so the register pair briefly holds a mix of old and new halves.
// 0x03101234 puts 0x1234 at ulReg and 0x0310 at ulReg + 2.
void PutWord(const Registers& io, uint32_t ulReg, uint32_t ulValue) {
    io.Write(ulReg, uint16_t(ulValue));
    io.Write(ulReg + 2, uint16_t(ulValue >> 16));
}

namespace {
// A physical address the controller fetches from, as a video-memory offset.
uint32_t Offset(uint32_t ulPhysical, uint32_t ulVideoPhysical) {
    // The subtraction is unsigned: a register holding an address below the start of video memory,
    // such as one still at 0, gives a large wrapped offset, not a negative one.
    return ulPhysical - ulVideoPhysical;
}

// The vertical step register holds step x line bytes / 1024; rounding the division up
// gives back the step the program set whenever the register could hold it exactly.
uint16_t VerticalStep(uint32_t ulStored, uint16_t usLineBytes) {
    // The line bytes come straight from a register and may be 0 before a region has been
    // programmed; the step is then reported as 0 instead of dividing by zero.
    if (usLineBytes == 0) return 0;
    // Step 1000 with 1440 line bytes is stored as 1440000 / 1024 = 1406. Going back, 1406 * 1024 /
    // 1440 is 999.8, which rounding up turns into 1000 again. The product is 64 bits wide because
    // a stored value of 2^22 or more would overflow 32.
    return uint16_t((uint64_t(ulStored) * 1024 + usLineBytes - 1) / usLineBytes);
}
}  // namespace

// The TV bit is tested first because the LCD's 240 lines would otherwise read as NTSC. The PAL bit
// is not consulted: the line count separates PAL's 287 from NTSC's 239.
MOX_DisplayOutput DecodeOutput(const Registers& io) {
    if (!GetField(io, F(kFDpcTv))) return MOX_OUTPUT_LCD;
    // More than 240 field lines: PAL.
    return io.Read(kDpcHeight) > 240 ? MOX_OUTPUT_PAL : MOX_OUTPUT_NTSC;
}

// The depth field is two bits wide, so the index stays within the four table entries whatever the
// register holds; code 2 gives 16 bits.
int DecodeDepth(const Registers& io) { return kRgbDepths[GetField(io, F(kFRgbDepth))]; }

void DecodeMode(const Registers& io, MOX_DisplayState* pState) {
    pState->nColorBitDepth = DecodeDepth(io);
    const MOX_DisplayOutput out = DecodeOutput(io);
    const int nWidth = io.Read(kFrameWidth), nLines = io.Read(kFrameHeight);
    const int nLineBytes = nWidth * pState->nColorBitDepth / 8;
    // A stride of two lines means the layer shows every other line per field, so the logical
    // height is twice the register's. At 720 pixels and 16 bits a line is 1440 bytes: stride 2880
    // turns 240 lines into 480, stride 1440 leaves them. Without the test for a positive size,
    // zero width with zero stride would count as doubled.
    const int nFieldFactor = nLineBytes > 0 && io.Read(kRgbLineStride) == 2 * nLineBytes ? 2 : 1;
    pState->nScreenSizeX = nWidth;
    pState->nScreenSizeY = nLines * nFieldFactor;
    // Mode numbers run through the LCD modes, then NTSC, then PAL, so each class starts just after
    // the last mode of the one before.
    const uint32_t ulFirst = out == MOX_OUTPUT_LCD    ? 0
                             : out == MOX_OUTPUT_NTSC ? MOX_LAST_LCD_MODE + 1
                                                      : MOX_LAST_NTSC_MODE + 1;
    // This value stays if no mode of the class matches, so the state still names a mode of the
    // right output class.
    pState->ulDisplayMode = ulFirst;
    for (uint32_t m = ulFirst; MOX_GetDisplayOutput(m) == out; ++m) {
        int w = 0, h = 0;
        if (!MOX_DisplayModeSize(m, &w, &h)) break;
        // The width register holds the fetch width, a multiple of 8, so the mode's width is
        // rounded the same way before comparing: 100 would be compared as 104. The height is
        // compared after field doubling.
        if (RgbFetchWidth(w) == nWidth && h == pState->nScreenSizeY) {
            pState->ulDisplayMode = m;
            break;
        }
    }
}

void EncodeRGBRegion(const Registers& io, int nRegion, const MOX_RGBRegion& r) {
    // The flags are reduced to 0 or 1 because the field keeps only the lowest bit; a flag value of
    // 2 would otherwise be stored as off.
    PutField(io, FMixRgb(nRegion), r.bEnable != 0);
    PutField(io, FRgbShown(nRegion), r.bShow != 0);
    PutField(io, FRgbBlend(nRegion), r.usBlendMode);
    PutField(io, FRgbAlpha(nRegion), r.usAlpha);
    // Regions count from 1, and only the first four have a window here; region 5 has just its
    // switches, blend mode and alpha.
    if (nRegion <= 4) {
        const uint32_t b = RgbWindow(nRegion);
        io.Write(b + kWindowStartX, r.usStartX);
        io.Write(b + kWindowEndX, r.usEndX);
        io.Write(b + kWindowStartY, r.usStartY);
        io.Write(b + kWindowEndY, r.usEndY);
    }
}

void DecodeRGBRegion(const Registers& io, int nRegion, MOX_RGBRegion* pRegion) {
    MOX_RGBRegion& g = *pRegion;
    g.bEnable = GetField(io, FMixRgb(nRegion));
    g.bShow = GetField(io, FRgbShown(nRegion));
    g.usBlendMode = GetField(io, FRgbBlend(nRegion));
    g.usAlpha = GetField(io, FRgbAlpha(nRegion));
    // For region 5 the caller's window fields are left as they were, so they need a value
    // beforehand if they are read afterwards.
    if (nRegion <= 4) {
        const uint32_t b = RgbWindow(nRegion);
        g.usStartX = io.Read(b + kWindowStartX);
        g.usEndX = io.Read(b + kWindowEndX);
        g.usStartY = io.Read(b + kWindowStartY);
        g.usEndY = io.Read(b + kWindowEndY);
    }
}

// The order matters when a region is switched on: effects, geometry and addresses are in place
// before the mixer bit at the end lets the region be composed.
void EncodeYUVRegion(const Registers& io, bool bRegionA, const MOX_YUVRegion& y, bool bTv,
                     uint32_t ulVideoPhysical) {
    if (!y.bEnable) {
        PutField(io, FMixYuv(bRegionA), 0);
        return;
    }
    const uint32_t b = YuvRegion(bRegionA);
    PutField(io, FYuv(bRegionA, kTopMirror), y.bTopMirrorH != 0);
    PutField(io, FYuv(bRegionA, kTopFlip), y.bTopFlipV != 0);
    PutField(io, FYuv(bRegionA, kBottomMirror), y.bBottomMirrorH != 0);
    PutField(io, FYuv(bRegionA, kBottomFlip), y.bBottomFlipV != 0);
    // Doubling on TV makes each field step over the other field's line: a source width of 720 is
    // stored as 1440, on the LCD as 720. DecodeYUVRegion halves it again, so it must be given the
    // same bTv.
    const uint16_t usLine = uint16_t(bTv ? y.usSourceWidth * 2 : y.usSourceWidth);
    io.Write(b + kYuvLineBytes, usLine);
    io.Write(b + kYuvLineBytes2, usLine);
    io.Write(b + kYuvStartX, y.usStartX);
    io.Write(b + kYuvEndX, y.usEndX);
    io.Write(b + kYuvStartY, y.usStartY);
    io.Write(b + kYuvSplitY, y.usSplitY);
    io.Write(b + kYuvEndY, y.usEndY);
    // On TV the second field starts one source line further (flipped: the first field).
    const uint32_t ulLine = bTv ? 2u * y.usSourceWidth : 0u;
    // Each sub-plane has two 32-bit addresses, 4 bytes apart. With ulLine 1440 an unflipped
    // picture at t stores t + 1440, then t; a flipped one stores t, then t + 1440. On the LCD
    // ulLine is 0 and both get t.
    const auto putAddresses = [&](uint32_t ulReg, uint32_t ulOffset, bool bFlip) {
        const uint32_t t = ulVideoPhysical + ulOffset;
        PutWord(io, ulReg, bFlip ? t : t + ulLine);
        PutWord(io, ulReg + 4, bFlip ? t + ulLine : t);
    };
    putAddresses(b + kYuvTopAddresses, y.ulTopOffset, y.bTopFlipV);
    putAddresses(b + kYuvBottomAddresses, y.ulBottomOffset, y.bBottomFlipV);
    // Equal split and end lines mean there is no bottom sub-plane. The decoder then returns the
    // split line as the end, which is the same number, so the record survives the round trip.
    PutField(io, FYuv(bRegionA, kBottomOn), y.usSplitY != y.usEndY);
    PutField(io, FMixYuv(bRegionA), 1);
}

void EncodeYUVScale(const Registers& io, bool bRegionA, bool bTop, const MOX_YUVScale& s) {
    io.Write(YuvHScale(bRegionA, bTop), s.usH);
    // The line bytes are read back from the register, not passed in. If EncodeYUVRegion later
    // changes them, the stored step stands for another scale until this is called again.
    const uint32_t ulLine = io.Read(YuvRegion(bRegionA) + kYuvLineBytes);
    // The product is formed before the shift and fits 32 bits, as both factors are at most 65535.
    // Step 512 with 1440 line bytes stores 720.
    PutWord(io, YuvVScale(bRegionA, bTop), uint32_t(s.usV) * ulLine >> 10);
}

void DecodeYUVRegion(const Registers& io, bool bRegionA, bool bTv, uint32_t ulVideoPhysical,
                     MOX_YUVRegion* pRegion, MOX_YUVScale pScale[2]) {
    MOX_YUVRegion& y = *pRegion;
    const uint32_t b = YuvRegion(bRegionA);
    // The enable bit does not gate the rest: a region that is off is still decoded in full, from
    // the values its registers kept.
    y.bEnable = GetField(io, FMixYuv(bRegionA));
    y.bTopMirrorH = GetField(io, FYuv(bRegionA, kTopMirror));
    y.bTopFlipV = GetField(io, FYuv(bRegionA, kTopFlip));
    y.bBottomMirrorH = GetField(io, FYuv(bRegionA, kBottomMirror));
    y.bBottomFlipV = GetField(io, FYuv(bRegionA, kBottomFlip));
    const uint16_t usLineBytes = io.Read(b + kYuvLineBytes);
    y.usSourceWidth = bTv ? usLineBytes / 2 : usLineBytes;
    y.usStartX = io.Read(b + kYuvStartX);
    y.usEndX = io.Read(b + kYuvEndX);
    y.usStartY = io.Read(b + kYuvStartY);
    y.usSplitY = io.Read(b + kYuvSplitY);
    // Without a bottom sub-plane the hardware stops at the split line.
    y.usEndY = GetField(io, FYuv(bRegionA, kBottomOn)) ? io.Read(b + kYuvEndY) : y.usSplitY;
    // Of the two field addresses the first field reads the picture's own first line.
    const auto offset = [&](uint32_t ulReg, uint32_t bFlip) {
        // This picks the register in which EncodeYUVRegion put the address without the extra line,
        // so the offset comes back without knowing the line length. On the LCD both hold the same
        // address.
        return Offset(GetWord(io, bFlip ? ulReg : ulReg + 4), ulVideoPhysical);
    };
    y.ulTopOffset = offset(b + kYuvTopAddresses, y.bTopFlipV);
    y.ulBottomOffset = offset(b + kYuvBottomAddresses, y.bBottomFlipV);
    // Entry 0 of pScale is the top sub-plane, entry 1 the bottom one; both share the region's line
    // bytes.
    for (int i = 0; i < 2; ++i) {
        const bool bTop = i == 0;
        pScale[i] = {io.Read(YuvHScale(bRegionA, bTop)),
                     VerticalStep(GetWord(io, YuvVScale(bRegionA, bTop)), usLineBytes)};
    }
}

void EncodeYUVPriority(const Registers& io, bool bRegionAOnTop) {
    PutField(io, F(kFYuvBOnTop), !bRegionAOnTop);
}

void EncodeBrightness(const Registers& io, int8_t scBrightness) {
    // The byte keeps the sign: -10 is stored as 0xF6, and the decoder's int8_t cast makes it -10
    // again.
    PutField(io, F(kFBrightness), uint8_t(scBrightness));
}

void EncodeContrast(const Registers& io, uint8_t ucContrast) {
    // Three bits are kept, so 0 to 7 survive and 9 would be stored as 1. Brightness sits in the
    // same register and is preserved by PutField.
    PutField(io, F(kFContrast), ucContrast);
}

void EncodeHue(const Registers& io, int nQuadrant, int8_t scCbA, int8_t scCbB, int8_t scCrA,
               int8_t scCrB) {
    // Each term keeps its two's complement byte; a register takes both of its terms at once.
    const auto pair = [](FieldId high, int8_t scHigh, FieldId low, int8_t scLow) {
        // The uint8_t casts stop a negative low term from spreading its sign bits over the high
        // one: high 0 and low -1 give 0x00FF. The two bytes fill the register, so no read is
        // needed first.
        return uint16_t(uint8_t(scHigh) << F(high).ucShift | uint8_t(scLow) << F(low).ucShift);
    };
    // The quadrant wraps into 0 to 3, so 5 addresses quadrant 1 and the write stays within the hue
    // registers.
    const int q = nQuadrant & 3;
    io.Write(FAt(kFHueCbA, q).ulReg, pair(kFHueCbA, scCbA, kFHueCbB, scCbB));
    io.Write(FAt(kFHueCrA, q).ulReg, pair(kFHueCrA, scCrA, kFHueCrB, scCrB));
}

void EncodeGammaEnable(const Registers& io, bool bEnable) {
    // The hardware bit means bypass, hence the inversion here and in DecodeColourAdjustment.
    PutField(io, F(kFMixGammaBypass), !bEnable);
}

void DecodeColourAdjustment(const Registers& io, MOX_DisplayState* pState) {
    MOX_DisplayState& s = *pState;
    s.bYUVFirstPlanePriority = !GetField(io, F(kFYuvBOnTop));
    s.scYUVBrightness = int8_t(GetField(io, F(kFBrightness)));
    s.ucYUVContrast = uint8_t(GetField(io, F(kFContrast)));
    for (int q = 0; q < 4; ++q) {
        s.sMLC_HUECb_A[q] = int8_t(GetField(io, FAt(kFHueCbA, q)));
        s.sMLC_HUECb_B[q] = int8_t(GetField(io, FAt(kFHueCbB, q)));
        s.sMLC_HUECr_A[q] = int8_t(GetField(io, FAt(kFHueCrA, q)));
        s.sMLC_HUECr_B[q] = int8_t(GetField(io, FAt(kFHueCrB, q)));
    }
    s.bEnableGamma = !GetField(io, F(kFMixGammaBypass));
}

void EncodeOSDPlane(const Registers& io, bool bEnable, uint32_t ulEvenHeader,
                    uint32_t ulOddHeader, uint32_t ulVideoPhysical) {
    if (!bEnable) {
        PutField(io, F(kFMixOsd), 0);
        return;
    }
    // Both headers go in before the mixer bit, so a layer coming from off is not composed from a
    // half-written address. Switching off leaves the addresses in place.
    PutWord(io, kOsdOddHeader, ulVideoPhysical + ulOddHeader);
    PutWord(io, kOsdEvenHeader, ulVideoPhysical + ulEvenHeader);
    PutField(io, F(kFMixOsd), 1);
}

void EncodeCursor(const Registers& io, const MOX_CursorLayer& c, uint32_t ulVideoPhysical) {
    if (!c.bEnable) {
        PutField(io, F(kFMixCursor), 0);
        return;
    }
    const uint16_t usSize = c.ulSizeFlag ? 64 : 32;
    // The colours' alpha nibbles (bits 31-28) go to the control register beside the size.
    uint16_t usControl = FieldPut(F(kFCursorSize), 0, usSize);
    // The control value is built from 0 in a local and written once; its three fields cover all 16
    // bits. Size 64 with foreground alpha 15 and background alpha 0 gives 0x0F40.
    usControl = FieldPut(F(kFCursorForeAlpha), usControl, c.ulForeColor >> 28);
    usControl = FieldPut(F(kFCursorBackAlpha), usControl, c.ulBackColor >> 28);
    io.Write(kCursorControl, usControl);
    PutWord(io, kCursorBackColor, c.ulBackColor);
    PutWord(io, kCursorForeColor, c.ulForeColor);
    const uint32_t p = ulVideoPhysical + c.ulBitmapOffset;
    // The odd field's lines start half the bitmap (two bits a pixel) further.
    io.Write32(kCursorOddAddress, p + uint32_t(usSize) * usSize / 4);
    io.Write32(kCursorAddress, p);
    PutField(io, F(kFMixCursor), 1);
}

void EncodeCursorPosition(const Registers& io, uint16_t usX, uint16_t usY) {
    io.Write(kCursorX, usX);
    io.Write(kCursorY, usY);
}

void EncodeSPUPlane(const Registers& io, bool bEnable, bool bOnTopOfOSD, bool bHighlight,
                    uint32_t ulBaseCmd, uint32_t ulHighlightInfo, uint32_t ulVideoPhysical) {
    if (!bEnable) {
        // Switching off clears the mode as well as the mixer bit, so a later decode also reports
        // no highlight.
        PutField(io, F(kFSpuMode), kSpuOff);
        PutField(io, F(kFMixSpu), 0);
        return;
    }
    io.Write(kSpuControl2, 0);
    io.Write32(kSpuBaseAddress, ulVideoPhysical + ulBaseCmd);
    io.Write32(kSpuHighlightAddress, ulVideoPhysical + ulHighlightInfo);
    PutField(io, F(kFMixSpuBelowOsd), !bOnTopOfOSD);
    // The mode field is the whole register, so the old mode is replaced entirely. The mixer bit
    // follows last, once addresses and mode are set.
    PutField(io, F(kFSpuMode), bHighlight ? kSpuOnHighlight : kSpuOn);
    PutField(io, F(kFMixSpu), 1);
}

void EncodeSPUColor(const Registers& io, int nIndex, uint32_t ulYUY2) {
    // YUY2: Y bits 7-0, U 15-8, V 31-24.
    const uint16_t usVU = uint16_t(FieldPut(FAt(kFSpuV, nIndex), 0, ulYUY2 >> 24) |
                                   FieldPut(FAt(kFSpuU, nIndex), 0, (ulYUY2 >> 8) & 0xFF));
    // V and U fill this register, so it is written without a read. 0x80004010 gives 0x8040 here
    // and 0x0010 in the Y register; bits 23-16 are dropped and decode as 0. Unlike the hue
    // quadrant, nIndex is not wrapped and must be 0 to 15.
    io.Write(FAt(kFSpuV, nIndex).ulReg, usVU);
    io.Write(FAt(kFSpuY, nIndex).ulReg, FieldPut(FAt(kFSpuY, nIndex), 0, ulYUY2 & 0xFF));
}

void DecodeOsdSpuCursor(const Registers& io, uint32_t ulVideoPhysical, MOX_DisplayState* pState) {
    MOX_DisplayState& s = *pState;
    s.bOSDLayerEnable = GetField(io, F(kFMixOsd));
    s.ulOSDHeaderEvenField = Offset(GetWord(io, kOsdEvenHeader), ulVideoPhysical);
    s.ulOSDHeaderOddField = Offset(GetWord(io, kOsdOddHeader), ulVideoPhysical);

    s.bSPULayerEnable = GetField(io, F(kFMixSpu));
    s.bSPUonTopOfOSDLayer = !GetField(io, F(kFMixSpuBelowOsd));
    s.bSPUHighlight = GetField(io, F(kFSpuMode)) == kSpuOnHighlight;
    // The encoder writes this address in one 32-bit access, but Registers has no 32-bit read, so
    // it is read back as two halves.
    s.ulSPUBaseCmdOffset = Offset(GetWord(io, kSpuBaseAddress), ulVideoPhysical);
    s.ulSPUHighlightInfoOffset = Offset(GetWord(io, kSpuHighlightAddress), ulVideoPhysical);
    for (int i = 0; i < 16; ++i) {
        s.ulSPUPalette[i] = GetField(io, FAt(kFSpuY, i)) |
                            uint32_t(GetField(io, FAt(kFSpuU, i))) << 8 |
                            uint32_t(GetField(io, FAt(kFSpuV, i))) << 24;
    }

    MOX_CursorLayer& c = s.cursorLayer;
    c.bEnable = GetField(io, F(kFMixCursor));
    // Any size other than 32 counts as the large cursor, and a nonzero flag always comes back as
    // 1.
    c.ulSizeFlag = GetField(io, F(kFCursorSize)) == 32 ? 0 : 1;
    // The colours come back whole from their own words, alpha nibble included, so the alpha fields
    // of the control register are not needed here.
    c.ulForeColor = GetWord(io, kCursorForeColor);
    c.ulBackColor = GetWord(io, kCursorBackColor);
    c.ulBitmapOffset = Offset(GetWord(io, kCursorAddress), ulVideoPhysical);
    c.usX = io.Read(kCursorX);
    c.usY = io.Read(kCursorY);
}

// The halves must go to the port in this order. 0xF0804010 splits into 0x4010 and 0x0F80; bits
// 27-24 have no place in either half and are lost.
void OsdPaletteHalves(uint32_t ulYUVA, uint16_t* pusFirst, uint16_t* pusSecond) {
    *pusFirst = uint16_t(ulYUVA);
    // V (bits 23-16) and alpha (bits 31-28) share the second half.
    *pusSecond = uint16_t(FieldPut(F(kFOsdPaletteV), 0, (ulYUVA >> 16) & 0xFF) |
                          FieldPut(F(kFOsdPaletteAlpha), 0, ulYUVA >> 28));
}

uint32_t OsdPaletteEntry(uint16_t usFirst, uint16_t usSecond) {
    // Puts the fields back where OsdPaletteHalves took them from: 0x4010 and 0x0F80 give
    // 0xF0804010, with bits 27-24 zero.
    return usFirst | uint32_t(FieldGet(F(kFOsdPaletteV), usSecond)) << 16 |
           uint32_t(FieldGet(F(kFOsdPaletteAlpha), usSecond)) << 28;
}

}  // namespace mmsp2
