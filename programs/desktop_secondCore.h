// The second core's program handed to the desktop backend, which runs it on a thread:
// every desktop program (and test) that starts the second core installs it first.
#ifndef DESKTOP_SECONDCORE_H
#define DESKTOP_SECONDCORE_H

#include "main940t.h"
#include "mox_winHooks.h"

inline void DesktopSecondCore_Install() {
    static const MOX_WinSecondCore kProgram = {MOX_Arm940T_Main, MOX_Arm940T_SetMemory,
                                               MOX_Arm940T_RequestStop};
    MOX_WinSetSecondCore(&kProgram);
}

#endif  // DESKTOP_SECONDCORE_H
