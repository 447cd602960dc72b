// vorlane_desktop on Windows: sound through DirectSound, and a console only when started
// from one.
#include "desktop_platform.h"

#include <windows.h>

void DesktopPlatform_Start() {
    // A double-clicked console program gets a console window of its own, with no other
    // process on it: the program lets it go, so that only the show's window stays. Started
    // from cmd or PowerShell, it shares their console and writes there. A console without
    // a window (Wine in a terminal) is kept.
    DWORD dwProcesses[2];
    if (GetConsoleWindow() && GetConsoleProcessList(dwProcesses, 2) == 1) FreeConsole();
    // The window's size is chosen in the screen's real pixels: Windows must not enlarge
    // it once more (and blur it) on a screen set to more than 100 %.
    SetProcessDPIAware();
}

void DesktopPlatform_SetSound(VorlanePlatform* pPlatform) {
    pPlatform->pSoundDriver = &drv_ds;
    pPlatform->pSilentSoundDriver = &drv_nos;
    // Music goes on while another window has the focus.
    pPlatform->szSoundParams = "globalfocus";
    pPlatform->bSoundThread = 1;
}

const char DESKTOP_PLATFORM_ENVIRONMENT[] =
    "  SDL_VIDEODRIVER=NAME          windib (the default), directx, or dummy to play\n"
    "                                without a window\n"
    "                                (sound goes to DirectSound; without a sound device the\n"
    "                                show plays silently)\n";
