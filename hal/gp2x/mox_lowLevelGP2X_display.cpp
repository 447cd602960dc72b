// Handheld backend: display modes (output timing, RGB layer geometry, the TV encoder's
// standard), interlace switching and the RGB layer's start address.
#include <initializer_list>

#include "mox_cx25874.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"
#ifdef VORLANE_GP2X_SIMULATED
#include "mox_gp2xSimDisplay.h"
#endif

using namespace mmsp2;

namespace {
// Read-modify-write of an encoder register; a silent encoder gets no write.
int AdjustEncoder(uint8_t ucRegister, uint8_t ucKeep, uint8_t ucSet) {
    uint8_t v = 0;
    if (MOX_InCX25874(ucRegister, &v) != MOX_OK) return MOX_ERR_FAILED;
    // Bits set in ucKeep survive and ucSet is ORed in: with ucKeep 0xF0 and ucSet 0x04, a register
    // reading 0xA7 becomes 0xA4.
    return MOX_OutCX25874(ucRegister, uint8_t((v & ucKeep) | ucSet));
}

// Switches the encoder between LCD and TV output and to the new TV standard; non-zero
// when the encoder did not answer.
int ProgramEncoder(MOX_DisplayOutput old, MOX_DisplayOutput now) {
    // Results are ORed together, so one failed write does not stop the sequence; the caller learns
    // of it at the end.
    int nFailed = 0;
    if (old != MOX_OUTPUT_LCD && now == MOX_OUTPUT_LCD) {
        nFailed |= MOX_OutCX25874(0xBA, 0x80);
        MOX_DelayMS(10);
        GP2X_RegSetBits(GpioOut(kPortB), kGpioBLcdOn);
    } else if (old == MOX_OUTPUT_LCD && now != MOX_OUTPUT_LCD) {
        // The TV line is dropped along with the LCD line, so that it rises afresh after the 1 ms
        // pause even if it was already high. The encoder is written only after a further pause.
        GP2X_RegClearBits(GpioOut(kPortB), kGpioBLcdOn | kGpioBTvOn);
        MOX_DelayMS(1);
        GP2X_RegSetBits(GpioOut(kPortB), kGpioBTvOn);
        MOX_DelayMS(1);
        nFailed |= MOX_OutCX25874(0xBA, 0x80);
        MOX_DelayMS(10);
    }
    // LCD output needs neither the standard table nor the 0x8C write below.
    if (now == MOX_OUTPUT_LCD) return nFailed;
    // The 36-byte table only when the standard changes: it costs some 2000 bus delays.
    if (old != now) {
        const uint8_t* pTable = now == MOX_OUTPUT_PAL ? cx25874::kPalTable : cx25874::kNtscTable;
        for (int i = 0; i < cx25874::kStandardTableSize; ++i) {
            // The last table entry is held back 10 ms after the others, so the order of the table
            // matters.
            if (i == cx25874::kStandardTableSize - 1) MOX_DelayMS(10);
            nFailed |= MOX_OutCX25874(cx25874::StandardTableRegister(i), pTable[i]);
        }
    }
    nFailed |= MOX_OutCX25874(0x8C, 0x43);
    return nFailed;
}

// Replaces the output bits of the controller and sets the scaling from layer size to output size.
// nHeight is the full height, not that of one field.
void ProgramOutputFormat(MOX_DisplayOutput out, int nWidth, int nHeight, int nDepth) {
    const uint16_t usKeep = GP2X_Reg(kDpcControl) & kDpcKeep;
    GP2X_SetReg(kDpcControl, usKeep | kDpcOutputControl[out]);
    if (out == MOX_OUTPUT_LCD) {
        GP2X_SetReg(kDpcClock, uint16_t((GP2X_Reg(kDpcClock) & 0x00F0) | 0x0502));
        GP2X_SetReg(kDpcFieldTiming, uint16_t((GP2X_Reg(kDpcFieldTiming) & 0xFE00) | 0x0016));
    } else {
        const bool bPal = out == MOX_OUTPUT_PAL;
        GP2X_SetReg(kDpcClock, bPal ? 0x0181 : 0x0180);
        GP2X_SetReg(kDpcFieldTiming, bPal ? 0x3818 : 0x3816);
    }
    const int32_t nOutWidth = out == MOX_OUTPUT_LCD ? 320 : 720;
    const int32_t nVDivisor = out == MOX_OUTPUT_PAL ? 2304 : 1920;
    // 1024 means one to one: a 320-pixel layer gives 1024 on the LCD, but 320 * 1024 / 720 = 455
    // on TV.
    GP2X_SetReg(kRgbHScale, uint16_t(int32_t(nWidth) * 1024 / nOutWidth));
    // This is the line size in bytes times nHeight over the output lines, since 1920 is 8 * 240
    // and 2304 is 8 * 288. A 320x240 layer at 16 bits on the LCD gives 640, exactly one line; 480
    // lines on NTSC give two lines' worth.
    GP2X_SetReg(kRgbVScale, uint16_t(int32_t(nWidth) * nDepth * nHeight / nVDivisor));
}

void ProgramOutputTiming(MOX_DisplayOutput out) {
    const bool bTv = out != MOX_OUTPUT_LCD;
    GP2X_SetReg(kDisplayClockSource, bTv ? 0x4170 : 0x9000);
    GP2X_SetReg(kDisplayClockDivider, bTv ? 0x0100 : 0x8A80);
    GP2X_SetReg(kDpcTiming0, bTv ? 0x0013 : 0x0001);
    GP2X_SetReg(kDpcTiming1, bTv ? 0 : 0xFFFF);
    GP2X_SetReg(kDpcTiming2, bTv ? 0 : 0x00FF);
    GP2X_SetReg(kDpcWidthLast, bTv ? 0x02CF : 0x013F);
    // TV output sets the whole register, while the LCD replaces only the low byte and keeps the
    // rest as found.
    GP2X_SetReg(kDpcHSync, bTv ? 0x041F : uint16_t((GP2X_Reg(kDpcHSync) & 0xFF00) | 0x001D));
    const uint16_t usSync = out == MOX_OUTPUT_LCD ? 1 : out == MOX_OUTPUT_NTSC ? 0x20 : 0x23;
    GP2X_SetReg(kDpcVSyncEnd, usSync);
    GP2X_SetReg(kDpcVSyncStart, usSync);
    GP2X_SetReg(kDpcPolarity, bTv ? 0 : uint16_t((GP2X_Reg(kDpcPolarity) & 0xF00F) | 0x0250));
    if (bTv) {
        GP2X_SetReg(GpioOut(kPortH), 0x0018);
    } else {
        GP2X_RegSetBits(GpioOut(kPortH), 0x6);
    }
    GP2X_SetReg(kDpcInterrupt, bTv ? 10 : 0x10);
    // Only this hardware model has its port L and F bits switched with the output; on others they
    // are left alone.
    if (g_ulGP2X_HARDWARE_MODEL == 256) {
        GP2X_RegPutBits(GpioOut(kPortL), 0x0800, !bTv);
        GP2X_RegPutBits(GpioOut(kPortF), 0x0008, !bTv);
    }
    GP2X_SetReg(kDpcHeight, kDpcOutputLines[out]);
}

// Encoder fine-tuning after a switch to TV output.
int TuneEncoderForTv() {
    int nFailed = AdjustEncoder(0x5E, 0xF0, 0x04);
    nFailed |= AdjustEncoder(0xC4, 0xC7, 0x18);
    nFailed |= MOX_OutCX25874(0xD0, 0x4A);
    nFailed |= MOX_OutCX25874(0xD2, 0x8C);
    nFailed |= MOX_OutCX25874(0xD4, 0x59);
    return nFailed;
}

// nLines counts the lines of one field, so a 480-line layer arrives here as 240 with nFieldFactor
// 2.
void ProgramRGBGeometry(int nWidth, int nLines, int nFieldFactor, int nDepth) {
    // Both sizes are counted in units of nDepth, less one, and share the register: 320x240 at 16
    // bits gives 19 in the low byte and 14 in the high byte, 0x0E13.
    GP2X_SetReg(kFrameDepthSize, uint16_t((nWidth / nDepth - 1) | (nLines / nDepth - 1) << 8));
    GP2X_SetReg(kFrameLines, uint16_t(nLines));
    GP2X_SetReg(kFrameLinesOut, GP2X_Reg(kFrameLines));
    GP2X_SetReg(kFrameWidthLast, uint16_t(nWidth - 1));
    GP2X_SetReg(kFrameWidthLastOut, GP2X_Reg(kFrameWidthLast));
    GP2X_SetReg(YuvRegion(true), uint16_t(nWidth));
    GP2X_SetReg(kFrameWidth, uint16_t(nWidth));
    GP2X_SetReg(kFrameHeight, uint16_t(nLines));
    // With two fields the stride spans two lines, so each field skips the other's: 720 pixels at
    // 16 bits give 2880 bytes instead of 1440.
    GP2X_SetReg(kRgbLineStride, uint16_t(nWidth * nFieldFactor * nDepth / 8));
    // MOX_SetRGBStartAddress writes the real address pair. Its odd address depends on the current
    // height, width and depth, so it has to be called again after a mode change.
    GP2X_SetReg(kRgbOddAddress, 0);
}

void ProgramMixer(int nDepth) {
    GP2X_SetReg(kRgbControl, FieldPut(F(kFRgbDepth), 0x01AA, RgbDepthCode(nDepth)));
    GP2X_SetReg(kRgbBlendModes, 0);
    // Only RGB region 5 on, gamma bypassed.
    GP2X_SetReg(kMixerControl, FieldMask(FMixRgb(5)) | FieldMask(F(kFMixGammaBypass)));
    GP2X_SetReg(kDpcOutput, 0x0270);
    GP2X_SetReg(kDpcVSync, 0);
    for (uint32_t r : kDpcDither) GP2X_SetReg(r, 0xFFFF);
}
}  // namespace

