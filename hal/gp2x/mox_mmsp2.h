// The MMSP2's memory map and registers, written down once: the handheld backend programs
// them, the simulated console decodes them and the tests check them, all by these names.
// The fields inside the layer and display registers are in mox_mmsp2Fields.h.
// Register offsets are byte offsets into the 64 KiB register block; registers are 16 bits
// wide unless named a word (two neighbouring registers, low half first).
#ifndef MOX_MMSP2_H
#define MOX_MMSP2_H

#include <cstdint>

namespace mmsp2 {

// Physical memory the backend maps.
constexpr uint32_t kRegsPhysical = 0xC0000000;
constexpr uint32_t kRegsSize = 0x10000;
constexpr uint32_t kBlitterPhysical = 0xE0024000;
constexpr uint32_t kBlitterSize = 0x200;
constexpr uint32_t kVideoPhysical = 0x03800000;
constexpr uint32_t kVideoSize = 0x800000;
constexpr uint32_t kSecondCpuPhysical = 0x03000000;
constexpr uint32_t kSecondCpuSize = 0x600000;

// Clocks and power.
constexpr uint32_t kClockEnables = 0x0904;          // bit 0: second CPU's clock
constexpr uint16_t kClockSecondCpu = 1 << 0;
constexpr uint16_t kClockStartUp = 1 << 10;         // set at start-up
constexpr uint32_t kClockEnablesB = 0x090A;         // all on at start-up
constexpr uint32_t kCpuPllSet = 0x0910;             // new CPU clock: (k - 8) << 8 | 4
constexpr uint32_t kCpuPll = 0x0912;                // m bits 15-8, p 7-2, s 1-0
constexpr uint32_t kCpuDivider = 0x091C;            // d bits 2-0
constexpr uint32_t kDisplayClockSource = 0x091E;
constexpr uint32_t kDisplayClockDivider = 0x0924;
constexpr uint32_t kBatteryLevel = 0x4674;          // low 10 bits

// Real-time clock (words).
constexpr uint32_t kRtcSeconds = 0x0C04;
constexpr uint32_t kRtcTicks = 0x0C08;              // low 10 bits: 1024 ticks per second

// GPIO ports A to O: pin levels driven (output) and read (input), one register per port.
enum GpioPort : uint32_t { kPortA, kPortB, kPortC, kPortD, kPortE, kPortF, kPortG, kPortH,
                           kPortI, kPortJ, kPortK, kPortL, kPortM };
constexpr uint32_t GpioOut(GpioPort p) { return 0x1060 + 2 * p; }
constexpr uint32_t GpioIn(GpioPort p) { return 0x1180 + 2 * p; }
// Pin modes of port B's low pins, two bits a pin (01 output, 00 input): bits 1-0 the
// encoder's data pin, bits 3-2 its clock pin.
constexpr uint32_t kGpioBLowModes = 0x1022;
constexpr uint16_t kDataPinMode = 0x3, kDataPinOutput = 0x1;
constexpr uint16_t kClockPinMode = 0xC, kClockPinOutput = 0x4;
// Port B: bit 0 the encoder's data line, bit 1 its clock line, bit 2 LCD on, bit 3 TV
// output on; read back, bit 4 is the LCD's vertical sync and bit 5 its horizontal sync.
constexpr uint16_t kGpioBData = 1 << 0, kGpioBClock = 1 << 1;
constexpr uint16_t kGpioBLcdOn = 1 << 2, kGpioBTvOn = 1 << 3;
constexpr uint16_t kGpioBVSync = 1 << 4, kGpioBHSync = 1 << 5;
// Port H: bit 4 drives the battery LED (low-active).
constexpr uint16_t kGpioHLed = 1 << 4;

// RGB layer geometry as the scaler reads it.
constexpr uint32_t kFrameLinesOut = 0x181E;
constexpr uint32_t kFrameWidthLastOut = 0x1820;
constexpr uint32_t kFrameLines = 0x1824;
constexpr uint32_t kFrameWidthLast = 0x1826;        // width - 1
// (width / depth - 1) | (lines / depth - 1) << 8
constexpr uint32_t kFrameDepthSize = 0x183A;
constexpr uint32_t kFrameWidth = 0x3010;
constexpr uint32_t kFrameHeight = 0x3014;

// Display controller (output timing).
constexpr uint32_t kDpcControl = 0x2800;
constexpr uint16_t kDpcKeep = 0x8801;               // bits a mode change leaves alone
constexpr uint32_t kDpcTiming0 = 0x2804;
constexpr uint32_t kDpcTiming1 = 0x2806;
constexpr uint32_t kDpcTiming2 = 0x2808;
constexpr uint32_t kDpcDither[3] = {0x280A, 0x280C, 0x280E};
constexpr uint32_t kDpcWidthLast = 0x2816;
constexpr uint32_t kDpcHeight = 0x2818;             // output lines
constexpr uint32_t kDpcHSync = 0x281A;
constexpr uint32_t kDpcVSyncStart = 0x281C;
constexpr uint32_t kDpcVSyncEnd = 0x281E;
constexpr uint32_t kDpcClock = 0x2820;
constexpr uint32_t kDpcFieldTiming = 0x2822;
constexpr uint32_t kDpcPolarity = 0x2824;
constexpr uint32_t kDpcOutput = 0x2826;
constexpr uint32_t kDpcVSync = 0x2846;              // TV blank status
constexpr uint16_t kDpcVSyncArm = 1 << 5;           // written to wait for the next blank
constexpr uint16_t kDpcVSyncBlank = 1 << 8;         // read: in the blank
constexpr uint32_t kDpcInterrupt = 0x2848;

// Mixer control: which layers are composed (its fields: mox_mmsp2Fields.h).
constexpr uint32_t kMixerControl = 0x2880;

// YUV layer: mirror/flip effects and which region is on top.
constexpr uint32_t kYuvEffects = 0x2882;
constexpr uint32_t kYuvPriority = 0x2884;
// Scaling steps by region (A, B) and sub-plane (top, bottom): horizontal 16-bit, vertical
// a word of step x line bytes / 1024.
constexpr uint32_t YuvHScale(bool bRegionA, bool bTop) {
    return bRegionA ? (bTop ? 0x2886 : 0x2888) : (bTop ? 0x28B0 : 0x28B2);
}
constexpr uint32_t YuvVScale(bool bRegionA, bool bTop) {
    return bRegionA ? (bTop ? 0x288A : 0x288E) : (bTop ? 0x28B4 : 0x28B8);
}
// A region's register block and the registers in it.
constexpr uint32_t YuvRegion(bool bRegionA) { return bRegionA ? 0x2892 : 0x28BC; }
constexpr uint32_t kYuvLineBytes = 0;       // and again at +2
constexpr uint32_t kYuvLineBytes2 = 2;
constexpr uint32_t kYuvStartX = 4;
constexpr uint32_t kYuvEndX = 6;
constexpr uint32_t kYuvStartY = 8;
constexpr uint32_t kYuvSplitY = 10;
constexpr uint32_t kYuvEndY = 12;
constexpr uint32_t kYuvTopAddresses = 14;   // two words: one per field
constexpr uint32_t kYuvBottomAddresses = 22;

// RGB layer.
constexpr uint32_t kRgbControl = 0x28DA;    // regions shown, depth code
constexpr uint32_t kRgbBlendModes = 0x28DC;
constexpr uint32_t kRgbAlpha123 = 0x28DE;   // regions 1-3
constexpr uint32_t kRgbAlpha45 = 0x28E0;    // regions 4-5
// Regions 1-4 have a window: start x, end x, start y, end y.
constexpr uint32_t RgbWindow(int nRegion) { return 0x28E2 + 8 * uint32_t(nRegion - 1); }
constexpr uint32_t kWindowStartX = 0, kWindowEndX = 2, kWindowStartY = 4, kWindowEndY = 6;
constexpr uint32_t kRgbColorKey = 0x2902;   // word
constexpr uint32_t kRgbHScale = 0x2906;
constexpr uint32_t kRgbVScale = 0x2908;
constexpr uint32_t kRgbLineStride = 0x290C;
constexpr uint32_t kRgbOddAddress = 0x290E;  // word
constexpr uint32_t kRgbAddress = 0x2912;     // word

// OSD, cursor and colour adjustment.
constexpr uint32_t kOsdOddHeader = 0x2916;   // word
constexpr uint32_t kOsdEvenHeader = 0x291A;  // word
constexpr uint32_t kCursorControl = 0x291E;
constexpr uint32_t kCursorX = 0x2920;
constexpr uint32_t kCursorY = 0x2922;
constexpr uint32_t kCursorBackColor = 0x2924;  // word
constexpr uint32_t kCursorForeColor = 0x2928;  // word
constexpr uint32_t kCursorOddAddress = 0x292C; // word
constexpr uint32_t kCursorAddress = 0x2930;    // word
constexpr uint32_t kYuvBrightContrast = 0x2934;
// Hue terms of quadrant q: Cb and Cr.
constexpr uint32_t HueCb(int q) { return 0x2936 + 4 * uint32_t(q); }
constexpr uint32_t HueCr(int q) { return 0x2938 + 4 * uint32_t(q); }

// Table memories: an index register, then a data port that takes the entries' halves.
constexpr uint32_t kOsdPaletteIndex = 0x2954;
constexpr uint32_t kOsdPalettePort = 0x2956;
constexpr uint32_t kRgbPaletteIndex = 0x2958;
constexpr uint32_t kRgbPalettePort = 0x295A;
constexpr uint32_t kGammaIndex = 0x295C;
constexpr uint32_t kGammaPort = 0x295E;

// Sub-picture unit.
constexpr uint32_t kSpuControl = 0x2974;
constexpr uint32_t kSpuControl2 = 0x2976;
constexpr uint32_t kSpuBaseAddress = 0x2978;  // word
constexpr uint32_t kSpuHighlightAddress = 0x297C;  // word
constexpr uint32_t SpuPaletteVU(int i) { return 0x2980 + 4 * uint32_t(i); }
constexpr uint32_t SpuPaletteY(int i) { return 0x2982 + 4 * uint32_t(i); }

// Second CPU.
constexpr uint32_t kDualInt920 = 0x3B40;
constexpr uint32_t kDualInt940 = 0x3B42;
constexpr uint32_t kDualPend920 = 0x3B44;
constexpr uint32_t kDualPend940 = 0x3B46;
constexpr uint32_t kDualCtrl940 = 0x3B48;     // bit 7 holds the CPU in reset; low bits its bank
constexpr uint16_t kDualReset = 1 << 7;
constexpr uint16_t kDualBank = 3;                // the second CPU's memory bank

// The display state the firmware leaves, saved at start-up and written back at the end:
// two words and forty registers, in this order.
constexpr uint32_t kFirmwareStateWords[2] = {kRgbLineStride, 0x2910};
constexpr uint32_t kFirmwareStateRegs[40] = {
    kClockEnables, kClockEnablesB, kCpuPll, kCpuDivider, kDisplayClockSource,
    kDisplayClockDivider, kFrameWidth, kFrameHeight, kDpcControl, kDpcDither[0],
    kDpcDither[1], kDpcDither[2], kDpcClock, kDpcFieldTiming, kDpcTiming0,
    kDpcTiming1, kDpcTiming2, kDpcWidthLast, kDpcHSync, kDpcVSyncStart,
    kDpcVSyncEnd, kYuvEffects, kDpcPolarity, kDpcInterrupt, kDpcHeight,
    YuvRegion(true), kRgbControl, kRgbBlendModes, kMixerControl, kDpcOutput,
    kDpcVSync, kRgbAlpha123, kRgbAlpha45, kRgbHScale, kRgbVScale,
    kRgbLineStride, kRgbOddAddress, kFrameDepthSize, kFrameLinesOut, kFrameWidthLastOut,
};
// Calls f with every 16-bit register of that state (the words as their two halves).
template <typename F>
void ForEachFirmwareStateReg(F f) {
    for (uint32_t ulReg : kFirmwareStateRegs) f(ulReg);
    for (uint32_t ulWord : kFirmwareStateWords) {
        f(ulWord);
        f(ulWord + 2);
    }
}

// Blitter block (32-bit registers at byte offsets of its own mapping).
constexpr uint32_t kBlitDstControl = 0x00;
constexpr uint32_t kBlitDstAddress = 0x04;
constexpr uint32_t kBlitDstStride = 0x08;
constexpr uint32_t kBlitSrcControl = 0x0C;
constexpr uint32_t kBlitSrcAddress = 0x10;
constexpr uint32_t kBlitSrcStride = 0x14;
constexpr uint32_t kBlitMonoFore = 0x18;
constexpr uint32_t kBlitMonoBack = 0x1C;
constexpr uint32_t kBlitPattern = 0x20;
constexpr uint32_t kBlitSize = 0x2C;          // width | height << 16
constexpr uint32_t kBlitOperation = 0x30;
constexpr uint32_t kBlitStart = 0x34;         // bit 0: start / busy
constexpr uint32_t kRotControl = 0x100;       // bit 0: start / busy
constexpr uint32_t kRotSrcStride = 0x104;
constexpr uint32_t kRotDstStride = 0x108;
constexpr uint32_t kRotSize = 0x10C;
constexpr uint32_t kRotSrcAddress = 0x110;
constexpr uint32_t kRotDstAddress = 0x114;

}  // namespace mmsp2

#endif  // MOX_MMSP2_H
