// The viewer's commands each frame: freeze and step through the show's clock, which holds
// the clock and the player for the freeze as for the menu, and the layer records.
#include "show_viewer.h"

#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "mox_viewer.h"
#include "music_seek.h"
#include "show_clock.h"

namespace {
bool s_bStepped = false;  // steps taken during this freeze: the song follows at the end
bool s_bRecords = false;

bool MenuRunning() { return MOX_TMV_TinyMenu_GetState() == MOX_TMV_STATE_RUNNING; }
}  // namespace

bool ShowViewer_BeginFrame(MODULE* pModule) {
    const uint32_t ulCommands = MOX_Viewer_TakeFrameCommands();
    if (ulCommands & MOX_VIEW_RECORDS) s_bRecords = !s_bRecords;
    if (ulCommands & MOX_VIEW_FREEZE) {
        const bool bFreeze = !ShowClock_Frozen();
        // The song moves to where the steps took the clock before it plays on.
        if (!bFreeze && MenuRunning() && s_bStepped)
            Music_SeekTo(pModule, MOX_TMV_Retrieve_Absolute_Timer());
        ShowClock_Freeze(bFreeze, !MenuRunning());
        if (!bFreeze) s_bStepped = false;
    }
    if (!ShowClock_Frozen() || !MenuRunning()) return true;
    ShowClock_HoldFrozen();
    if (!(ulCommands & MOX_VIEW_STEP)) return false;
    ShowClock_Step(SHOW_STEP_MS);
    s_bStepped = true;
    return true;
}

void ShowViewer_EndFrame() {
    if (s_bRecords) MOX_Viewer_PrintRecords();
}

void ShowViewer_Reset() {
    s_bStepped = s_bRecords = false;
    ShowClock_Reset();
    MOX_Viewer_Reset();
}