// The program's display mode and RGB size; the layer records themselves live in the
// controller's registers.
MOX_DisplayState g_displayState;

// The controller shows what its registers say; only the simulated console can read them
// back into records.
const MOX_DisplayState& MOX_ShownDisplayState() {
#ifdef VORLANE_GP2X_SIMULATED
    return MOX_GP2XSimDisplay_State();
#else
    return g_displayState;
#endif
}

// The width returned is the one RgbFetchWidth makes of the mode's nominal width; geometry, scaling
// and the odd field's address all build on it.
bool MOX_GP2X_ModeSize(uint32_t ulMode, int* pnWidth, int* pnHeight) {
    if (!MOX_DisplayModeSize(ulMode, pnWidth, pnHeight)) return false;
    *pnWidth = RgbFetchWidth(*pnWidth);
    return true;
}

void MOX_GP2X_DetectDisplayMode() {
    // The first mode of the output found.
    const MOX_DisplayOutput out = DecodeOutput(kGP2XRegisters);
    // Mode numbers run through the LCD modes, then NTSC, then PAL, so one past the last of a group
    // is the first of the next.
    g_ulDISPLAY_MODE = out == MOX_OUTPUT_LCD    ? 0
                       : out == MOX_OUTPUT_NTSC ? MOX_LAST_LCD_MODE + 1
                                                : MOX_LAST_NTSC_MODE + 1;
    g_nColorBitDepth = DecodeDepth(kGP2XRegisters);
    MOX_GP2X_ModeSize(g_ulDISPLAY_MODE, &g_nScreenSizeX, &g_nScreenSizeY);
}

