// Freeze and step on top of the demo clock's pauses, which the menu shares: either may
// hold the clock and the player, and each gives them back only when the other lets go.
#include "show_viewer.h"

#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "mox_viewer.h"
#include "music_seek.h"

namespace {
bool s_bFrozen = false;
bool s_bStepped = false;  // steps taken during this freeze: the song follows at the end
bool s_bRecords = false;

uint32_t Now() {
    uint32_t ul = 0;
    MOX_GetTime(&ul);
    return ul;
}

bool MenuRunning() { return MOX_TMV_TinyMenu_GetState() == MOX_TMV_STATE_RUNNING; }

void HoldPlayer(bool bHold) {
    if (Player_Active() && (Player_Paused() != 0) != bHold) Player_TogglePause();
}
}  // namespace

bool ShowViewer_BeginFrame(MODULE* pModule) {
    const uint32_t ulCommands = MOX_Viewer_TakeFrameCommands();
    if (ulCommands & MOX_VIEW_RECORDS) s_bRecords = !s_bRecords;
    if (ulCommands & MOX_VIEW_FREEZE) {
        s_bFrozen = !s_bFrozen;
        if (!s_bFrozen && MenuRunning()) {
            MOX_TMV_EndPause(Now());
            if (s_bStepped) Music_SeekTo(pModule, MOX_TMV_Retrieve_Absolute_Timer());
            HoldPlayer(false);
        }
        if (!s_bFrozen) s_bStepped = false;
    }
    if (!s_bFrozen || !MenuRunning()) return true;
    // Frozen: the clock stays paused, also after the menu ended its own pause.
    if (g_TMV_ABSOLUTE_TIMER_START_PAUSE == 0) MOX_TMV_BeginPause(Now() ? Now() : 1);
    HoldPlayer(true);
    if (!(ulCommands & MOX_VIEW_STEP)) return false;
    g_TMV_ABSOLUTE_TIMER_START -= SHOW_STEP_MS;
    s_bStepped = true;
    return true;
}

void ShowViewer_EndFrame() {
    if (s_bRecords) MOX_Viewer_PrintRecords();
}

bool ShowViewer_Frozen() { return s_bFrozen; }

void ShowViewer_Reset() {
    s_bFrozen = s_bStepped = s_bRecords = false;
    MOX_Viewer_Reset();
}
