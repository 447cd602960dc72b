// The simulated device files: four input event devices and the touch screen, fed by tests
// with whole records or raw bytes, and the sound device (mox_gp2xSim_sound.cpp).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>

#include "mox_gp2xHw.h"
#include "mox_gp2xSim_internal.h"
#include "mox_ossDsp.h"

namespace {
constexpr int kTouch = 4;  // device index of the touch screen; event devices are 0..3
constexpr int kFirstHandle = 10;

struct Device {
    std::deque<std::vector<uint8_t>> reads;  // what successive reads return
};
Device s_devices[5];
std::map<int, int> s_open;  // handle -> device index
std::map<int, int> s_flags;  // device index -> open flags
int s_nNextHandle = kFirstHandle;

// Device index of a path that exists under the configuration, or -1.
int DeviceIndex(const char* szPath) {
    for (int n = 0; n < g_sim.config.nEventDevices && n < 4; ++n) {
        char szName[32];
        std::snprintf(szName, sizeof szName, "/dev/input/event%d", n);
        if (std::strcmp(szPath, szName) == 0) return n;
    }
    if (g_sim.config.bTouchScreen && std::strcmp(szPath, "/dev/touchscreen/wm97xx") == 0)
        return kTouch;
    return -1;
}

void PutLE(std::vector<uint8_t>& v, uint32_t ulValue, int nBytes) {
    for (int i = 0; i < nBytes; ++i) v.push_back(uint8_t(ulValue >> (8 * i)));
}
}  // namespace

void SimDevices_Reset() {
    for (Device& d : s_devices) d.reads.clear();
    s_open.clear();
    s_flags.clear();
    s_nNextHandle = kFirstHandle;
}

int MOX_GP2XHw_OpenDevice(const char* szPath, int nFlags) {
    if (std::strcmp(szPath, oss::kDevicePath) == 0) return SimSound_Open(nFlags);
    const int n = DeviceIndex(szPath);
    if (n < 0) return -1;
    s_open[s_nNextHandle] = n;
    s_flags[n] = nFlags;
    ++g_sim.nOpenHandles;
    return s_nNextHandle++;
}

long MOX_GP2XHw_ReadDevice(int hDevice, void* pBuffer, size_t nBytes) {
    const auto it = s_open.find(hDevice);
    if (it == s_open.end()) return -1;
    auto& reads = s_devices[it->second].reads;
    if (reads.empty()) return -1;  // nothing pending (a real blocking read would wait)
    const std::vector<uint8_t> chunk = reads.front();
    reads.pop_front();
    const size_t n = std::min(nBytes, chunk.size());
    if (n) std::memcpy(pBuffer, chunk.data(), n);
    return long(n);
}

long MOX_GP2XHw_WriteDevice(int hDevice, const void* pBuffer, size_t nBytes) {
    return SimSound_Owns(hDevice) ? SimSound_Write(pBuffer, nBytes) : -1;
}

int MOX_GP2XHw_ControlDevice(int hDevice, unsigned long ulRequest, void* pArgument) {
    return SimSound_Owns(hDevice) ? SimSound_Control(ulRequest, pArgument) : -1;
}

void MOX_GP2XHw_CloseDevice(int hDevice) {
    if (SimSound_Owns(hDevice)) {
        SimSound_Close();
        return;
    }
    const auto it = s_open.find(hDevice);
    if (it == s_open.end()) return;
    s_flags.erase(it->second);
    s_open.erase(it);
    --g_sim.nOpenHandles;
}

void MOX_GP2XSim_PushEvent(int nDevice, uint16_t usType, uint16_t usCode, int32_t nValue) {
    std::vector<uint8_t> rec(8, 0xEE);  // time stamp, not read
    PutLE(rec, usType, 2);
    PutLE(rec, usCode, 2);
    PutLE(rec, uint32_t(nValue), 4);
    s_devices[nDevice & 3].reads.push_back(rec);
}

void MOX_GP2XSim_PushTouch(uint16_t usPressure, uint16_t usX, uint16_t usY) {
    std::vector<uint8_t> rec;
    PutLE(rec, usPressure, 2);
    PutLE(rec, usX, 2);
    PutLE(rec, usY, 2);
    PutLE(rec, 0x5555, 2);  // not read
    s_devices[kTouch].reads.push_back(rec);
}

void MOX_GP2XSim_PushTouchBytes(const std::vector<uint8_t>& bytes) {
    s_devices[kTouch].reads.push_back(bytes);
}

int MOX_GP2XSim_OpenFlags(const std::string& path) {
    const int n = DeviceIndex(path.c_str());
    const auto it = s_flags.find(n);
    return it == s_flags.end() ? -1 : it->second;
}
