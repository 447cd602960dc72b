// Desktop backend: the time base, sleeps and the waits for the display and the blitter.
// The clock and the sleep go through the test hooks when installed; the waits return at
// once, since the software model has no beam to wait for and blits finish in the call.
#include <SDL.h>

#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

uint32_t MOX_WinTicks() {
    if (g_WinHooks.pfnGetTicks) return g_WinHooks.pfnGetTicks(g_WinHooks.pCtx);
    return SDL_GetTicks();
}

void MOX_WinDelay(uint32_t ulMilliseconds) {
    if (g_WinHooks.pfnDelay) {
        g_WinHooks.pfnDelay(g_WinHooks.pCtx, ulMilliseconds);
        return;
    }
    SDL_Delay(ulMilliseconds);
}

int MOX_GetTime(uint32_t* pulMilliseconds) {
    if (!pulMilliseconds) return MOX_ERR_FAILED;
    *pulMilliseconds = MOX_WinTicks();
    return MOX_OK;
}

int MOX_DelayMS(uint32_t ulMilliseconds) {
    MOX_WinDelay(ulMilliseconds);
    return MOX_OK;
}

int MOX_WaitHSync() { return MOX_OK; }
int MOX_WaitHSync2() { return MOX_OK; }
int MOX_WaitVSync() { return MOX_OK; }
int MOX_WaitVSync2() { return MOX_OK; }
int MOX_WaitHwBlitter(int /*bRotator*/) { return MOX_OK; }