int MOX_GetDisplayMode(uint32_t* pulDisplayMode, int* pnColorBitDepth) {
    if (!pulDisplayMode || !pnColorBitDepth) return MOX_ERR_FAILED;
    *pulDisplayMode = g_ulDISPLAY_MODE;
    *pnColorBitDepth = g_nColorBitDepth;
    return MOX_OK;
}

// Arguments are checked before any global or register changes. After that nothing aborts: an
// encoder failure is reported, yet the new mode is in force.
int MOX_SetDisplayMode(uint32_t ulDisplayMode, int nColorBitDepth) {
    if (!GP2X_Started()) return MOX_ERR_FAILED;
    if (nColorBitDepth != 4 && nColorBitDepth != 8 && nColorBitDepth != 16 && nColorBitDepth != 24)
        return MOX_ERR_BAD_DEPTH;
    int nWidth, nHeight;
    if (!MOX_GP2X_ModeSize(ulDisplayMode, &nWidth, &nHeight)) return MOX_ERR_FAILED;
    g_nColorBitDepth = nColorBitDepth;
    // The old output has to be read before g_ulDISPLAY_MODE is overwritten near the end, or
    // ProgramEncoder would see no change.
    const MOX_DisplayOutput old = MOX_GetDisplayOutput(g_ulDISPLAY_MODE), now = MOX_GetDisplayOutput(ulDisplayMode);
    int nFailed = ProgramEncoder(old, now);

    g_nScreenSizeX = nWidth;
    g_nScreenSizeY = nHeight;
    // Zero only during the switch; ProgramMixer sets these registers to 0xFFFF as its last step.
    for (uint32_t r : kDpcDither) GP2X_SetReg(r, 0);
    // Above 288 lines the layer is scanned as two fields of every other line.
    const int nFieldFactor = nHeight > 288 ? 2 : 1;
    const int nLines = nHeight / nFieldFactor;
    GP2X_RegClearBits(kDpcControl, FieldMask(F(kFDpcOn)));  // display controller off while it is reprogrammed

    ProgramOutputFormat(now, nWidth, nHeight, nColorBitDepth);
    ProgramOutputTiming(now);
    if (now != MOX_OUTPUT_LCD) nFailed |= TuneEncoderForTv();
    ProgramRGBGeometry(nWidth, nLines, nFieldFactor, nColorBitDepth);
    ProgramMixer(nColorBitDepth);

    g_ulDISPLAY_MODE = ulDisplayMode;
    GP2X_RegSetBits(kDpcControl, FieldMask(F(kFDpcOn)));
    return nFailed ? MOX_ERR_FAILED : MOX_OK;
}

