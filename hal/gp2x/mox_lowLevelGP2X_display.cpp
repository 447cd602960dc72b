// Handheld backend: display modes (output timing, RGB layer geometry, the TV encoder's
// standard), interlace switching and the RGB layer's start address.
#include <initializer_list>

#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"
#ifdef VORLANE_GP2X_SIMULATED
#include "mox_gp2xSimDisplay.h"
#endif

using namespace mmsp2;

namespace {
// The encoder's set-up per TV standard, byte i going to TableRegister(i).
constexpr uint8_t kNtscTable[36] = {
    0x10, 0xB4, 0xD0, 0x7E, 0x90, 0x58, 0x03, 0x14, 0xF0, 0x26, 0x15, 0x5A,
    0x28, 0x13, 0x06, 0x13, 0xF0, 0x31, 0x00, 0x40, 0x00, 0x00, 0x8C, 0x0A,
    0xE5, 0x76, 0xC1, 0x89, 0x9A, 0x1F, 0x7C, 0xF0, 0x21, 0x06, 0xC0, 0xC6};
constexpr uint8_t kPalTable[36] = {
    0x10, 0xC0, 0xD0, 0x7E, 0x98, 0x54, 0x15, 0x17, 0x20, 0xA6, 0xFA, 0x60,
    0x28, 0x13, 0x38, 0x16, 0x20, 0x35, 0x00, 0x40, 0x00, 0x00, 0x8C, 0x24,
    0xF0, 0x59, 0xCF, 0x93, 0xA4, 0xCB, 0x8A, 0x09, 0x2A, 0x06, 0xC0, 0xC6};

uint8_t TableRegister(int i) {
    if (i == 0) return 0x38;
    if (i <= 32) return uint8_t(0x76 + 2 * (i - 1));
    return i == 33 ? 0xC6 : i == 34 ? 0xC8 : 0x6C;
}

uint16_t DepthCode(int nDepth) {
    return nDepth == 4 ? 0x000 : nDepth == 8 ? 0x200 : nDepth == 16 ? 0x400 : 0x600;
}

// Read-modify-write of an encoder register; a silent encoder gets no write.
int AdjustEncoder(uint8_t ucRegister, uint8_t ucKeep, uint8_t ucSet) {
    uint8_t v = 0;
    if (MOX_InCX25874(ucRegister, &v) != MOX_OK) return MOX_ERR_FAILED;
    return MOX_OutCX25874(ucRegister, uint8_t((v & ucKeep) | ucSet));
}

// Switches the encoder between LCD and TV output and to the new TV standard; non-zero
// when the encoder did not answer.
int ProgramEncoder(MOX_DisplayOutput old, MOX_DisplayOutput now) {
    int nFailed = 0;
    if (old != MOX_OUTPUT_LCD && now == MOX_OUTPUT_LCD) {
        nFailed |= MOX_OutCX25874(0xBA, 0x80);
        MOX_DelayMS(10);
        GP2X_RegSetBits(GpioOut(kPortB), kGpioBLcdOn);
    } else if (old == MOX_OUTPUT_LCD && now != MOX_OUTPUT_LCD) {
        GP2X_RegClearBits(GpioOut(kPortB), kGpioBLcdOn | kGpioBTvOn);
        MOX_DelayMS(1);
        GP2X_RegSetBits(GpioOut(kPortB), kGpioBTvOn);
        MOX_DelayMS(1);
        nFailed |= MOX_OutCX25874(0xBA, 0x80);
        MOX_DelayMS(10);
    }
    if (now == MOX_OUTPUT_LCD) return nFailed;
    // The 36-byte table only when the standard changes: it costs some 2000 bus delays.
    if (old != now) {
        const uint8_t* pTable = now == MOX_OUTPUT_PAL ? kPalTable : kNtscTable;
        for (int i = 0; i < 36; ++i) {
            if (i == 35) MOX_DelayMS(10);
            nFailed |= MOX_OutCX25874(TableRegister(i), pTable[i]);
        }
    }
    nFailed |= MOX_OutCX25874(0x8C, 0x43);
    return nFailed;
}

void ProgramOutputFormat(MOX_DisplayOutput out, int nWidth, int nHeight, int nDepth) {
    const uint16_t usKeep = GP2X_Reg(kDpcControl) & kDpcKeep;
    if (out == MOX_OUTPUT_LCD) {
        GP2X_SetReg(kDpcControl, usKeep | 0x0004);
        GP2X_SetReg(kDpcClock, uint16_t((GP2X_Reg(kDpcClock) & 0x00F0) | 0x0502));
        GP2X_SetReg(kDpcFieldTiming, uint16_t((GP2X_Reg(kDpcFieldTiming) & 0xFE00) | 0x0016));
    } else {
        const bool bPal = out == MOX_OUTPUT_PAL;
        GP2X_SetReg(kDpcControl, usKeep | (bPal ? 0x13A8 : 0x03A8));
        GP2X_SetReg(kDpcClock, bPal ? 0x0181 : 0x0180);
        GP2X_SetReg(kDpcFieldTiming, bPal ? 0x3818 : 0x3816);
    }
    const int32_t nOutWidth = out == MOX_OUTPUT_LCD ? 320 : 720;
    const int32_t nVDivisor = out == MOX_OUTPUT_PAL ? 2304 : 1920;
    GP2X_SetReg(kRgbHScale, uint16_t(int32_t(nWidth) * 1024 / nOutWidth));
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
    if (g_ulGP2X_HARDWARE_MODEL == 256) {
        GP2X_RegPutBits(GpioOut(kPortL), 0x0800, !bTv);
        GP2X_RegPutBits(GpioOut(kPortF), 0x0008, !bTv);
    }
    GP2X_SetReg(kDpcHeight, out == MOX_OUTPUT_LCD ? 0x00F0 : out == MOX_OUTPUT_NTSC ? 0x00EF : 0x011F);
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

void ProgramRGBGeometry(int nWidth, int nLines, int nFieldFactor, int nDepth) {
    GP2X_SetReg(kFrameDepthSize, uint16_t((nWidth / nDepth - 1) | (nLines / nDepth - 1) << 8));
    GP2X_SetReg(kFrameLines, uint16_t(nLines));
    GP2X_SetReg(kFrameLinesOut, GP2X_Reg(kFrameLines));
    GP2X_SetReg(kFrameWidthLast, uint16_t(nWidth - 1));
    GP2X_SetReg(kFrameWidthLastOut, GP2X_Reg(kFrameWidthLast));
    GP2X_SetReg(YuvRegion(true), uint16_t(nWidth));
    GP2X_SetReg(kFrameWidth, uint16_t(nWidth));
    GP2X_SetReg(kFrameHeight, uint16_t(nLines));
    GP2X_SetReg(kRgbLineStride, uint16_t(nWidth * nFieldFactor * nDepth / 8));
    GP2X_SetReg(kRgbOddAddress, 0);
}

void ProgramMixer(int nDepth) {
    GP2X_SetReg(kRgbControl, DepthCode(nDepth) | 0x01AA);
    GP2X_SetReg(kRgbBlendModes, 0);
    // Only RGB region 5 on, gamma bypassed.
    GP2X_SetReg(kMixerControl, MixRgbRegion(5) | kMixGammaBypass);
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

bool MOX_GP2X_ModeSize(uint32_t ulMode, int* pnWidth, int* pnHeight) {
    if (!MOX_DisplayModeSize(ulMode, pnWidth, pnHeight)) return false;
    // The controller fetches RGB lines in units of 8 pixels.
    *pnWidth = (*pnWidth + 7) & ~7;
    return true;
}

void MOX_GP2X_DetectDisplayMode() {
    const bool bTv = GP2X_Reg(kDpcControl) & kDpcTv;
    // The first mode of the output found: LCD, NTSC or (more than 240 field lines) PAL.
    g_ulDISPLAY_MODE = !bTv                        ? 0
                       : GP2X_Reg(kDpcHeight) > 240 ? MOX_LAST_NTSC_MODE + 1
                                                    : MOX_LAST_LCD_MODE + 1;
    static constexpr int kDepths[4] = {4, 8, 16, 24};
    g_nColorBitDepth = kDepths[(GP2X_Reg(kRgbControl) >> kRgbDepthShift) & 3];
    MOX_GP2X_ModeSize(g_ulDISPLAY_MODE, &g_nScreenSizeX, &g_nScreenSizeY);
}

int MOX_GetDisplayMode(uint32_t* pulDisplayMode, int* pnColorBitDepth) {
    if (!pulDisplayMode || !pnColorBitDepth) return MOX_ERR_FAILED;
    *pulDisplayMode = g_ulDISPLAY_MODE;
    *pnColorBitDepth = g_nColorBitDepth;
    return MOX_OK;
}

int MOX_SetDisplayMode(uint32_t ulDisplayMode, int nColorBitDepth) {
    if (!GP2X_Started()) return MOX_ERR_FAILED;
    if (nColorBitDepth != 4 && nColorBitDepth != 8 && nColorBitDepth != 16 && nColorBitDepth != 24)
        return MOX_ERR_BAD_DEPTH;
    int nWidth, nHeight;
    if (!MOX_GP2X_ModeSize(ulDisplayMode, &nWidth, &nHeight)) return MOX_ERR_FAILED;
    g_nColorBitDepth = nColorBitDepth;
    const MOX_DisplayOutput old = MOX_GetDisplayOutput(g_ulDISPLAY_MODE), now = MOX_GetDisplayOutput(ulDisplayMode);
    int nFailed = ProgramEncoder(old, now);

    g_nScreenSizeX = nWidth;
    g_nScreenSizeY = nHeight;
    for (uint32_t r : kDpcDither) GP2X_SetReg(r, 0);
    // Above 288 lines the layer is scanned as two fields of every other line.
    const int nFieldFactor = nHeight > 288 ? 2 : 1;
    const int nLines = nHeight / nFieldFactor;
    GP2X_RegClearBits(kDpcControl, kDpcOn);  // display controller off while it is reprogrammed

    ProgramOutputFormat(now, nWidth, nHeight, nColorBitDepth);
    ProgramOutputTiming(now);
    if (now != MOX_OUTPUT_LCD) nFailed |= TuneEncoderForTv();
    ProgramRGBGeometry(nWidth, nLines, nFieldFactor, nColorBitDepth);
    ProgramMixer(nColorBitDepth);

    g_ulDISPLAY_MODE = ulDisplayMode;
    GP2X_RegSetBits(kDpcControl, kDpcOn);
    return nFailed ? MOX_ERR_FAILED : MOX_OK;
}

int MOX_SetTvInterlace(int bInterlace) {
    const MOX_DisplayOutput out = MOX_GetDisplayOutput(g_ulDISPLAY_MODE);
    if (out == MOX_OUTPUT_LCD) return MOX_ERR_FAILED;
    const bool bPal = out == MOX_OUTPUT_PAL;
    const uint16_t usC = GP2X_Reg(kDpcControl) & kDpcPal;
    int nFailed = MOX_OutCX25874(0x6C, 0x42);
    if (!bInterlace) {
        // Switch at the start of a field: wait for the encoder's field flags to pass.
        nFailed |= MOX_GP2X_WaitEncoder(0x06, 0x0F, true);
        nFailed |= MOX_GP2X_WaitEncoder(0x06, 0x0F, false);
        GP2X_SetReg(kDpcClock, bPal ? 0x01C1 : 0x01C0);
        GP2X_SetReg(kDpcControl, uint16_t((GP2X_Reg(kDpcControl) & kDpcKeep) | usC | 0x0388));
        GP2X_SetReg(kDpcOutput, 0x0270);
        MOX_DelayMS(bPal ? 48 : 40);
        nFailed |= MOX_OutCX25874(0x90, bPal ? 0x37 : 0x04);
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

int MOX_GetVideoBasePtr(uint8_t** ppVideoBase) {
    if (!ppVideoBase) return MOX_ERR_FAILED;
    *ppVideoBase = g_GP2X_VIDEO_BASE_PTR;
    return MOX_OK;
}

uint8_t* MOX_GetVideoPtrOn920(uint32_t ulOffset) {
    // Nothing to point into before start-up, nor past the end of video memory.
    if (!g_GP2X_VIDEO_BASE_PTR || ulOffset >= MOX_VIDEO_MEM_SIZE) return nullptr;
    return g_GP2X_VIDEO_BASE_PTR + ulOffset;
}

int MOX_GetDisplaySize(int* pnWidth, int* pnHeight) {
    if (!pnWidth || !pnHeight) return MOX_ERR_FAILED;
    *pnWidth = g_nScreenSizeX;
    *pnHeight = g_nScreenSizeY;
    return MOX_OK;
}

int MOX_SetRGBStartAddress(uint32_t ulOffset) {
    const uint32_t a = GP2X_Phys(ulOffset & ~3u);
    uint32_t o = a;
    // Tall layers are scanned as two fields; the odd one starts a line further on.
    if (g_nScreenSizeY > 288) o += uint32_t(g_nScreenSizeX * g_nColorBitDepth / 8);
    GP2X_SetRegHalves(kRgbOddAddress, o);
    GP2X_SetRegHalves(kRgbAddress, a);
    return MOX_OK;
}
