// Desktop backend: library lifecycle, display modes, video memory and presentation.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "mox_compositor.h"
#include "mox_layerBlocks.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "mox_viewer.h"
#include "mox_quitRequest.h"
#include "mox_windowScale.h"

SDL_Surface* g_Screen = nullptr;
uint8_t* g_GP2X_VIDEO_BASE_PTR = nullptr;
uint8_t* g_pGP2X_DUALCORE_MEM = nullptr;
int g_bSaveOnDisk = 0;
int g_bGP2XBatteryLEDState = 0;
uint32_t g_ulGP2X_FRAME_COUNT = 0;
MOX_WinHooks g_WinHooks = {};

namespace {
bool s_bSDLStarted = false;
char s_szInitError[256] = "";

// Keeps a copy of the cause: SDL's own error text changes with later calls.
int InitFailed(const char* szWhy) {
    std::snprintf(s_szInitError, sizeof s_szInitError, "%s", szWhy);
    return MOX_ERR_FAILED;
}

constexpr char kNoDisplay[] = "no display found (SDL_VIDEODRIVER=dummy plays without a window)";

bool Unset(const char* szName) {
    const char* sz = std::getenv(szName);
    return !sz || !*sz;
}

// No display server to reach: no X display, no Wayland display named nor a runtime folder
// to look for one in, and no video driver asked for. SDL would find nothing either, and
// its Wayland probe would complain about the runtime folder on the way.
bool NoDisplayServer() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    return Unset("SDL_VIDEODRIVER") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") &&
           Unset("XDG_RUNTIME_DIR");
#else
    return false;
#endif
}

// SDL falls back to its offscreen driver when it finds no display at all; the show would
// then play to nobody. That counts as no display, unless that driver was asked for by name.
bool OnlyOffscreen() {
    char szDriver[32];
    const char* szAsked = std::getenv("SDL_VIDEODRIVER");
    return SDL_VideoDriverName(szDriver, sizeof szDriver) &&
           std::strcmp(szDriver, "offscreen") == 0 &&
           !(szAsked && std::strcmp(szAsked, "offscreen") == 0);
}

// Presenting no more often than a display refreshes. Where SDL's present waits for the
// display (vsync), it paces the loop by itself; where it returns at once (no vsync
// offered, a virtual X server, the dummy driver), the rest of a 1/60 s since the last
// present is slept first, so that no frame is composed that no display would show. A
// present that took half a frame or more waited for the display: the next one is not
// delayed. Only on the real clock: a show on a test clock keeps the pace of its hooks.
using PaceClock = std::chrono::steady_clock;
constexpr PaceClock::duration kDisplayFrame = std::chrono::microseconds(16667);
PaceClock::time_point s_lastPresent{};
bool s_bPresentWaits = false;

void PresentPaced() {
    if (!g_WinHooks.pfnGetTicks && !g_WinHooks.pfnDelay && !s_bPresentWaits)
        std::this_thread::sleep_until(s_lastPresent + kDisplayFrame);
    s_lastPresent = PaceClock::now();
    MOX_WinShowWindow();
    s_bPresentWaits = PaceClock::now() - s_lastPresent >= kDisplayFrame / 2;
}

// Reopens the window at the output size of a mode class, enlarged to fit the screen.
SDL_Surface* OpenWindow(uint32_t ulDisplayMode) {
    int w, h;
    MOX_DisplayModeOutputSize(ulDisplayMode, &w, &h);
    return MOX_WinOpenWindow(w, h);
}
}  // namespace

void MOX_WinSetHooks(const MOX_WinHooks* pHooks) {
    g_WinHooks = pHooks ? *pHooks : MOX_WinHooks{};
}

int MOX_InitLowLevelAPI(const char* szCaption) {
    std::printf("Hardware GP2X Library v1.01\n");
    std::fflush(stdout);

    g_bSaveOnDisk = 0;
    g_bGP2XBatteryLEDState = 0;
    MOX_LayerModel_Reset(g_displayState);
    MOX_WinInputReset();

    if (!g_pGP2X_DUALCORE_MEM) {
        g_pGP2X_DUALCORE_MEM = static_cast<uint8_t*>(std::malloc(MOX_DUALCORE_MEM_SIZE));
        if (!g_pGP2X_DUALCORE_MEM) return InitFailed("out of memory for the dual-core memory");
    }
    MOX_WinDualCoreResetMailbox();

    if (NoDisplayServer()) return InitFailed(kNoDisplay);
    MOX_PrepareWindowScaling();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) < 0)
        return InitFailed(SDL_GetError());
    s_bSDLStarted = true;
    // After SDL's start, which sets up handlers of its own that only queue an event.
    MOX_QuitWatchSignals();
    if (OnlyOffscreen()) return InitFailed(kNoDisplay);
    SDL_ShowCursor(0);

    g_Screen = OpenWindow(0);
    if (!g_Screen) return InitFailed(SDL_GetError());

    if (!g_GP2X_VIDEO_BASE_PTR) {
        g_GP2X_VIDEO_BASE_PTR = static_cast<uint8_t*>(std::malloc(MOX_VIDEO_MEM_SIZE));
        if (!g_GP2X_VIDEO_BASE_PTR) return InitFailed("out of memory for video memory");
    }
    g_ulGP2X_FRAME_COUNT = 0;
    SDL_WM_SetCaption(szCaption, nullptr);
    return MOX_OK;
}

