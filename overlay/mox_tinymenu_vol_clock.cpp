// The demo clock: the time base minus every pause of the show.
#include "mox_tinymenu_vol.h"

#include "mox_tinymenu_vol_internal.h"

uint32_t g_TMV_ABSOLUTE_TIMER_START = 0;
uint32_t g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;

// The clock reads 0 now and runs: a pause left over from an earlier show (one that ended
// in the menu or frozen) is forgotten.
void MOX_TMV_Start_Absolute_Timer() {
    g_TMV_ABSOLUTE_TIMER_START = MOX_TMV_Now();
    g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;
}

uint32_t MOX_TMV_Retrieve_Absolute_Timer() {
    const uint32_t now = MOX_TMV_Now();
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
