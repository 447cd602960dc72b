// The web backend's presentation: the desktop backend's display model composed onto the
// page's canvas at 60 frames a second, the browser given its turn between frames, and a
// clock stepped per presented frame for the page's tests.
#include "mox_webPage.h"

#include <emscripten.h>

#include <SDL.h>

#include <cstdint>

#include "mox_compositor.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_viewer.h"
#include "mox_winHooks.h"

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;

uint8_t s_frame[MOX_MAX_OUTPUT_PIXELS * 3];
uint32_t s_ulFrames = 0;    // frames presented in this show
uint32_t s_ulStepFps = 0;   // 0: the real clock
uint32_t s_ulHoldAt = 0;    // 0: never hold
uint32_t s_ulStallAt = 0, s_ulStallMs = 0;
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

uint32_t SteppedTicks(void*) {
    const uint32_t ulStall = s_ulStallAt && s_ulFrames > s_ulStallAt ? s_ulStallMs : 0;
    return uint32_t(uint64_t(s_ulFrames) * 1000 / s_ulStepFps) + ulStall;
}

}  // namespace

void MOX_Web_Start(uint32_t ulStepFps, uint32_t ulHoldAt, uint32_t ulStallAt,
                   uint32_t ulStallMs) {
    s_ulFrames = 0;
    s_dNextFrameMs = emscripten_get_now();
    s_ulStepFps = ulStepFps;
    s_ulHoldAt = ulHoldAt;
    s_ulStallAt = ulStallAt;
    s_ulStallMs = ulStallMs;
    if (s_ulStepFps) {
        MOX_WinHooks hooks{};
        hooks.pfnGetTicks = SteppedTicks;
        MOX_WinSetHooks(&hooks);
    } else {
        MOX_WinSetHooks(nullptr);
    }
}

int MOX_Web_Present() { return PresentToCanvas(); }

uint32_t MOX_Web_Frames() { return s_ulFrames; }
