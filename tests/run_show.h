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

#endif  // RUN_SHOW_H
