// Fuzz target: the whole driver loop with the real parts and the real music (libmikmod,
// no-sound output) under hostile button masks, frame after frame on a virtual clock. After
// every frame: the menu state and the volume step are in range, the player is paused
// exactly while the show is, the demo clock never runs back and stands still while the
// show stays paused. When the input runs out the quit button ends the show, which must
// then shut down cleanly.
//
// Input: frames until the end, each u32 button mask (the quit bit taken out) and u8 how
// many frames it is held (1 to 16).
#include <cstdint>

#include "fuzz_desktop.h"
#include "mox_tinymenu_vol.h"
#include "vorlane_main.h"

namespace {
struct Run {
    FuzzInput in{nullptr, 0};
    uint32_t ulNowMs = 1;  // never 0, which the overlay reads as "no stamp"
    uint32_t ulMask = 0, ulHeld = 0;
    uint32_t ulClock = 0;
    int nPrevState = MOX_TMV_STATE_RUNNING;
};
Run s_run;

uint32_t NextButtons(void*) {
    Run& r = s_run;
    if (r.ulHeld == 0) {
        if (r.in.Empty()) return MOX_BTN_QUIT;
        r.ulMask = r.in.Get<uint32_t>() & ~uint32_t(MOX_BTN_QUIT);
        r.ulHeld = r.in.Get<uint8_t>() % 16 + 1;
    }
    --r.ulHeld;
    return r.ulMask;
}

void AfterFrame(void*) {
    Run& r = s_run;
    r.ulNowMs += 100;
    const int nState = MOX_TMV_TinyMenu_GetState();
    if (nState < 0 || nState > 3) FuzzFail("menu state out of range");
    if (g_TMV_VOLUME_INDEX < 0 || g_TMV_VOLUME_INDEX >= MOX_TMV_VOLUME_STEPS)
        FuzzFail("volume step out of range");
    const bool bPaused = nState != MOX_TMV_STATE_RUNNING;
    if (Player_Active() && Player_Paused() != (bPaused ? 1 : 0))
        FuzzFail("the music's pause differs from the show's");
    const uint32_t ulClock = MOX_TMV_Retrieve_Absolute_Timer();
    if (ulClock < r.ulClock) FuzzFail("the demo clock ran back");
    if (bPaused && r.nPrevState != MOX_TMV_STATE_RUNNING && ulClock != r.ulClock)
        FuzzFail("the demo clock moved while paused");
    r.ulClock = ulClock;
    r.nPrevState = nState;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    s_run = Run{};
    s_run.in = FuzzInput{pData, nSize};
    MOX_WinHooks h{};
    h.pfnGetTicks = [](void*) { return s_run.ulNowMs; };
    h.pfnDelay = [](void*, uint32_t) {};
    h.pfnGetButtons = NextButtons;
    MOX_WinSetHooks(&h);
    VorlanePlatform platform{};
    platform.pSoundDriver = &drv_nos;
    // Composing is not what is fuzzed here; the present step only moves the clock on.
    platform.pfnPresent = [] {
        AfterFrame(nullptr);
        return 0;
    };
    if (VorlaneMain(platform) != 0) FuzzFail("the show did not end cleanly");
    uint8_t* pVideo = reinterpret_cast<uint8_t*>(1);
    MOX_GetVideoBasePtr(&pVideo);
    if (pVideo) FuzzFail("the library was not freed");
    MOX_WinSetHooks(nullptr);
    return 0;
}
