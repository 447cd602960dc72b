// The MMSP2's register fields, each written down once: its register, lowest bit, width and
// meaning. The handheld backend writes the fields and the simulated console reads them
// back through these entries only (mox_mmsp2Codec.h), so a bit position lives here alone.
#ifndef MOX_MMSP2FIELDS_H
#define MOX_MMSP2FIELDS_H

#include <cstdint>

#include "mox_mmsp2.h"

namespace mmsp2 {

struct Field {
    uint32_t ulReg;      // register offset
    uint8_t ucShift;     // lowest bit
    uint8_t ucWidth;     // bits
    const char* szMeaning;
};

constexpr uint16_t FieldMask(Field f) {
    return uint16_t(((uint32_t(1) << f.ucWidth) - 1) << f.ucShift);
}
// The field's value in a register value, and a register value with the field replaced.
constexpr uint16_t FieldGet(Field f, uint16_t usReg) {
    return uint16_t((usReg & FieldMask(f)) >> f.ucShift);
}
constexpr uint16_t FieldPut(Field f, uint16_t usReg, uint32_t ulValue) {
    return uint16_t((usReg & ~FieldMask(f)) | ((ulValue << f.ucShift) & FieldMask(f)));
}

// Names of the entries of kFields; a run of per-region entries is named by its first.
enum FieldId : int {
    kFMixYuvA, kFMixYuvB, kFMixRgb1, kFMixOsd = kFMixRgb1 + 5, kFMixSpu, kFMixCursor,
    kFMixSpuBelowOsd, kFMixGammaBypass,
    kFYuvBottomFlipA, kFYuvBottomMirrorA, kFYuvTopFlipA, kFYuvTopMirrorA, kFYuvBottomOnA,
    kFYuvBottomFlipB, kFYuvBottomMirrorB, kFYuvTopFlipB, kFYuvTopMirrorB, kFYuvBottomOnB,
    kFYuvBOnTop,
    kFRgbShown1, kFRgbDepth = kFRgbShown1 + 5,
    kFRgbBlend1, kFRgbAlpha1 = kFRgbBlend1 + 5,
    kFBrightness = kFRgbAlpha1 + 5, kFContrast,
    kFHueCbA, kFHueCbB, kFHueCrA, kFHueCrB,
    kFCursorSize, kFCursorForeAlpha, kFCursorBackAlpha,
    kFSpuMode,
    kFSpuV, kFSpuU, kFSpuY,
    kFOsdPaletteV, kFOsdPaletteAlpha,
    kFDpcOn, kFDpcInterlace, kFDpcTv, kFDpcPal,
    kFFrameDepthWidth, kFFrameDepthLines,
    kFieldCount
};

// Every field, in the order of FieldId.
constexpr Field kFields[kFieldCount] = {
    {kMixerControl, 0, 1, "YUV region A composed"},
    {kMixerControl, 1, 1, "YUV region B composed"},
    {kMixerControl, 2, 1, "RGB region 1 composed"},
    {kMixerControl, 3, 1, "RGB region 2 composed"},
    {kMixerControl, 4, 1, "RGB region 3 composed"},
    {kMixerControl, 5, 1, "RGB region 4 composed"},
    {kMixerControl, 6, 1, "RGB region 5 composed"},
    {kMixerControl, 7, 1, "OSD composed"},
    {kMixerControl, 8, 1, "SPU composed"},
    {kMixerControl, 9, 1, "cursor composed"},
    {kMixerControl, 11, 1, "SPU below the OSD"},
    {kMixerControl, 12, 1, "gamma bypassed"},
    {kYuvEffects, 0, 1, "region A bottom sub-plane flipped"},
    {kYuvEffects, 1, 1, "region A bottom sub-plane mirrored"},
    {kYuvEffects, 2, 1, "region A top sub-plane flipped"},
    {kYuvEffects, 3, 1, "region A top sub-plane mirrored"},
    {kYuvEffects, 4, 1, "region A bottom sub-plane on"},
    {kYuvEffects, 5, 1, "region B bottom sub-plane flipped"},
    {kYuvEffects, 6, 1, "region B bottom sub-plane mirrored"},
    {kYuvEffects, 7, 1, "region B top sub-plane flipped"},
    {kYuvEffects, 8, 1, "region B top sub-plane mirrored"},
    {kYuvEffects, 9, 1, "region B bottom sub-plane on"},
    {kYuvPriority, 10, 1, "YUV region B on top"},
    {kRgbControl, 0, 1, "RGB region 1 shown"},
    {kRgbControl, 2, 1, "RGB region 2 shown"},
    {kRgbControl, 4, 1, "RGB region 3 shown"},
    {kRgbControl, 6, 1, "RGB region 4 shown"},
    {kRgbControl, 8, 1, "RGB region 5 shown"},
    {kRgbControl, 9, 2, "RGB colour depth code (RgbDepthCode)"},
    {kRgbBlendModes, 0, 2, "RGB region 1 blend mode"},
    {kRgbBlendModes, 2, 2, "RGB region 2 blend mode"},
    {kRgbBlendModes, 4, 2, "RGB region 3 blend mode"},
    {kRgbBlendModes, 6, 2, "RGB region 4 blend mode"},
    {kRgbBlendModes, 8, 2, "RGB region 5 blend mode"},
    {kRgbAlpha123, 0, 4, "RGB region 1 alpha"},
    {kRgbAlpha123, 4, 4, "RGB region 2 alpha"},
    {kRgbAlpha123, 8, 4, "RGB region 3 alpha"},
    {kRgbAlpha45, 0, 4, "RGB region 4 alpha"},
    {kRgbAlpha45, 4, 4, "RGB region 5 alpha"},
    {kYuvBrightContrast, 0, 8, "YUV brightness (two's complement)"},
    {kYuvBrightContrast, 8, 3, "YUV contrast"},
    // Hue terms of quadrant 0; quadrant q's are 4 q bytes further (FAt).
    {HueCb(0), 8, 8, "Cb term A"},
    {HueCb(0), 0, 8, "Cb term B"},
    {HueCr(0), 8, 8, "Cr term A"},
    {HueCr(0), 0, 8, "Cr term B"},
    {kCursorControl, 0, 8, "cursor size in pixels (32 or 64)"},
    {kCursorControl, 8, 4, "cursor foreground alpha"},
    {kCursorControl, 12, 4, "cursor background alpha"},
    {kSpuControl, 0, 16, "SPU mode, the whole register (kSpuOff, kSpuOn, kSpuOnHighlight)"},
    // SPU palette entry 0; entry i's are 4 i bytes further (FAt).
    {SpuPaletteVU(0), 8, 8, "SPU palette entry V"},
    {SpuPaletteVU(0), 0, 8, "SPU palette entry U"},
    {SpuPaletteY(0), 0, 8, "SPU palette entry Y"},
    // The OSD palette's data port takes an entry as two halves: Y and U first, then these.
    {kOsdPalettePort, 0, 8, "OSD palette entry V (second half)"},
    {kOsdPalettePort, 8, 4, "OSD palette entry alpha (second half)"},
    {kDpcControl, 0, 1, "display controller on"},
    {kDpcControl, 5, 1, "interlaced TV output"},
    {kDpcControl, 8, 1, "TV output"},
    {kDpcControl, 12, 1, "PAL output"},
    {kFrameDepthSize, 0, 8, "RGB width / depth - 1"},
    {kFrameDepthSize, 8, 8, "RGB lines / depth - 1"},
};

constexpr Field F(FieldId id, int nIndex = 0) { return kFields[id + nIndex]; }
// Per-region and per-region-kind entries.
constexpr Field FMixRgb(int nRegion) { return F(kFMixRgb1, nRegion - 1); }
constexpr Field FMixYuv(bool bRegionA) { return F(bRegionA ? kFMixYuvA : kFMixYuvB); }
constexpr Field FRgbShown(int nRegion) { return F(kFRgbShown1, nRegion - 1); }
constexpr Field FRgbBlend(int nRegion) { return F(kFRgbBlend1, nRegion - 1); }
constexpr Field FRgbAlpha(int nRegion) { return F(kFRgbAlpha1, nRegion - 1); }
// Entry id's field n steps of 4 bytes further: hue quadrant n (0-3), SPU palette entry n
// (0-15).
constexpr Field FAt(FieldId id, int n) {
    return {kFields[id].ulReg + 4 * uint32_t(n), kFields[id].ucShift, kFields[id].ucWidth,
            kFields[id].szMeaning};
}
// The YUV effect bits of a region: first of five (bottom flip, bottom mirror, top flip,
// top mirror, bottom sub-plane on).
constexpr FieldId FYuvEffects(bool bRegionA) { return bRegionA ? kFYuvBottomFlipA : kFYuvBottomFlipB; }
enum YuvEffect : int { kBottomFlip, kBottomMirror, kTopFlip, kTopMirror, kBottomOn };
constexpr Field FYuv(bool bRegionA, YuvEffect e) { return F(FYuvEffects(bRegionA), e); }

// The SPU mode field's values.
constexpr uint16_t kSpuOff = 0, kSpuOn = 3, kSpuOnHighlight = 7;

// The RGB colour depth codes of kFRgbDepth: 4, 8, 16 and 24 bits.
constexpr int kRgbDepths[4] = {4, 8, 16, 24};
constexpr uint16_t RgbDepthCode(int nDepth) {
    return nDepth == 4 ? 0 : nDepth == 8 ? 1 : nDepth == 16 ? 2 : 3;
}

// The controller fetches RGB lines in units of 8 pixels: a layer's width in registers.
constexpr int RgbFetchWidth(int nWidth) { return (nWidth + 7) & ~7; }

// The output classes (indexed by MOX_DisplayOutput: LCD, NTSC, PAL) as the display
// controller's control register holds them (its on bit, kFDpcOn, apart) and the field
// lines it scans.
constexpr uint16_t kDpcOutputControl[3] = {0x0004, 0x03A8, 0x13A8};
constexpr uint16_t kDpcOutputLines[3] = {0x00F0, 0x00EF, 0x011F};

// Buttons on GPIO input pins (low-active): button bit b is pin b - nShift of the port.
struct ButtonPins {
    GpioPort port;
    uint16_t usPins;
    int nShift;
};
// Bits 0-7 on port M, 8-15 on port C, volume down and up on port D pins 6 and 7, the
// stick's push on port D pin 11.
constexpr ButtonPins kButtonPins[4] = {
    {kPortM, 0x00FF, 0}, {kPortC, 0xFF00, 0}, {kPortD, 0x00C0, 10}, {kPortD, 0x0800, 7}};

}  // namespace mmsp2

#endif  // MOX_MMSP2FIELDS_H
