// Desktop backend: the keyboard mapped onto the handheld's buttons (button mode) or onto
// Linux key events (keyboard mode, toggled by Scroll Lock).
#include <SDL.h>

#include "mox_keyMap.h"
#include "mox_keyNames.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "mox_quitRequest.h"
#include "mox_viewer.h"

namespace {
// Pairs an SDL key symbol with the code reported for it in keyboard mode. The table is searched
// from top to bottom and the first match wins.
struct KeyCode {
    SDLKey key;
    uint16_t usCode;
};

// Keyboard mode: SDL key symbol to Linux input key code.
constexpr KeyCode kLinuxKeys[] = {
    {SDLK_a, 30}, {SDLK_b, 48}, {SDLK_c, 46}, {SDLK_d, 32}, {SDLK_e, 18}, {SDLK_f, 33},
    {SDLK_g, 34}, {SDLK_h, 35}, {SDLK_i, 23}, {SDLK_j, 36}, {SDLK_k, 37}, {SDLK_l, 38},
    {SDLK_m, 50}, {SDLK_n, 49}, {SDLK_o, 24}, {SDLK_p, 25}, {SDLK_q, 16}, {SDLK_r, 19},
    {SDLK_s, 31}, {SDLK_t, 20}, {SDLK_u, 22}, {SDLK_v, 47}, {SDLK_w, 17}, {SDLK_x, 45},
    {SDLK_y, 21}, {SDLK_z, 44},
    {SDLK_0, 11}, {SDLK_1, 2}, {SDLK_2, 3}, {SDLK_3, 4}, {SDLK_4, 5}, {SDLK_5, 6},
    {SDLK_6, 7}, {SDLK_7, 8}, {SDLK_8, 9}, {SDLK_9, 10},
    {SDLK_KP0, 82}, {SDLK_KP1, 79}, {SDLK_KP2, 80}, {SDLK_KP3, 81}, {SDLK_KP4, 75},
    {SDLK_KP5, 76}, {SDLK_KP6, 77}, {SDLK_KP7, 71}, {SDLK_KP8, 72}, {SDLK_KP9, 73},
    {SDLK_KP_PERIOD, 83}, {SDLK_KP_DIVIDE, 98}, {SDLK_KP_MULTIPLY, 55},
    {SDLK_KP_MINUS, 74}, {SDLK_KP_PLUS, 78}, {SDLK_KP_ENTER, 96}, {SDLK_KP_EQUALS, 117},
    {SDLK_F1, 59}, {SDLK_F2, 60}, {SDLK_F3, 61}, {SDLK_F4, 62}, {SDLK_F5, 63},
    {SDLK_F6, 64}, {SDLK_F7, 65}, {SDLK_F8, 66}, {SDLK_F9, 67}, {SDLK_F10, 68},
    {SDLK_F11, 87}, {SDLK_F12, 88}, {SDLK_F13, 85}, {SDLK_F14, 89}, {SDLK_F15, 90},
    {SDLK_BACKSPACE, 14}, {SDLK_TAB, 15}, {SDLK_RETURN, 28}, {SDLK_PAUSE, 119},
    {SDLK_ESCAPE, 1}, {SDLK_SPACE, 57}, {SDLK_DELETE, 111}, {SDLK_INSERT, 110},
    {SDLK_HOME, 102}, {SDLK_END, 107}, {SDLK_PAGEUP, 104}, {SDLK_PAGEDOWN, 109},
    {SDLK_UP, 103}, {SDLK_DOWN, 108}, {SDLK_RIGHT, 106}, {SDLK_LEFT, 105},
    {SDLK_RSHIFT, 54}, {SDLK_LSHIFT, 42}, {SDLK_RCTRL, 97}, {SDLK_LCTRL, 29},
    {SDLK_RALT, 100}, {SDLK_LALT, 56}, {SDLK_RMETA, 126}, {SDLK_LMETA, 125},
    {SDLK_CAPSLOCK, 58}, {SDLK_NUMLOCK, 69},
    {SDLK_MINUS, 12}, {SDLK_EQUALS, 13}, {SDLK_LEFTBRACKET, 26}, {SDLK_RIGHTBRACKET, 27},
    {SDLK_SEMICOLON, 39}, {SDLK_QUOTE, 40}, {SDLK_CARET, 41}, {SDLK_BACKSLASH, 43},
    {SDLK_COMMA, 51}, {SDLK_PERIOD, 52}, {SDLK_SLASH, 53},
};
// Stops the build when a row is added or lost by accident; change the number together with the
// table.
static_assert(sizeof kLinuxKeys / sizeof kLinuxKeys[0] == 105, "key table has 105 rows");

// 1 in button mode, 0 in keyboard mode. The viewer holds the opposite flag, so both have to change
// together.
int bReadGP2XMode = 1;
// Set while a Scroll Lock press waits for its release, because the mode changes on release.
int bScrollLockDown = 0;
// Mask of the buttons held now. It persists between calls, since SDL reports only changes and not
// the held state.
uint32_t ulGP2XInputState = 0;
// The latest key event, kept with its code and value until a keyboard-mode read collects it. Type
// 0 means that nothing is waiting.
uint16_t usLastType = 0;
uint16_t usLastCode = 0;
uint32_t unLastValue = 0;
}  // namespace

