// The demo clock, the volume overlay, the tiny pause menu and their button handling.
// All of it is drawn through the hardware cursor layer.
#ifndef MOX_TINYMENU_VOL_H
#define MOX_TINYMENU_VOL_H

#include <cstdint>

// Tiny menu states.
enum {
    MOX_TMV_STATE_RUNNING = 0,
    MOX_TMV_STATE_MENU = 1,    // menu shown, show paused
    MOX_TMV_STATE_QUIT = 2,    // Exit chosen
    MOX_TMV_STATE_HIDDEN = 3,  // menu hidden, show still paused
};

// Demo clock: MOX_GetTime minus all paused time, in milliseconds.
void MOX_TMV_Start_Absolute_Timer();
uint32_t MOX_TMV_Retrieve_Absolute_Timer();
// The clock's pause steps, done by the menu with the time base read once (p, q).
void MOX_TMV_BeginPause(uint32_t p);
void MOX_TMV_EndPause(uint32_t q);
extern uint32_t g_TMV_ABSOLUTE_TIMER_START;
extern uint32_t g_TMV_ABSOLUTE_TIMER_START_PAUSE;

// Builds the overlays' cursor pictures for the LCD (onLcd 1) or TV (PAL when palTv 1).
void MOX_TMV_Vol_Initialize(int bOnLcd, int bPalTv);
void MOX_TMV_TinyMenu_Initialize(int bOnLcd, int bPalTv);
// Music volume 0..128 for the player; reading it clears the change flag.
int MOX_TMV_Vol_GetVolume();
int MOX_TMV_TinyMenu_GetState();
// Per frame: volume keys, menu keys, pause and resume, then draws the overlays.
void MOX_TMV_HandleVolAndTinyMenu(uint32_t ulButtons, uint32_t ulPrevButtons);

// Hooks provided by the demo driver.
void TinyMenu_VolumeUpdate();
void TinyMenu_TogglePause(int bPause);

#endif  // MOX_TINYMENU_VOL_H
