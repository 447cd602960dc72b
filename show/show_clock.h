// The show's clock: the time base (MOX_GetTime) minus every pause of the show, in
// milliseconds, and every reason the show stops: the menu, a freeze with its steps, and a
// start at a later moment, each with the music player's pause that goes with it. This
// module alone writes the clock; the menu, the driver and the viewer call it.
#ifndef SHOW_CLOCK_H
#define SHOW_CLOCK_H

#include <cstdint>

// The time-base value at which the clock reads 0 (every completed pause added to it), and
// the one at which the current pause began (0: no pause recorded).
extern uint32_t g_TMV_ABSOLUTE_TIMER_START;
extern uint32_t g_TMV_ABSOLUTE_TIMER_START_PAUSE;

// Makes the clock read 0 now and run (any recorded pause is dropped).
void MOX_TMV_Start_Absolute_Timer();
uint32_t MOX_TMV_Retrieve_Absolute_Timer();
// The menu's pause steps, with the time base the menu read once: p when it starts
// showing, q when it starts fading out after Play.
void MOX_TMV_BeginPause(uint32_t p);
void MOX_TMV_EndPause(uint32_t q);

// The show starts ulMs into itself: the clock moves on by that much.
void ShowClock_StartAt(uint32_t ulMs);
// The menu paused (non-zero) or resumed (0) the show, whose pauses and resumes alternate:
// the player pauses or resumes with it, unless a freeze holds it already.
void ShowClock_MenuPause(int bPause);
// A freeze begins or ends. Its end lets the clock and the player go on unless the menu
// (bMenuOpen) holds them itself.
void ShowClock_Freeze(bool bFreeze, bool bMenuOpen);
bool ShowClock_Frozen();
// Each frame of a frozen show while the menu is closed: the clock stays paused (also after
// the menu ended its own pause) and the player with it.
void ShowClock_HoldFrozen();
// While frozen: the clock moves on by ulMs.
void ShowClock_Step(uint32_t ulMs);
// Not frozen (a new show in the same process).
void ShowClock_Reset();

#endif  // SHOW_CLOCK_H
