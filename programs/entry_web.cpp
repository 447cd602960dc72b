// vorlane_web: the show in a web page. The page calls main when the viewer clicks (a page
// may start sound only after a user gesture), so the show clock and the music start on
// that click. The browser's own SDL 1.2 runs the window, the keys and the sound; the web
// backend (hal/web) presents to the page's canvas and gives the browser its turn.
//
// Command line (from the page): --step-fps N plays on a clock that advances exactly 1000/N
// ms per presented frame instead of the real clock, so that a test can compare frames
// with the recorder's; --hold-at N stops presenting after frame N (the picture stays);
// --stall-at N --stall-ms M makes that clock jump M ms after frame N, as after a page
// hidden for that long.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "desktop_secondCore.h"
#include "mox_tinymenu_vol.h"
#include "mox_webPage.h"
#include "music_seek.h"
#include "vorlane_main.h"

namespace {
uint32_t NumberAfter(int argc, char** argv, const char* szName) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], szName) == 0) return uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
    return 0;
}
}  // namespace

// For the page's tests: the tiny menu's state (0 running, 1 menu open) and the show clock.
extern "C" EMSCRIPTEN_KEEPALIVE int vorlane_menu_state() { return MOX_TMV_TinyMenu_GetState(); }
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t vorlane_show_clock() {
    return MOX_TMV_Retrieve_Absolute_Timer();
}
// For the page's tests: where the song stands, in ms of show time.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t vorlane_song_time() {
    const MODULE* pModule = Player_GetModule();
    return pModule ? Music_PlayerTime(pModule, md_mixfreq) : 0;
}

int main(int argc, char** argv) {
    DesktopSecondCore_Install();
    MOX_Web_Start(NumberAfter(argc, argv, "--step-fps"), NumberAfter(argc, argv, "--hold-at"),
                  NumberAfter(argc, argv, "--stall-at"), NumberAfter(argc, argv, "--stall-ms"));

    VorlanePlatform platform{};
    platform.bHandheld = 0;
    platform.pSoundDriver = &drv_sdl;
    platform.pSilentSoundDriver = &drv_nos;
    platform.pfnPresent = MOX_Web_Present;
    const int nStatus = VorlaneMain(platform);
    EM_ASM({ if (Module.onShowEnded) Module.onShowEnded($0, $1); }, nStatus, MOX_Web_Frames());
    return nStatus;
}