// Puts the viewer's key mode back along with the local state, so the two agree after a restart.
void MOX_WinInputReset() {
    bReadGP2XMode = 1;
    MOX_Viewer_SetKeyEventMode(0);
    bScrollLockDown = 0;
    ulGP2XInputState = 0;
    usLastType = 0;
    usLastCode = 0;
    unLastValue = 0;
}

// Takes at most one SDL event per call, updates the state of the mode in force and then reports
// both the buttons and the last key event. Callers drain the queue by calling repeatedly. The
// result is 1 only when the mode asked for is the one in force, but the outputs are filled in
// either way.
int MOX_WinReadSDLEvent(int bGP2XMode, uint32_t* pulButtons, uint16_t* pusType,
                        uint16_t* pusCode, uint32_t* pulValue) {
    // Refused before an event is taken, so none is lost.
    if (!pulButtons || !pusType || !pusCode || !pulValue) return MOX_ERR_FAILED;
    SDL_Event ev;
    const bool bEvent = SDL_PollEvent(&ev);
    if (bEvent && ev.type == SDL_QUIT) MOX_QuitRequest(MOX_QUIT_WINDOW);
    if (bEvent && (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP)) {
        const bool bDown = ev.type == SDL_KEYDOWN;
        const SDLKey key = ev.key.keysym.sym;
        if (key == SDLK_SCROLLOCK) {
            if (bDown) {
                bScrollLockDown = 1;
            } else if (bScrollLockDown) {
                // A release counts only after a press seen here, so a stray release cannot toggle
                // the mode. Key repeat is harmless too, as further presses just set the flag
                // again.
                bScrollLockDown = 0;
                bReadGP2XMode = !bReadGP2XMode;
                MOX_Viewer_SetKeyEventMode(!bReadGP2XMode);
            }
        }
        if (bReadGP2XMode) {
            if (bDown) MOX_ViewerKeyDown(key);
            // Collects the bits of every row with this key, so one key may stand for several
            // buttons at once.
            uint32_t ulMask = 0;
            for (const MOX_KeyMask& row : MOX_BUTTON_KEYS)
                if (row.key == key) ulMask |= row.ulMask;
            if (bDown)
                ulGP2XInputState |= ulMask;
            else
                ulGP2XInputState &= ~ulMask;
        } else {
            for (const KeyCode& row : kLinuxKeys) {
                if (row.key != key) continue;
                // Type 1 is the Linux key event type. The value is 1 for a press and 0 for a
                // release; a key missing from the table leaves the previous event untouched.
                usLastType = 1;
                usLastCode = row.usCode;
                unLastValue = bDown ? 1 : 0;
                break;
            }
        }
    }
    *pusType = usLastType;
    *pulButtons = ulGP2XInputState;
    *pusCode = usLastCode;
    *pulValue = unLastValue;
    // A keyboard-mode read consumes the event, so the next call without a new key reports type 0.
    // A button-mode read leaves it waiting, though a later key overwrites it.
    if (!bGP2XMode) {
        usLastType = 0;
        usLastCode = 0;
        unLastValue = 0;
    }
    return bGP2XMode == bReadGP2XMode ? 1 : 0;
}

