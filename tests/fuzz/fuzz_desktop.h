// Starts the desktop library for a fuzz target: headless, on a clock the target drives.
#ifndef FUZZ_DESKTOP_H
#define FUZZ_DESKTOP_H

#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "mox_lowLevel.h"
#include "mox_winHooks.h"

inline void FuzzStartDesktopLibrary(uint32_t (*pfnTicks)(void*)) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MOX_WinHooks h{};
    h.pfnGetTicks = pfnTicks;
    h.pfnDelay = [](void*, uint32_t) {};
    MOX_WinSetHooks(&h);
    if (MOX_InitLowLevelAPI("fuzz") != MOX_OK) FuzzFail("the library does not start");
}

#endif  // FUZZ_DESKTOP_H
