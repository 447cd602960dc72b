// Handheld backend: the console's small services — battery LED and level, CPU clock, SD
// card state and raw register access.
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"

using namespace mmsp2;

int MOX_SaveOnDisk(int /*bEnable*/, const char* /*szFilePrefix*/) { return MOX_ERR_NOT_AVAILABLE; }
// The handheld writes no frame dumps: nothing is ever written (0).
int MOX_LowLevelAPI_SaveBMP(const char* /*szFilePrefix*/) { return 0; }
// The display controller shows video memory by itself: there is nothing to compose.
int MOX_LowLevelAPI_SoftRender() { return GP2X_Started() ? MOX_OK : MOX_ERR_FAILED; }

int MOX_GetBatteryLEDState() {
    if (!GP2X_Started()) return MOX_ERR_FAILED;
    if (g_ulGP2X_HARDWARE_MODEL == 256) return MOX_ERR_NOT_AVAILABLE;
    return GP2X_Reg(GpioIn(kPortH)) & kGpioHLed ? MOX_LED_OFF : MOX_LED_ON;
}

int MOX_SetBatteryLEDState(int bOn) {
    if (!GP2X_Started()) return MOX_ERR_FAILED;
    if (g_ulGP2X_HARDWARE_MODEL == 256) return MOX_ERR_NOT_AVAILABLE;
    const uint16_t usPins = GP2X_Reg(GpioIn(kPortH));
    GP2X_SetReg(GpioOut(kPortH),
                bOn ? uint16_t(usPins & ~kGpioHLed) : uint16_t(usPins | kGpioHLed));
    return MOX_OK;
}

int MOX_GetPowerState(uint16_t* pusLevel) {
    if (!GP2X_Started() || !pusLevel) return MOX_ERR_FAILED;
    *pusLevel = GP2X_Reg(kBatteryLevel) & 0x3FF;
    return MOX_OK;
}

int MOX_GetCPUClock(uint32_t* pulMHz) {
    if (!GP2X_Started()) return MOX_ERR_FAILED;
    const uint32_t ulPll = GP2X_Reg(kCpuPll);
    const uint32_t m = ulPll >> 8, p = (ulPll >> 2) & 0x3F, s = ulPll & 3;
    const uint32_t d = GP2X_Reg(kCpuDivider) & 7;
    // 9 x 8192 is the 7.3728 MHz crystal in units of 100 Hz.
    *pulMHz = (m + 8) * 9 * 8192 / ((p + 2) << s) / (d + 1) / 10000;
    return MOX_OK;
}

int MOX_SetCPUClock(uint32_t ulMHz) {
    if (!GP2X_Started()) return MOX_ERR_FAILED;
    // The PLL's main divider field holds k - 8 in 8 bits; anything else would program a
    // clock the CPU cannot run at.
    if (ulMHz > 1000) return MOX_ERR_FAILED;
    const uint32_t k = ulMHz * 30000 / 73728;
    if (k < 8 || k > 8 + 255) return MOX_ERR_FAILED;
    GP2X_SetReg(kCpuPllSet, uint16_t((k - 8) << 8 | 4));
    GP2X_SetReg(kCpuDivider, GP2X_Reg(kCpuDivider) & 0xFE3C);
    return MOX_OK;
}

int MOX_GetSDState() {
    if (!GP2X_Started()) return MOX_ERR_FAILED;
    if (GP2X_Reg(GpioIn(kPortI)) & 0x4000) return 7;
    return GP2X_Reg(GpioIn(kPortD)) & 0x4 ? 9 : 8;
}

int MOX_ReadMemRegister(uint32_t ulOffset, uint16_t* pusValue) {
    if (!GP2X_Started() || ulOffset >= GP2X_REGS_SIZE) return MOX_ERR_FAILED;
    *pusValue = GP2X_Reg(ulOffset & ~1u);
    return MOX_OK;
}

int MOX_WriteMemRegister(uint32_t ulOffset, uint16_t usValue) {
    if (!GP2X_Started() || ulOffset >= GP2X_REGS_SIZE) return MOX_ERR_FAILED;
    GP2X_SetReg(ulOffset & ~1u, usValue);
    return MOX_OK;
}
