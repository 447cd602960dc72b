// vorlane_desktop on Linux: sound through SDL (sdl12-compat), the terminal as it is.
#include "desktop_platform.h"

void DesktopPlatform_Start() {}

void DesktopPlatform_SetSound(VorlanePlatform* pPlatform) {
    pPlatform->pSoundDriver = &drv_sdl;
    pPlatform->pSilentSoundDriver = &drv_nos;
}

const char DESKTOP_PLATFORM_ENVIRONMENT[] =
    "  SDL_VIDEODRIVER=dummy         play without a window\n"
    "  SDL_AUDIODRIVER=NAME          sound output (pulseaudio, alsa, dummy, disk, ...);\n"
    "                                without a sound device the show plays silently\n";
