// Fuzz target: the overlay's per-frame button handling on arbitrary button masks and frame
// times, in the LCD, NTSC or PAL layout, with the driver's two hooks checked: the menu
// state stays 0..3, the volume step 0..20, the demo clock never goes back and holds while
// paused, pause and resume calls alternate and follow the state, the volume sent is the
// overlay's, and the cursor layer composes within the picture.
//
// Input: u8 layout (mod 3: LCD, NTSC, PAL); then frames until the end, each u32 button
// mask (any bits) and u8 milliseconds to the next frame.
#include <cstdint>
#include <vector>

#include "fuzz_desktop.h"
#include "fuzz_input.h"
#include "mox_compositor.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"

namespace {
uint32_t s_ulNowMs = 1;
int s_nLastPause = 0;     // argument of the last pause hook call
int s_nPauseCalls = 0;    // in this frame
int s_nVolumeSent = -1;   // the player's volume as the hooks set it
}  // namespace

void TinyMenu_VolumeUpdate() {
    s_nVolumeSent = MOX_TMV_Vol_GetVolume();
    if (s_nVolumeSent < 0 || s_nVolumeSent > 128) FuzzFail("volume outside 0..128");
}

void TinyMenu_TogglePause(int bPause) {
    if (bPause == s_nLastPause) FuzzFail("two pause hook calls with the same argument in a row");
    s_nLastPause = bPause;
    ++s_nPauseCalls;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzStartDesktopLibrary([](void*) { return s_ulNowMs; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    FuzzInput in{pData, nSize};
    static constexpr uint32_t kModes[3] = {0, 12, 26};
    const int nLayout = in.Get<uint8_t>() % 3;
    MOX_SetDisplayMode(kModes[nLayout], 16);
    MOX_TMV_Vol_Initialize(nLayout == 0, nLayout == 2);
    MOX_TMV_TinyMenu_Initialize(nLayout == 0, nLayout == 2);
    s_ulNowMs = 1;
    g_TMV_ABSOLUTE_TIMER_START = s_ulNowMs;
    g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;
    s_nLastPause = 0;
    // The driver sends the starting volume before the first frame.
    s_nVolumeSent = MOX_TMV_Vol_GetVolume();

    uint32_t ulPrev = 0, ulClock = 0;
    int nPrevState = MOX_TMV_STATE_RUNNING;
    while (!in.Empty()) {
        const uint32_t ulButtons = in.Get<uint32_t>();
        const uint32_t ulStep = in.Get<uint8_t>();
        s_nPauseCalls = 0;
        MOX_TMV_HandleVolAndTinyMenu(ulButtons, ulPrev);
        ulPrev = ulButtons;

        const int nState = MOX_TMV_TinyMenu_GetState();
        if (nState < 0 || nState > 3) FuzzFail("menu state outside 0..3");
        if (g_TMV_VOLUME_INDEX < 0 || g_TMV_VOLUME_INDEX > 20) FuzzFail("volume step outside 0..20");
        const bool bPaused = nState != MOX_TMV_STATE_RUNNING;
        const bool bWasPaused = nPrevState != MOX_TMV_STATE_RUNNING;
        if (s_nPauseCalls != (bPaused != bWasPaused ? 1 : 0))
            FuzzFail("pause hook calls do not follow the menu state");
        if (s_nPauseCalls && s_nLastPause != (bPaused ? 1 : 0)) FuzzFail("pause hook argument");
        const int nWant = g_TMV_MUTE_ENABLE ? 0 : g_TMV_VOLUME_TABLE[g_TMV_VOLUME_INDEX];
        if (s_nVolumeSent != nWant) FuzzFail("the player's volume is not the overlay's");
        const uint32_t ulNow = MOX_TMV_Retrieve_Absolute_Timer();
        if (ulNow < ulClock) FuzzFail("demo clock went backwards");
        if (bPaused && bWasPaused && ulNow != ulClock) FuzzFail("demo clock moved while paused");
        ulClock = ulNow;
        nPrevState = nState;
        s_ulNowMs += ulStep;
        if (nState == MOX_TMV_STATE_QUIT) break;  // the driver ends the show here
    }

    // The last frame's cursor layer, composed: it must stay within the picture.
    int w, h;
    MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, &w, &h);
    uint8_t* pMem = nullptr;
    MOX_GetVideoBasePtr(&pMem);
    std::vector<uint8_t> out(size_t(w) * h * 3);
    if (MOX_ComposeFrame(g_displayState, pMem, out.data(), w, h) != MOX_OK)
        FuzzFail("compose refused");
    return 0;
}
