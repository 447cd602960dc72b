// A virtual clock and a scripted button sequence for running the desktop driver loop
// deterministically and headless.
#ifndef VIRTUAL_SHOW_H
#define VIRTUAL_SHOW_H

#include <cstdint>
#include <functional>

#include "mox_winHooks.h"

struct VirtualShow {
    uint32_t ulNowMs = 0;        // the time base MOX_GetTime reports
    uint32_t ulFrameMs = 16;     // added after every presented frame
    uint32_t ulFps = 0;          // when set instead: frame n at n * 1000 / ulFps ms
    uint32_t ulFrames = 0;       // frames presented
    uint32_t ulButtonReads = 0;  // calls of MOX_GetGP2XInputState
    // Mask for the n-th button read (0-based); no buttons when empty.
    std::function<uint32_t(uint32_t)> buttons;

    // Installs this show as the backend's clock, sleeps and buttons.
    void Install() {
        MOX_WinHooks h{};
        h.pfnGetTicks = [](void* p) { return static_cast<VirtualShow*>(p)->ulNowMs; };
        h.pfnDelay = [](void*, uint32_t) {};
        h.pfnGetButtons = [](void* p) {
            auto* s = static_cast<VirtualShow*>(p);
            const uint32_t n = s->ulButtonReads++;
            return s->buttons ? s->buttons(n) : 0u;
        };
        h.pfnAfterPresent = [](void* p) {
            auto* s = static_cast<VirtualShow*>(p);
            ++s->ulFrames;
            s->ulNowMs = s->ulFps ? uint32_t(uint64_t(s->ulFrames) * 1000 / s->ulFps)
                                  : s->ulNowMs + s->ulFrameMs;
        };
        h.pCtx = this;
        MOX_WinSetHooks(&h);
    }
    ~VirtualShow() { MOX_WinSetHooks(nullptr); }
};

#endif  // VIRTUAL_SHOW_H
