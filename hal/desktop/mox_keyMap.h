// The desktop keys that stand for the handheld's buttons, shared by the desktop backend
// and the simulated console's window.
#ifndef MOX_KEYMAP_H
#define MOX_KEYMAP_H

#include <SDL.h>

#include "mox_lowLevel.h"

struct MOX_KeyMask {
    SDLKey key;
    uint32_t ulMask;
};

// Searched in full for every event, so one key could set several bits. Escape stands for
// the quit combination (L and R held together on the handheld).
constexpr MOX_KeyMask MOX_BUTTON_KEYS[20] = {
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
};

#endif  // MOX_KEYMAP_H
