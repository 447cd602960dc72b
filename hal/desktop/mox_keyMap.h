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
    const char* szName;  // as the help texts and the README name the key
    const char* szHtml;  // as the web page names it, where that differs (null: szName)
};

// Searched in full for every event, so one key could set several bits and several keys
// the same bit. First the handheld's twenty buttons on the keypad and the editing keys;
// Escape stands for the quit combination (L and R held together on the handheld). Then
// the keys a laptop without a keypad has for the buttons the show uses: the arrows as the
// directions, + (also = on keyboards where + needs Shift) and - as the volume, Return and
// Space as START, which also selects in the menu.
constexpr MOX_KeyMask MOX_BUTTON_KEYS[] = {
    {SDLK_KP8, MOX_BTN_UP, "keypad 8", nullptr},
    {SDLK_KP7, MOX_BTN_UPLEFT, "keypad 7", nullptr},
    {SDLK_KP4, MOX_BTN_LEFT, "keypad 4", nullptr},
    {SDLK_KP1, MOX_BTN_DOWNLEFT, "keypad 1", nullptr},
    {SDLK_KP2, MOX_BTN_DOWN, "keypad 2", nullptr},
    {SDLK_KP3, MOX_BTN_DOWNRIGHT, "keypad 3", nullptr},
    {SDLK_KP6, MOX_BTN_RIGHT, "keypad 6", nullptr},
    {SDLK_KP9, MOX_BTN_UPRIGHT, "keypad 9", nullptr},
    {SDLK_PAGEDOWN, MOX_BTN_START, "Page Down", nullptr},
    {SDLK_DELETE, MOX_BTN_SELECT, "Delete", nullptr},
    {SDLK_KP_DIVIDE, MOX_BTN_L, "keypad /", nullptr},
    {SDLK_KP_MULTIPLY, MOX_BTN_R, "keypad *", nullptr},
    {SDLK_HOME, MOX_BTN_A, "Home", nullptr},
    {SDLK_PAGEUP, MOX_BTN_B, "Page Up", nullptr},
    {SDLK_INSERT, MOX_BTN_X, "Insert", nullptr},
    {SDLK_END, MOX_BTN_Y, "End", nullptr},
    {SDLK_KP_MINUS, MOX_BTN_VOLDOWN, "keypad -", "keypad &minus;"},
    {SDLK_KP_PLUS, MOX_BTN_VOLUP, "keypad +", nullptr},
    {SDLK_KP5, MOX_BTN_PUSH, "keypad 5", nullptr},
    {SDLK_ESCAPE, MOX_BTN_QUIT, "Escape", nullptr},
    {SDLK_UP, MOX_BTN_UP, "Up", "&uarr;"},
    {SDLK_DOWN, MOX_BTN_DOWN, "Down", "&darr;"},
    {SDLK_LEFT, MOX_BTN_LEFT, "Left", "&larr;"},
    {SDLK_RIGHT, MOX_BTN_RIGHT, "Right", "&rarr;"},
    {SDLK_PLUS, MOX_BTN_VOLUP, "+", nullptr},
    {SDLK_EQUALS, MOX_BTN_VOLUP, "=", nullptr},
    {SDLK_MINUS, MOX_BTN_VOLDOWN, "-", "&minus;"},
    {SDLK_RETURN, MOX_BTN_START, "Return", nullptr},
    {SDLK_SPACE, MOX_BTN_START, "Space", nullptr},
};

// The viewer's keys: none of them stands for a button of the handheld. A row without a
// text of its own does what the row before it does.
struct MOX_ViewerKey {
    SDLKey key;
    uint32_t ulCommands;  // MOX_VIEW_...
    uint32_t ulLayers;    // MOX_LAYER_... toggled
    const char* szName;   // as the help texts, the README and the web page name the key
    const char* szDoes;   // what it does, as they say it
};
constexpr MOX_ViewerKey MOX_VIEWER_KEYS[] = {
    {SDLK_F1, MOX_VIEW_FREEZE, 0, "F1", "freezes the picture and the music; again resumes"},
    {SDLK_PAUSE, MOX_VIEW_FREEZE, 0, "Pause", nullptr},
    {SDLK_F2, MOX_VIEW_STEP, 0, "F2", "while frozen: one frame further (16 ms of show time)"},
    {SDLK_TAB, MOX_VIEW_RECORDS, 0, "Tab", "the layer records as text over the picture; again hides them"},
    {SDLK_PRINT, MOX_VIEW_SCREENSHOT, 0, "Print Screen",
     "writes the presented frame to a numbered BMP file in the current folder"},
    {SDLK_s, MOX_VIEW_SCREENSHOT, 0, "S", nullptr},
    {SDLK_F3, 0, MOX_LAYER_YUV_A, "F3", "hides or shows YUV region A"},
    {SDLK_F4, 0, MOX_LAYER_YUV_B, "F4", "hides or shows YUV region B"},
    {SDLK_F5, 0, MOX_LAYER_RGB_1, "F5", "hides or shows RGB region 1"},
    {SDLK_F6, 0, MOX_LAYER_RGB_1 << 1, "F6", "hides or shows RGB region 2"},
    {SDLK_F7, 0, MOX_LAYER_RGB_1 << 2, "F7", "hides or shows RGB region 3"},
    {SDLK_F8, 0, MOX_LAYER_RGB_1 << 3, "F8", "hides or shows RGB region 4"},
    {SDLK_F9, 0, MOX_LAYER_RGB_1 << 4, "F9", "hides or shows RGB region 5"},
    {SDLK_F10, 0, MOX_LAYER_OSD, "F10", "hides or shows the OSD"},
    {SDLK_F11, 0, MOX_LAYER_SPU, "F11", "hides or shows the SPU"},
    {SDLK_F12, 0, MOX_LAYER_CURSOR, "F12", "hides or shows the cursor (volume bar and menu)"},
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
