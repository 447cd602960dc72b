// The desktop keys that stand for the handheld's buttons, shared by the desktop backend
// and the simulated console's window.
#ifndef MOX_KEYMAP_H
#define MOX_KEYMAP_H

#include <SDL.h>

#include "mox_lowLevel.h"
#include "mox_viewer.h"

struct MOX_KeyMask {
    SDLKey key;
    uint32_t ulMask;
};

// Searched in full for every event, so one key could set several bits and several keys
// the same bit. First the handheld's twenty buttons on the keypad and the editing keys;
// Escape stands for the quit combination (L and R held together on the handheld). Then
// the keys a laptop without a keypad has for the buttons the show uses: the arrows as the
// directions, + (also = on keyboards where + needs Shift) and - as the volume, Return and
// Space as START, which also selects in the menu.
constexpr MOX_KeyMask MOX_BUTTON_KEYS[] = {
    {SDLK_KP8, MOX_BTN_UP},         {SDLK_KP7, MOX_BTN_UPLEFT},
    {SDLK_KP4, MOX_BTN_LEFT},       {SDLK_KP1, MOX_BTN_DOWNLEFT},
    {SDLK_KP2, MOX_BTN_DOWN},       {SDLK_KP3, MOX_BTN_DOWNRIGHT},
    {SDLK_KP6, MOX_BTN_RIGHT},      {SDLK_KP9, MOX_BTN_UPRIGHT},
    {SDLK_PAGEDOWN, MOX_BTN_START}, {SDLK_DELETE, MOX_BTN_SELECT},
    {SDLK_KP_DIVIDE, MOX_BTN_L},    {SDLK_KP_MULTIPLY, MOX_BTN_R},
    {SDLK_HOME, MOX_BTN_A},         {SDLK_PAGEUP, MOX_BTN_B},
    {SDLK_INSERT, MOX_BTN_X},       {SDLK_END, MOX_BTN_Y},
    {SDLK_KP_MINUS, MOX_BTN_VOLDOWN}, {SDLK_KP_PLUS, MOX_BTN_VOLUP},
    {SDLK_KP5, MOX_BTN_PUSH},       {SDLK_ESCAPE, MOX_BTN_QUIT},
    {SDLK_UP, MOX_BTN_UP},          {SDLK_DOWN, MOX_BTN_DOWN},
    {SDLK_LEFT, MOX_BTN_LEFT},      {SDLK_RIGHT, MOX_BTN_RIGHT},
    {SDLK_PLUS, MOX_BTN_VOLUP},     {SDLK_EQUALS, MOX_BTN_VOLUP},
    {SDLK_MINUS, MOX_BTN_VOLDOWN},  {SDLK_RETURN, MOX_BTN_START},
    {SDLK_SPACE, MOX_BTN_START},
};

// The viewer's keys: none of them stands for a button of the handheld.
struct MOX_ViewerKey {
    SDLKey key;
    uint32_t ulCommands;  // MOX_VIEW_...
    uint32_t ulLayers;    // MOX_LAYER_... toggled
};
constexpr MOX_ViewerKey MOX_VIEWER_KEYS[] = {
    {SDLK_F1, MOX_VIEW_FREEZE, 0},      {SDLK_PAUSE, MOX_VIEW_FREEZE, 0},
    {SDLK_F2, MOX_VIEW_STEP, 0},        {SDLK_TAB, MOX_VIEW_RECORDS, 0},
    {SDLK_PRINT, MOX_VIEW_SCREENSHOT, 0}, {SDLK_s, MOX_VIEW_SCREENSHOT, 0},
    {SDLK_F3, 0, MOX_LAYER_YUV_A},      {SDLK_F4, 0, MOX_LAYER_YUV_B},
    {SDLK_F5, 0, MOX_LAYER_RGB_1},      {SDLK_F6, 0, MOX_LAYER_RGB_1 << 1},
    {SDLK_F7, 0, MOX_LAYER_RGB_1 << 2}, {SDLK_F8, 0, MOX_LAYER_RGB_1 << 3},
    {SDLK_F9, 0, MOX_LAYER_RGB_1 << 4}, {SDLK_F10, 0, MOX_LAYER_OSD},
    {SDLK_F11, 0, MOX_LAYER_SPU},       {SDLK_F12, 0, MOX_LAYER_CURSOR},
};

// A key pressed: gives the viewer its command. False when the key is not a viewer key.
inline bool MOX_ViewerKeyDown(SDLKey key) {
    for (const MOX_ViewerKey& row : MOX_VIEWER_KEYS) {
        if (row.key != key) continue;
        MOX_Viewer_Press(row.ulCommands);
        MOX_Viewer_ToggleLayers(row.ulLayers);
        return true;
    }
    return false;
}

#endif  // MOX_KEYMAP_H
