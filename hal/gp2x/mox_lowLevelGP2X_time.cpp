// Handheld backend: time from the real-time clock, frame timing, and the waits for the
// display's sync signals and the blitter.
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"

using namespace mmsp2;

namespace {
uint32_t s_ulTimeBase = 0;  // clock value of the first reading, 0 = not taken

// Milliseconds of the clock. A pair of tick readings is used only when it shows the
// counter standing or just moving on, and never the tick 1023 at which the seconds
// counter is about to step.
uint32_t ReadClock() {
    if (!GP2X_Started()) return 0;
    uint32_t t1, t2;
    do {
        t1 = MOX_GP2XHw_Read32(g_pGP2X_REGS, kRtcTicks) & 0x3FF;
        t2 = MOX_GP2XHw_Read32(g_pGP2X_REGS, kRtcTicks) & 0x3FF;
    } while (t1 > t2 || t1 == 1023 || t1 + 5 < t2);
    const uint32_t s = MOX_GP2XHw_Read32(g_pGP2X_REGS, kRtcSeconds);
    return ((t1 * 1000) >> 10) + s * 1000;
}

// Waits for the next time the bit becomes bFirst and then for it to change back. pfnIdle
// runs between the polls of the first, long wait.
void WaitGpioB(uint16_t usBit, bool bFirst, void (*pfnIdle)() = nullptr) {
    if (!GP2X_Started()) return;  // no signal to wait for
    while (bool(GP2X_Reg(GpioIn(kPortB)) & usBit) != bFirst)
        if (pfnIdle) pfnIdle();
    while (bool(GP2X_Reg(GpioIn(kPortB)) & usBit) == bFirst) {}
}
}  // namespace

uint32_t MOX_GP2X_Now() {
    const uint32_t ulClock = ReadClock();
    if (s_ulTimeBase == 0) s_ulTimeBase = ulClock;
    return ulClock - s_ulTimeBase;
}

void MOX_GP2X_ResetTimeBase() {
    s_ulTimeBase = 0;
}

int MOX_GetTime(uint32_t* pulMilliseconds) {
    if (!pulMilliseconds) return MOX_ERR_FAILED;
    *pulMilliseconds = MOX_GP2X_Now();
    return MOX_OK;
}

int MOX_DelayMS(uint32_t ulMilliseconds) {
    if (!GP2X_Started()) return MOX_ERR_FAILED;  // no clock to wait on
    const uint32_t ulTarget = MOX_GP2X_Now() + ulMilliseconds;
    while (MOX_GP2X_Now() < ulTarget) {}
    return MOX_OK;
}

int MOX_WaitHSync() {
    WaitGpioB(kGpioBHSync, true);
    return MOX_OK;
}

int MOX_WaitHSync2() {
    WaitGpioB(kGpioBHSync, false);
    return MOX_OK;
}

int MOX_WaitVSync() {
    if (!GP2X_Started()) return MOX_OK;
    uint32_t ulMode = 0;
    int nDepth = 0;
    MOX_GetDisplayMode(&ulMode, &nDepth);
    if (MOX_IsLCDMode(ulMode)) {
        WaitGpioB(kGpioBVSync, true, MOX_GP2XHw_WaitingForFrame);
        return MOX_OK;
    }
    GP2X_SetReg(kDpcVSync, kDpcVSyncArm);
    while (!(GP2X_Reg(kDpcVSync) & kDpcVSyncBlank)) MOX_GP2XHw_WaitingForFrame();
    while (GP2X_Reg(kDpcVSync) & kDpcVSyncBlank) {}
    return MOX_OK;
}

int MOX_WaitVSync2() {
    WaitGpioB(kGpioBVSync, false);
    return MOX_OK;
}

int MOX_WaitHwBlitter(int bRotator) {
    const uint32_t ulStatus = bRotator ? kRotControl : kBlitStart;
    while (GP2X_Blitter(ulStatus) & 1) {}
    return MOX_OK;
}
