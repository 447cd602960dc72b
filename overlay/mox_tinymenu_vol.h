// The volume overlay, the tiny pause menu and their button handling (the menu pauses the
// show's clock, show_clock.h).
// All of it is drawn through the hardware cursor layer, from pictures kept in the reserved
// top of video memory (DEMO_VM_OVERLAY_PICTURES to the 8 MiB mark).
#ifndef MOX_TINYMENU_VOL_H
#define MOX_TINYMENU_VOL_H

#include <cstdint>

#include "mox_videoMemory.h"
#include "show_clock.h"
#include "show_sheet.h"

// Tiny menu states.
enum {
    MOX_TMV_STATE_RUNNING = 0,
    MOX_TMV_STATE_MENU = 1,    // menu shown, show paused
    MOX_TMV_STATE_QUIT = 2,    // Exit chosen
    MOX_TMV_STATE_HIDDEN = 3,  // menu hidden, show still paused
};

// Menu items.
enum { MOX_TMV_ITEM_PLAY = 0, MOX_TMV_ITEM_CAMERA = 1, MOX_TMV_ITEM_EXIT = 2 };

// The overlay's pictures in video memory: the menu's, the muted one, then one slot per
// volume step. Each picture has the cursor layout: 32 x 32 at 8 bytes a row (LCD), or
// 64 pixels wide with even rows in the first 1024 bytes and odd rows in the next (TV).
constexpr uint32_t MOX_TMV_PICTURE_SIZE = 2048;
constexpr int MOX_TMV_VOLUME_STEPS = 21;
constexpr uint32_t MOX_TMV_MENU_PICTURE = DEMO_VM_OVERLAY_PICTURES;
constexpr uint32_t MOX_TMV_MUTED_PICTURE = MOX_TMV_MENU_PICTURE + MOX_TMV_PICTURE_SIZE;
constexpr uint32_t MOX_TMV_VOLUME_SLOTS = MOX_TMV_MUTED_PICTURE + MOX_TMV_PICTURE_SIZE;
static_assert(MOX_TMV_VOLUME_SLOTS + MOX_TMV_VOLUME_STEPS * MOX_TMV_PICTURE_SIZE ==
                  MOX_VIDEO_MEM_SIZE,
              "the overlay's pictures fill the top of video memory");

// ---------------------------------------------------------------------------------------
// Volume overlay: step 0..20 plus mute, shown for two seconds after each key press.
// ---------------------------------------------------------------------------------------
// Builds the volume pictures for the LCD (onLcd 1) or TV (PAL when palTv 1); step 7.
// Pictures need the library's video memory: before MOX_InitLowLevelAPI none are built.
void MOX_TMV_Vol_Initialize(int bOnLcd, int bPalTv);
// One accepted key press each; all three do nothing while the menu is on screen.
void MOX_TMV_Vol_Mute();
void MOX_TMV_Vol_DecVolume();
void MOX_TMV_Vol_IncVolume();
// Per frame: shows, fades or hides the picture; returns whether the player volume changed.
int MOX_TMV_Vol_Update();
// Player volume 0..128 (0 while muted); reading it clears the change flag.
int MOX_TMV_Vol_GetVolume();

extern int g_TMV_VOLUME_INDEX;
extern int g_TMV_VOLUME_TABLE[MOX_TMV_VOLUME_STEPS];
extern int g_TMV_MUTE_ENABLE;
extern int g_TMV_IS_VOLUME_CHANGE;
extern int g_TMV_IS_VOLUME_SHOW;
extern uint32_t g_TMV_VOLCTRL_SHOW_UNTIL_TIME;  // time base; 0 = nothing to show
extern uint32_t g_TMV_VOLCTRL_TILD_TIME;        // end of the limit flash; 0 = never armed
extern uint16_t g_TMV_VOLCTRL_POSX;
extern uint16_t g_TMV_VOLCTRL_POSY;
extern int g_TMV_Volume_LCD;  // also picks the cursor size of the menu

// ---------------------------------------------------------------------------------------
// Tiny menu: Play, Camera, Exit.
// ---------------------------------------------------------------------------------------
void MOX_TMV_TinyMenu_Initialize(int bOnLcd, int bPalTv);
int MOX_TMV_TinyMenu_GetState();
// The operations; none of them calls the driver's pause hook (the dispatch does).
void MOX_TMV_TinyMenu_Activate();
void MOX_TMV_TinyMenu_Awake();
void MOX_TMV_TinyMenu_Prev();
void MOX_TMV_TinyMenu_Next();
void MOX_TMV_TinyMenu_Select();
int MOX_TMV_TinyMenu_SetPreviousState(int bPressed);
int MOX_TMV_TinyMenu_SetNextState(int bPressed);
// Per frame: composes the menu and shows it in the cursor layer.
void MOX_TMV_TinyMenu_Update();

// Time stamps are milliseconds of MOX_GetTime; 0 means not armed.
extern int g_TMV_TINYMENU_STATE;
extern int g_TMV_TINYMENU_SELITEM;
extern int g_TMV_TINYMENU_SHOW;  // the menu owns the cursor layer
extern uint32_t g_TMV_TINYMENU_FADEIN_UNTIL_TIME;
extern uint32_t g_TMV_TINYMENU_FADEOUT_UNTIL_TIME;
extern uint32_t g_TMV_TINYMENU_DO_PREV_UNTIL_TIME;
extern uint32_t g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME;
extern uint32_t g_TMV_TINYMENU_TIME_START_SHOWING;
extern int g_TMV_TINYMENU_PREV_PRESSED;
extern int g_TMV_TINYMENU_NEXT_PRESSED;
extern uint16_t g_TMV_TINYMENU_POSX;
extern uint16_t g_TMV_TINYMENU_POSY;
extern int g_TMV_Tinymenu_LCD;
extern uint8_t g_TMV_TINYMENU_BUFFER[MOX_TMV_PICTURE_SIZE];

// ---------------------------------------------------------------------------------------
// Input dispatch
// ---------------------------------------------------------------------------------------
// Per frame: volume keys, menu keys, pause and resume, then draws the overlays.
void MOX_TMV_HandleVolAndTinyMenu(uint32_t ulButtons, uint32_t ulPrevButtons);

// Hooks provided by the demo driver: send the new volume to the player; pause (1) or
// resume (0) the music.
void TinyMenu_VolumeUpdate();
void TinyMenu_TogglePause(int bPause);

#endif  // MOX_TINYMENU_VOL_H