// Applies to the current TV mode only and leaves the layer geometry alone. Both branches run
// between the two writes to encoder register 0x6C, and a failed write does not skip the closing
// one.
int MOX_SetTvInterlace(int bInterlace) {
    const MOX_DisplayOutput out = MOX_GetDisplayOutput(g_ulDISPLAY_MODE);
    if (out == MOX_OUTPUT_LCD) return MOX_ERR_FAILED;
    const bool bPal = out == MOX_OUTPUT_PAL;
    const uint16_t usC = GP2X_Reg(kDpcControl) & FieldMask(F(kFDpcPal));
    int nFailed = MOX_OutCX25874(0x6C, 0x42);
    if (!bInterlace) {
        // Switch at the start of a field: wait for the encoder's field flags to pass.
        nFailed |= MOX_GP2X_WaitEncoder(cx25874::kRegField, 0x0F, true);
        nFailed |= MOX_GP2X_WaitEncoder(cx25874::kRegField, 0x0F, false);
        GP2X_SetReg(kDpcClock, bPal ? 0x01C1 : 0x01C0);
        GP2X_SetReg(kDpcControl, uint16_t((GP2X_Reg(kDpcControl) & kDpcKeep) | usC | 0x0388));
        GP2X_SetReg(kDpcOutput, 0x0270);
        // Both waits outlast a full frame, which takes 40 ms in PAL and about 33 ms in NTSC.
        MOX_DelayMS(bPal ? 48 : 40);
        nFailed |= MOX_OutCX25874(0x90, bPal ? 0x37 : 0x04);
        // NTSC alone has a different field timing without interlace; the other branch puts 0x3816
        // back.
        if (!bPal) GP2X_SetReg(kDpcFieldTiming, 0x3815);
    } else {
        GP2X_SetReg(kDpcFieldTiming, bPal ? 0x3818 : 0x3816);
        GP2X_SetReg(kDpcControl,
                    uint16_t((GP2X_Reg(kDpcControl) & kDpcKeep) | (bPal ? usC : 0) | 0x03A8));
        GP2X_SetReg(kDpcClock, bPal ? 0x0181 : 0x0180);
        GP2X_SetReg(kDpcOutput, 0x0270);
        nFailed |= MOX_OutCX25874(0x90, bPal ? 0x38 : 0x06);
    }
    nFailed |= MOX_OutCX25874(0x6C, 0x46);
    return nFailed ? MOX_ERR_FAILED : MOX_OK;
}

int MOX_SetRGBStartAddress(uint32_t ulOffset) {
    // The offset is rounded down to a multiple of four bytes: 1003 becomes 1000.
    const uint32_t a = GP2X_Phys(ulOffset & ~3u);
    uint32_t o = a;
    // Tall layers are scanned as two fields; the odd one starts a line further on.
    if (g_nScreenSizeY > 288) o += uint32_t(g_nScreenSizeX * g_nColorBitDepth / 8);
    GP2X_SetRegHalves(kRgbOddAddress, o);
    GP2X_SetRegHalves(kRgbAddress, a);
    return MOX_OK;
}
