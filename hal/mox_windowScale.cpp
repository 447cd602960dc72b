// Window scaling through sdl12-compat's environment variables: the factor is read by each
// SDL_SetVideoMode, the scale method and vsync when SDL starts.
#include "mox_windowScale.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr char SCALING_VARIABLE[] = "SDL12COMPAT_WINDOW_SCALING";

struct Screen {
    bool bMeasured;
    bool bUserScaling;  // the user chose a scaling: never touch it
    bool bInvisible;    // a video driver that shows nothing: scaling would only cost time
    int nWidth, nHeight;
};
Screen s_screen = {};

void MeasureScreen() {
    s_screen.bMeasured = true;
    s_screen.bUserScaling = std::getenv(SCALING_VARIABLE) != nullptr;
    char szDriver[32] = "";
    SDL_VideoDriverName(szDriver, sizeof szDriver);
    s_screen.bInvisible =
        std::strcmp(szDriver, "dummy") == 0 || std::strcmp(szDriver, "offscreen") == 0;
    const SDL_VideoInfo* pInfo = SDL_GetVideoInfo();
    s_screen.nWidth = pInfo ? pInfo->current_w : 0;
    s_screen.nHeight = pInfo ? pInfo->current_h : 0;
}
}  // namespace

int MOX_WindowScaleFor(int nWidth, int nHeight, int nScreenWidth, int nScreenHeight) {
    if (nWidth <= 0 || nHeight <= 0 || nScreenWidth <= 0 || nScreenHeight <= 0) return 1;
    const int nByWidth = nScreenWidth * 85 / 100 / nWidth;
    const int nByHeight = nScreenHeight * 85 / 100 / nHeight;
    const int nScale = nByWidth < nByHeight ? nByWidth : nByHeight;
    return nScale < 1 ? 1 : nScale;
}

void MOX_PrepareWindowScaling() {
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    setenv("SDL12COMPAT_SYNC_TO_VBLANK", "1", 0);
}

void MOX_ScaleNextWindow(int nWidth, int nHeight) {
    if (!s_screen.bMeasured) MeasureScreen();
    if (s_screen.bUserScaling || s_screen.bInvisible) return;
    char szScale[16];
    std::snprintf(szScale, sizeof szScale, "%d",
                  MOX_WindowScaleFor(nWidth, nHeight, s_screen.nWidth, s_screen.nHeight));
    setenv(SCALING_VARIABLE, szScale, 1);
}
