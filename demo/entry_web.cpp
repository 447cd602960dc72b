// vorlane_web: the show in a web page. The page calls main when the viewer clicks (a page
// may start sound only after a user gesture), so the show clock and the music start on
// that click. The browser's own SDL 1.2 runs the window, the keys and the sound; this file
// holds what a browser needs beyond the desktop program: presenting to the page's canvas
// and giving the browser its turn between frames.
//
// Command line (from the page): --step-fps N plays on a clock that advances exactly 1000/N
// ms per presented frame instead of the real clock, so that a test can compare frames
// with the recorder's; --hold-at N stops presenting after frame N (the picture stays).
#include <emscripten.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "mox_compositor.h"
#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "mox_viewer.h"
#include "mox_winHooks.h"
#include "vorlane_main.h"

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;

uint8_t s_frame[MOX_MAX_OUTPUT_PIXELS * 3];
uint32_t s_ulFrames = 0;    // frames presented in this show
uint32_t s_ulStepFps = 0;   // 0: the real clock
uint32_t s_ulHoldAt = 0;    // 0: never hold
double s_dNextFrameMs = 0;  // when the next frame is due on the real clock

// The browser's screen surface has four bytes a pixel, red first, while the compositor
// writes three, blue first: compose aside, then convert into the surface. Unlocking the
// surface puts it on the canvas.
int ComposeToCanvas() {
    SDL_Surface* pScreen = SDL_GetVideoSurface();
    uint8_t* pVideo = nullptr;
    MOX_GetVideoBasePtr(&pVideo);
    if (!pScreen || !pVideo) return MOX_ERR_FAILED;
    const int w = pScreen->w, h = pScreen->h;
    const int nResult = MOX_ComposeFrame(g_displayState, pVideo, s_frame, w, h);
    if (nResult != MOX_OK) return nResult;
    MOX_Viewer_PaintOver(s_frame, w, h, w * 3);
    SDL_LockSurface(pScreen);
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = s_frame + size_t(y) * w * 3;
        uint8_t* d = static_cast<uint8_t*>(pScreen->pixels) + size_t(y) * pScreen->pitch;
        for (int x = 0; x < w; ++x, s += 3, d += 4) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = 0xFF;
        }
    }
    SDL_UnlockSurface(pScreen);
    return MOX_OK;
}

// Sleeps until the next frame is due, 60 frames a second. While the program sleeps the
// browser shows the canvas, mixes sound and delivers key presses. After a stall (a hidden
// tab, a slow machine) the pace starts afresh instead of rushing to catch up.
void WaitForNextFrame() {
    const double dNow = emscripten_get_now();
    if (s_ulStepFps) {
        emscripten_sleep(1);
        return;
    }
    s_dNextFrameMs += kFrameMs;
    if (s_dNextFrameMs < dNow || s_dNextFrameMs > dNow + 4 * kFrameMs)
        s_dNextFrameMs = dNow + kFrameMs;
    emscripten_sleep(unsigned(s_dNextFrameMs - dNow));
}

int PresentToCanvas() {
    const int nResult = ComposeToCanvas();
    if (nResult != MOX_OK) return nResult;
    ++s_ulFrames;
    EM_ASM({ if (Module.onFrame) Module.onFrame($0); }, s_ulFrames);
    while (s_ulHoldAt && s_ulFrames >= s_ulHoldAt) emscripten_sleep(1000);
    WaitForNextFrame();
    return MOX_OK;
}

uint32_t SteppedTicks(void*) { return uint32_t(uint64_t(s_ulFrames) * 1000 / s_ulStepFps); }

uint32_t NumberAfter(int argc, char** argv, const char* szName) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], szName) == 0) return uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
    return 0;
}
}  // namespace

// For the page's tests: the tiny menu's state (0 running, 1 menu open) and the show clock.
extern "C" EMSCRIPTEN_KEEPALIVE int vorlane_menu_state() { return MOX_TMV_TinyMenu_GetState(); }
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t vorlane_show_clock() {
    return MOX_TMV_Retrieve_Absolute_Timer();
}

int main(int argc, char** argv) {
    s_ulFrames = 0;
    s_dNextFrameMs = emscripten_get_now();
    s_ulStepFps = NumberAfter(argc, argv, "--step-fps");
    s_ulHoldAt = NumberAfter(argc, argv, "--hold-at");
    if (s_ulStepFps) {
        MOX_WinHooks hooks{};
        hooks.pfnGetTicks = SteppedTicks;
        MOX_WinSetHooks(&hooks);
    } else {
        MOX_WinSetHooks(nullptr);
    }

    VorlanePlatform platform{};
    platform.bHandheld = 0;
    platform.pSoundDriver = &drv_sdl;
    platform.pSilentSoundDriver = &drv_nos;
    platform.pfnPresent = PresentToCanvas;
    const int nStatus = VorlaneMain(platform);
    EM_ASM({ if (Module.onShowEnded) Module.onShowEnded($0, $1); }, nStatus, s_ulFrames);
    return nStatus;
}
