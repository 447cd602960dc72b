// The per-frame button handling of the volume overlay and the tiny menu, and the calls of
// the driver's hooks for the music.
#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"

namespace {
constexpr uint32_t kVolumeKeys = MOX_BTN_VOLDOWN | MOX_BTN_VOLUP;

// Volume keys judged as a pair: both pressed mutes, one alone after none steps.
void HandleVolumeKeys(uint32_t ulButtons, uint32_t ulPrevButtons) {
    const uint32_t ulPair = ulButtons & kVolumeKeys;
    const uint32_t ulPrevPair = ulPrevButtons & kVolumeKeys;
    if (ulPair == kVolumeKeys && ulPrevPair != kVolumeKeys)
        MOX_TMV_Vol_Mute();
    else if (ulPair == MOX_BTN_VOLDOWN && ulPrevPair == 0)
        MOX_TMV_Vol_DecVolume();
    else if (ulPair == MOX_BTN_VOLUP && ulPrevPair == 0)
        MOX_TMV_Vol_IncVolume();
}

// Select with the music following: only Play leaves the menu running again.
void SelectItem() {
    MOX_TMV_TinyMenu_Select();
    if (MOX_TMV_TinyMenu_GetState() == MOX_TMV_STATE_RUNNING) TinyMenu_TogglePause(0);
}

// Menu keys by state. Every action needs a new press except B, which selects while held;
// presses that cannot act now are dropped.
void HandleMenuKeys(uint32_t ulButtons, uint32_t ulPrevButtons) {
    const int nState = MOX_TMV_TinyMenu_GetState();
    const uint32_t ulPressed = ulButtons & ~ulPrevButtons;
    if (nState == MOX_TMV_STATE_HIDDEN) {
        // Any button after a frame with none brings the menu back.
        if (ulButtons != 0 && ulPrevButtons == 0) MOX_TMV_TinyMenu_Awake();
        return;
    }
    if (ulPressed & MOX_BTN_START) {
        if (nState == MOX_TMV_STATE_RUNNING) {
            TinyMenu_TogglePause(1);
            MOX_TMV_TinyMenu_Activate();
        } else if (nState == MOX_TMV_STATE_MENU) {
            SelectItem();
        }
        return;
    }
    if (nState != MOX_TMV_STATE_MENU) return;
    if (ulButtons & MOX_BTN_B)
        SelectItem();
    else if (ulPressed & MOX_BTN_LEFT)
        MOX_TMV_TinyMenu_Next();
    else if (ulPressed & (MOX_BTN_RIGHT | MOX_BTN_SELECT))
        MOX_TMV_TinyMenu_Prev();
}
}  // namespace

void MOX_TMV_HandleVolAndTinyMenu(uint32_t ulButtons, uint32_t ulPrevButtons) {
    HandleVolumeKeys(ulButtons, ulPrevButtons);
    if (MOX_TMV_Vol_Update()) TinyMenu_VolumeUpdate();
    MOX_TMV_TinyMenu_SetPreviousState((ulButtons & (MOX_BTN_RIGHT | MOX_BTN_SELECT)) ? 1 : 0);
    MOX_TMV_TinyMenu_SetNextState((ulButtons & MOX_BTN_LEFT) ? 1 : 0);
    HandleMenuKeys(ulButtons, ulPrevButtons);
    MOX_TMV_TinyMenu_Update();
}
