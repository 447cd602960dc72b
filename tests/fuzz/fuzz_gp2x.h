// Starts the handheld library for a fuzz target on a freshly reset simulated console.
#ifndef FUZZ_GP2X_H
#define FUZZ_GP2X_H

#include "fuzz_input.h"
#include "mox_gp2xSim.h"
#include "mox_lowLevel.h"

// config is the console's; the virtual clock is always on, so waits end at once.
inline void FuzzStartHandheldLibrary(MOX_GP2XSimConfig config) {
    config.bVirtualClock = true;
    MOX_GP2XSim_Reset(config);
    if (MOX_InitLowLevelAPI("fuzz") != MOX_OK) FuzzFail("the handheld library does not start");
}

#endif  // FUZZ_GP2X_H
