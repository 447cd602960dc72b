// Runs the whole desktop show with a given libmikmod output driver and captures what it
// prints.
#ifndef RUN_SHOW_H
#define RUN_SHOW_H

#include <gtest/gtest.h>

#include <string>

#include "mox_lowLevel.h"
#include "vorlane_main.h"

inline int RunShow(MDRIVER* pDriver, std::string* pOut) {
    VorlanePlatform platform{};
    platform.pSoundDriver = pDriver;
    platform.pfnPresent = MOX_LowLevelAPI_SoftRender;
    testing::internal::CaptureStdout();
    const int nStatus = VorlaneMain(platform);
    *pOut = testing::internal::GetCapturedStdout();
    return nStatus;
}

// An output driver that is never present, so the sound start fails. libmikmod keeps
// registered drivers for the life of the process: so does this one.
inline MDRIVER* BrokenSoundDriver() {
    static MDRIVER s_broken = [] {
        MDRIVER d = drv_nos;
        d.next = nullptr;
        d.IsPresent = [] { return BOOL(0); };
        return d;
    }();
    return &s_broken;
}

#endif  // RUN_SHOW_H