const char* MOX_GetInitError() { return s_szInitError; }

int MOX_FreeLowLevelAPI(int /*bReturnToMenu*/) {
    MOX_WinDualCoreEndThread();
    std::free(g_pGP2X_DUALCORE_MEM);
    g_pGP2X_DUALCORE_MEM = nullptr;
    std::free(g_GP2X_VIDEO_BASE_PTR);
    g_GP2X_VIDEO_BASE_PTR = nullptr;
    if (s_bSDLStarted) {
        MOX_QuitUnwatchSignals();
        MOX_WinCloseWindow();
        SDL_Quit();
        s_bSDLStarted = false;
        g_Screen = nullptr;
    }
    return MOX_OK;
}

int MOX_GetDisplayMode(uint32_t* pulDisplayMode, int* pnColorBitDepth) {
    if (!pulDisplayMode || !pnColorBitDepth) return MOX_ERR_FAILED;
    *pulDisplayMode = g_ulDISPLAY_MODE;
    *pnColorBitDepth = g_nColorBitDepth;
    return MOX_OK;
}

int MOX_SetDisplayMode(uint32_t ulDisplayMode, int nColorBitDepth) {
    // Only a running library has a window to resize.
    if (!g_Screen || !g_GP2X_VIDEO_BASE_PTR) return MOX_ERR_FAILED;
    if (nColorBitDepth != 4 && nColorBitDepth != 8 && nColorBitDepth != 16 && nColorBitDepth != 24)
        return MOX_ERR_BAD_DEPTH;
    int w, h;
    if (!MOX_DisplayModeSize(ulDisplayMode, &w, &h)) return MOX_ERR_FAILED;
    // Keep the old window (and the old mode) when the new size cannot be opened, so the
    // compositor never writes past a surface of another size.
    SDL_Surface* pScreen = OpenWindow(ulDisplayMode);
    if (!pScreen) return MOX_ERR_FAILED;
    g_Screen = pScreen;
    g_nColorBitDepth = nColorBitDepth;
    g_nScreenSizeX = w;
    g_nScreenSizeY = h;
    MOX_LayerModel_ApplyModeChange(g_displayState);
    g_ulDISPLAY_MODE = ulDisplayMode;
    return MOX_OK;
}

int MOX_SetTvInterlace(int /*bInterlace*/) { return MOX_OK; }

int MOX_SetRGBStartAddress(uint32_t ulOffset) {
    g_ulRGBVideoMemOffset = ulOffset & ~3u;
    return MOX_OK;
}

int MOX_LowLevelAPI_SoftRender() {
    if (!g_Screen || !g_GP2X_VIDEO_BASE_PTR) return MOX_ERR_FAILED;
    // The surface's pixels are the composition buffer: rows of exactly w x 3 bytes.
    if (g_Screen->pitch != g_Screen->w * 3) return MOX_ERR_FAILED;
    if (SDL_MUSTLOCK(g_Screen)) SDL_LockSurface(g_Screen);
    auto* pPixels = static_cast<uint8_t*>(g_Screen->pixels);
    const int nResult = MOX_ComposeFrame(g_displayState, g_GP2X_VIDEO_BASE_PTR, pPixels,
                                         g_Screen->w, g_Screen->h);
    if (nResult == MOX_OK)
        MOX_Viewer_PaintOver(pPixels, g_Screen->w, g_Screen->h, g_Screen->pitch);
    if (SDL_MUSTLOCK(g_Screen)) SDL_UnlockSurface(g_Screen);
    if (nResult != MOX_OK) return nResult;
    PresentPaced();
    MOX_WinDelay(2);
    if (g_WinHooks.pfnAfterPresent) g_WinHooks.pfnAfterPresent(g_WinHooks.pCtx);
    if (g_bSaveOnDisk) MOX_WinDumpFrame();
    MOX_Viewer_PresentFrame(static_cast<const uint8_t*>(g_Screen->pixels), g_Screen->w,
                            g_Screen->h, g_Screen->pitch);
    return MOX_OK;
}