// Buttons come from the installed hook or else from the keyboard. A pending quit request is added
// as MOX_BTN_QUIT in both cases.
int MOX_GetGP2XInputState(uint32_t* pulButtons) {
    if (!pulButtons) return MOX_ERR_FAILED;
    if (g_WinHooks.pfnGetButtons) {
        *pulButtons = g_WinHooks.pfnGetButtons(g_WinHooks.pCtx);
        // The keys are not read, but closing the window still ends the show.
        SDL_Event ev;
        // SDL_PeepEvents does not gather new events itself, so the queue is pumped first. The mask
        // removes just a quit event and leaves others queued.
        SDL_PumpEvents();
        if (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_QUITMASK) == 1)
            MOX_QuitRequest(MOX_QUIT_WINDOW);
    } else {
        uint16_t usType, usCode;
        uint32_t ulValue;
        // The result is ignored: in keyboard mode the buttons are still reported, as they were
        // last held.
        MOX_WinReadSDLEvent(1, pulButtons, &usType, &usCode, &ulValue);
    }
    // A signal or the window's close button ends the show as the quit button does.
    if (MOX_QuitRequested()) *pulButtons |= MOX_BTN_QUIT;
    return MOX_OK;
}

int MOX_GetHIDEvent(uint16_t usDevice, uint16_t* pusType, uint16_t* pusCode,
                    uint32_t* pulValue) {
    // The keyboard is device 0, the one device that exists here.
    if (usDevice != 0) return MOX_HID_NO_DEVICE;
    uint32_t ulButtons;
    uint16_t usType, usCode;
    uint32_t ulValue;
    // In button mode the keyboard counts as unplugged, yet the call has still taken an SDL event
    // and applied it to the buttons.
    if (!MOX_WinReadSDLEvent(0, &ulButtons, &usType, &usCode, &ulValue))
        return MOX_HID_NO_DEVICE;
    // The outputs are left unwritten unless there is an event to report.
    if (usType == 0 || usCode == 0) return MOX_HID_NO_EVENT;
    *pusType = usType;
    *pusCode = usCode;
    *pulValue = ulValue;
    return MOX_HID_EVENT;
}

int MOX_HIDDetection(int /*bOpen*/) { return MOX_ERR_NOT_AVAILABLE; }

int MOX_GetTouchScreen(uint16_t*, uint16_t*, uint16_t*) { return MOX_ERR_NOT_AVAILABLE; }

// Joins the names of all keys bound to exactly this mask, such as "X or Y" for two rows. The
// comparison is for equality, so a mask combining two buttons matches no single-button row.
// Without a match the result is empty.
std::string MOX_WinKeyNames(uint32_t ulMask, bool bHtml) {
    std::string names;
    for (const MOX_KeyMask& row : MOX_BUTTON_KEYS) {
        if (row.ulMask != ulMask || !row.szName) continue;
        if (!names.empty()) names += " or ";
        if (!bHtml) {
            names += row.szName;
            continue;
        }
        names += std::string("<kbd>") + (row.szHtml ? row.szHtml : row.szName) + "</kbd>";
    }
    return names;
}

// Groups consecutive table rows into one callback each. A row with a description starts a group,
// and rows without one add their key to it: A with "zoom", B without, C with "help" gives "A or B"
// for "zoom", then "C" for "help".
void MOX_WinViewerKeyRows(bool bHtml,
                          void (*pfnRow)(void* pCtx, const std::string& keys, const char* szDoes),
                          void* pCtx) {
    std::string keys;
    const char* szDoes = nullptr;
    for (const MOX_ViewerKey& row : MOX_VIEWER_KEYS) {
        if (!row.szName) continue;  // a key without a name is left out of the texts
        if (row.szDoes) {
            // A new description closes the group before it; at the first one there is nothing to
            // hand over yet.
            if (szDoes) pfnRow(pCtx, keys, szDoes);
            keys.clear();
            szDoes = row.szDoes;
        }
        if (!keys.empty()) keys += " or ";
        keys += bHtml ? std::string("<kbd>") + row.szName + "</kbd>" : std::string(row.szName);
    }
    // The last group has no successor to close it, so it is handed over here.
    if (szDoes) pfnRow(pCtx, keys, szDoes);
}
