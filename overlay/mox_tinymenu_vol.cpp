// Demo clock. The volume overlay and the tiny menu are entry points only for now.
#include "mox_tinymenu_vol.h"

#include "mox_lowLevel.h"

uint32_t g_TMV_ABSOLUTE_TIMER_START = 0;
uint32_t g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;

namespace {
uint32_t Now() {
    uint32_t t = 0;
    MOX_GetTime(&t);
    return t;
}
}  // namespace

void MOX_TMV_Start_Absolute_Timer() { g_TMV_ABSOLUTE_TIMER_START = Now(); }

uint32_t MOX_TMV_Retrieve_Absolute_Timer() {
    const uint32_t now = Now();
    uint32_t t = now - g_TMV_ABSOLUTE_TIMER_START;
    if (g_TMV_ABSOLUTE_TIMER_START_PAUSE != 0) t -= now - g_TMV_ABSOLUTE_TIMER_START_PAUSE;
    return t;
}

// Begin-pause step at time p. A pause already recorded is folded in first, so the frozen
// value stays that of the first opening. A pause at time 0 is not recorded (0 = none).
void MOX_TMV_BeginPause(uint32_t p) {
    if (g_TMV_ABSOLUTE_TIMER_START_PAUSE != 0)
        g_TMV_ABSOLUTE_TIMER_START += p - g_TMV_ABSOLUTE_TIMER_START_PAUSE;
    g_TMV_ABSOLUTE_TIMER_START_PAUSE = p;
}

// End-pause step at time q: the pause length moves into the start, so the clock continues.
void MOX_TMV_EndPause(uint32_t q) {
    if (g_TMV_ABSOLUTE_TIMER_START_PAUSE == 0) return;
    g_TMV_ABSOLUTE_TIMER_START += q - g_TMV_ABSOLUTE_TIMER_START_PAUSE;
    g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;
}

void MOX_TMV_Vol_Initialize(int, int) {}
void MOX_TMV_TinyMenu_Initialize(int, int) {}
int MOX_TMV_Vol_GetVolume() { return 128; }
int MOX_TMV_TinyMenu_GetState() { return MOX_TMV_STATE_RUNNING; }
void MOX_TMV_HandleVolAndTinyMenu(uint32_t, uint32_t) {}
