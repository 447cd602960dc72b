// The show's clock: the time base minus every pause of the show, and the stops of the
// show with the player's pause that goes with each.
#include "show_clock.h"

#include <mikmod.h>

#include "mox_lowLevel.h"

namespace {
bool s_bFrozen = false;

uint32_t Now() {
    uint32_t ul = 0;
    MOX_GetTime(&ul);
    return ul;
}

// The player paused while the show is held, playing otherwise.
void HoldPlayer(bool bHold) {
    if (Player_Active() && (Player_Paused() != 0) != bHold) Player_TogglePause();
}
}  // namespace

uint32_t g_TMV_ABSOLUTE_TIMER_START = 0;
uint32_t g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;

// The clock reads 0 now and runs: a pause left over from an earlier show (one that ended
// in the menu or frozen) is forgotten.
void MOX_TMV_Start_Absolute_Timer() {
    g_TMV_ABSOLUTE_TIMER_START = Now();
    g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;
}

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

void ShowClock_StartAt(uint32_t ulMs) { g_TMV_ABSOLUTE_TIMER_START -= ulMs; }

// A frozen show holds the player paused already, through the menu's pause and after it.
void ShowClock_MenuPause(int /*bPause*/) {
    if (!s_bFrozen) Player_TogglePause();
}

void ShowClock_Freeze(bool bFreeze, bool bMenuOpen) {
    s_bFrozen = bFreeze;
    if (bFreeze || bMenuOpen) return;
    MOX_TMV_EndPause(Now());
    HoldPlayer(false);
}

bool ShowClock_Frozen() { return s_bFrozen; }

void ShowClock_HoldFrozen() {
    // A pause taken at time-base 0 would read as none: it is taken at 1 then.
    if (g_TMV_ABSOLUTE_TIMER_START_PAUSE == 0) {
        const uint32_t ulNow = Now();
        MOX_TMV_BeginPause(ulNow ? ulNow : 1);
    }
    HoldPlayer(true);
}

void ShowClock_Step(uint32_t ulMs) { g_TMV_ABSOLUTE_TIMER_START -= ulMs; }

void ShowClock_Reset() { s_bFrozen = false; }
