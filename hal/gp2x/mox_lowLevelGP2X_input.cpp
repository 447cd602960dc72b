// Handheld backend: buttons from the GPIO pins, Linux input event devices and the touch
// screen.
#include <fcntl.h>

#include <cstdio>
#include <cstring>

#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"
#include "mox_mmsp2Fields.h"
#include "mox_quitRequest.h"

using namespace mmsp2;

namespace {
constexpr int kEventDevices = 4;
int s_hEvent[kEventDevices] = {-1, -1, -1, -1};
int s_hTouch = -1;

uint32_t LE(const uint8_t* p, int nBytes) {
    uint32_t v = 0;
    for (int i = nBytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

void CloseEventDevices() {
    for (int& h : s_hEvent) {
        if (h >= 0) MOX_GP2XHw_CloseDevice(h);
        h = -1;
    }
}
}  // namespace

void MOX_GP2X_OpenTouchScreen() {
    s_hTouch = MOX_GP2XHw_OpenDevice("/dev/touchscreen/wm97xx", O_RDONLY | O_NOCTTY);
}

void MOX_GP2X_CloseInputDevices() {
    CloseEventDevices();
    if (s_hTouch >= 0) MOX_GP2XHw_CloseDevice(s_hTouch);
    s_hTouch = -1;
}

int MOX_GetGP2XInputState(uint32_t* pulButtons) {
    if (!pulButtons) return MOX_ERR_FAILED;
    // Without the hardware no button is held (all-zero pins would read as every button).
    if (!GP2X_Started()) {
        *pulButtons = MOX_QuitRequested() ? uint32_t(MOX_BTN_QUIT) : 0u;
        return MOX_OK;
    }
    uint32_t ulRaw = 0, ulButtons = 0;
    for (const ButtonPins& b : kButtonPins) {
        ulRaw |= uint32_t(GP2X_Reg(GpioIn(b.port)) & b.usPins) << b.nShift;
        ulButtons |= uint32_t(b.usPins) << b.nShift;
    }
    uint32_t ulMask = ulRaw ^ ulButtons;  // the pins are low-active
    if ((ulMask & (MOX_BTN_L | MOX_BTN_R)) == (MOX_BTN_L | MOX_BTN_R)) ulMask |= MOX_BTN_QUIT;
    // SIGINT and SIGTERM end the show as the quit buttons do.
    if (MOX_QuitRequested()) ulMask |= MOX_BTN_QUIT;
    // The later model's pad has no diagonals and no push.
    if (g_ulGP2X_FIRMWARE_VERSION >= GP2X_MODEL_256_FIRMWARE)
        ulMask &= ~uint32_t(MOX_BTN_PUSH | MOX_BTN_UPLEFT | MOX_BTN_DOWNLEFT | MOX_BTN_DOWNRIGHT |
                            MOX_BTN_UPRIGHT);
    *pulButtons = ulMask;
    return MOX_OK;
}

int MOX_GetHIDEvent(uint16_t usDevice, uint16_t* pusType, uint16_t* pusCode,
                    uint32_t* pulValue) {
    if (usDevice >= kEventDevices || s_hEvent[usDevice] < 0) return MOX_HID_NO_DEVICE;
    uint8_t rec[16];
    if (MOX_GP2XHw_ReadDevice(s_hEvent[usDevice], rec, sizeof rec) != long(sizeof rec))
        return MOX_HID_NO_EVENT;
    *pusType = uint16_t(LE(rec + 8, 2));
    *pusCode = uint16_t(LE(rec + 10, 2));
    *pulValue = LE(rec + 12, 4);
    return MOX_HID_EVENT;
}

// The handheld has no window: no events, and never in the asked-for mode.
int MOX_WinReadSDLEvent(int, uint32_t* pulButtons, uint16_t* pusType, uint16_t* pusCode,
                        uint32_t* pulValue) {
    if (!pulButtons || !pusType || !pusCode || !pulValue) return MOX_ERR_FAILED;
    *pulButtons = 0;
    *pusType = 0;
    *pusCode = 0;
    *pulValue = 0;
    return 0;
}

int MOX_HIDDetection(int bOpen) {
    CloseEventDevices();
    MOX_DelayMS(20);
    if (!bOpen) return MOX_OK;
    for (int n = 0; n < kEventDevices; ++n) {
        char szPath[32];
        std::snprintf(szPath, sizeof szPath, "/dev/input/event%d", n);
        s_hEvent[n] = MOX_GP2XHw_OpenDevice(szPath, O_RDWR | O_NONBLOCK);
        if (s_hEvent[n] < 0) break;  // devices are numbered without gaps
    }
    return MOX_OK;
}

int MOX_GetTouchScreen(uint16_t* pusX, uint16_t* pusY, uint16_t* pusPressure) {
    if (s_hTouch < 0) return MOX_ERR_NOT_AVAILABLE;
    uint8_t rec[8];
    // A short read is no reading: the outputs keep their values.
    if (MOX_GP2XHw_ReadDevice(s_hTouch, rec, sizeof rec) != long(sizeof rec))
        return MOX_ERR_FAILED;
    *pusPressure = uint16_t(LE(rec, 2));
    *pusX = uint16_t(LE(rec + 2, 2));
    *pusY = uint16_t(LE(rec + 4, 2));
    return MOX_OK;
}
