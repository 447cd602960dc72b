// Fuzz target: the handheld's event-device and touch-screen records on the simulated
// console. Records of any content, and touch reads of any length, go in; every read gives
// back exactly the next record of its device, in order, or the documented code, and a
// read that gets no whole record leaves the caller's values alone.
//
// Input: operations until the end, each u8 kind (mod 5) and its arguments:
//   0 queue an event: u8 device (mod 4), u16 type, u16 code, i32 value;
//   1 queue a touch record: u16 pressure, u16 x, u16 y;
//   2 queue a touch read of raw bytes: u8 length (mod 17), the bytes;
//   3 read an event: u16 device;  4 read the touch screen.
#include <cstdint>
#include <deque>
#include <vector>

#include "fuzz_gp2x.h"
#include "fuzz_input.h"
#include "mox_gp2xSim.h"
#include "mox_lowLevel.h"

namespace {
struct Event {
    uint16_t usType, usCode;
    uint32_t ulValue;
};
struct Touch {
    bool bWhole;
    uint16_t usPressure, usX, usY;
};
std::deque<Event> s_events[4];
std::deque<Touch> s_touches;

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void ReadEvent(uint16_t usDevice) {
    uint16_t usType = 0xA5A5, usCode = 0xA5A5;
    uint32_t ulValue = 0xA5A5A5A5;
    const int n = MOX_GetHIDEvent(usDevice, &usType, &usCode, &ulValue);
    if (usDevice >= 4) {
        if (n != MOX_HID_NO_DEVICE) FuzzFail("an event from a device that does not exist");
        return;
    }
    std::deque<Event>& q = s_events[usDevice];
    if (q.empty()) {
        if (n != MOX_HID_NO_EVENT) FuzzFail("an event from an empty device");
        return;
    }
    const Event e = q.front();
    q.pop_front();
    if (n != MOX_HID_EVENT || usType != e.usType || usCode != e.usCode || ulValue != e.ulValue)
        FuzzFail("the event read is not the one queued");
}

void ReadTouch() {
    uint16_t x = 0x5A5A, y = 0x5A5A, p = 0x5A5A;
    const int n = MOX_GetTouchScreen(&x, &y, &p);
    if (s_touches.empty() || !s_touches.front().bWhole) {
        if (!s_touches.empty()) s_touches.pop_front();
        if (n != MOX_ERR_FAILED || x != 0x5A5A || y != 0x5A5A || p != 0x5A5A)
            FuzzFail("a touch reading without a whole record");
        return;
    }
    const Touch t = s_touches.front();
    s_touches.pop_front();
    if (n != MOX_OK || x != t.usX || y != t.usY || p != t.usPressure)
        FuzzFail("the touch reading is not the one queued");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MOX_GP2XSimConfig config;
    config.nEventDevices = 4;
    config.bTouchScreen = true;
    FuzzStartHandheldLibrary(config);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    FuzzInput in{pData, nSize};
    while (!in.Empty()) {
        switch (in.Get<uint8_t>() % 5) {
            case 0: {
                const int nDevice = in.Get<uint8_t>() % 4;
                const uint16_t usType = in.Get<uint16_t>(), usCode = in.Get<uint16_t>();
                const int32_t nValue = in.Get<int32_t>();
                MOX_GP2XSim_PushEvent(nDevice, usType, usCode, nValue);
                s_events[nDevice].push_back({usType, usCode, uint32_t(nValue)});
                break;
            }
            case 1: {
                const uint16_t p = in.Get<uint16_t>(), x = in.Get<uint16_t>(), y = in.Get<uint16_t>();
                MOX_GP2XSim_PushTouch(p, x, y);
                s_touches.push_back({true, p, x, y});
                break;
            }
            case 2: {
                std::vector<uint8_t> bytes(in.Get<uint8_t>() % 17);
                in.Bytes(bytes.data(), bytes.size());
                MOX_GP2XSim_PushTouchBytes(bytes);
                const bool bWhole = bytes.size() >= 8;
                s_touches.push_back({bWhole, bWhole ? Le16(&bytes[0]) : uint16_t(0),
                                     bWhole ? Le16(&bytes[2]) : uint16_t(0),
                                     bWhole ? Le16(&bytes[4]) : uint16_t(0)});
                break;
            }
            case 3: ReadEvent(in.Get<uint16_t>()); break;
            default: ReadTouch(); break;
        }
    }
    // Drain what is left, so the next input starts with empty devices.
    for (uint16_t d = 0; d < 4; ++d)
        while (!s_events[d].empty()) ReadEvent(d);
    while (!s_touches.empty()) ReadTouch();
    return 0;
}
