// vorlane_virtual_show: the desktop program's show played headless on a virtual clock, in a
// display mode of choice, as fast as it composes. For runs under the sanitizers and
// valgrind, which need the real driver, parts, music and compositor without a window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop_secondCore.h"
#include "mox_lowLevel.h"
#include "show_sheet.h"
#include "virtual_show.h"
#include "vorlane_main.h"

namespace {
constexpr const char* kUsage =
    "Usage: vorlane_virtual_show [--mode N] [--frame-ms N] [--seconds S]\n"
    "Plays the show headless on a virtual clock that moves N ms (default 16) after every\n"
    "presented frame, in display mode N (0 LCD, the default; 12 NTSC or 26 PAL TV), with the\n"
    "desktop program's sound driver on SDL's dummy device. --seconds ends the show with the\n"
    "quit button once the clock reaches S seconds (default: the whole show).\n"
    "Exit status: the show's, 1 when no frame was presented, 2 for a wrong command line.\n";

// Takes plain decimal text up to ulMax and writes *pul only on success, so a rejected argument
// leaves the default in place.
bool ParseUnsigned(const char* sz, unsigned long ulMax, unsigned long* pul) {
    char* pEnd = nullptr;
    const unsigned long ul = std::strtoul(sz, &pEnd, 10);
    // strtoul accepts a minus sign and wraps the value, so "-1" is refused by its first character.
    // "12x" fails because pEnd stops at the x, and an overflow returns ULONG_MAX, which is above
    // ulMax.
    if (!*sz || *pEnd || *sz == '-' || ul > ulMax) return false;
    *pul = ul;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    DesktopSecondCore_Install();
    unsigned long ulMode = 0, ulFrameMs = 16, ulSeconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        unsigned long* pTarget = arg == "--mode"       ? &ulMode
                                 : arg == "--frame-ms" ? &ulFrameMs
                                 : arg == "--seconds"  ? &ulSeconds
                                                       : nullptr;
        // The order matters: i + 1 is checked before ++i consumes the value, and the mode is
        // tested only once it has been stored. "--mode 5" parses, then ends here with status 2.
        if (!pTarget || i + 1 >= argc || !ParseUnsigned(argv[++i], 1000000, pTarget) ||
            (pTarget == &ulMode && ulMode != DEMO_MODE_LCD && ulMode != DEMO_MODE_NTSC &&
             ulMode != DEMO_MODE_PAL)) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }

    // Set before the show starts, since SDL reads these when it initialises; the final 1 overrides
    // any value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    VirtualShow show;
    show.ulFrameMs = uint32_t(ulFrameMs);
    // The parse limit keeps this within 32 bits: 1000000 s gives 1000000000 ms.
    const uint32_t ulStopMs = uint32_t(ulSeconds * 1000);
    if (ulStopMs)
        show.buttons = [&show, ulStopMs](uint32_t) {
            // Quit stays pressed from the stop time on: with --seconds 2, at every poll where the
            // clock is 2000 or more.
            return show.ulNowMs >= ulStopMs ? uint32_t(MOX_BTN_QUIT) : 0u;
        };
    show.Install();

    VorlanePlatform platform{};
    platform.pSoundDriver = &drv_sdl;
    platform.pfnPresent = MOX_LowLevelAPI_SoftRender;
    platform.ulTestTvMode = uint32_t(ulMode);
    const int nStatus = VorlaneMain(platform);
    std::fprintf(stderr, "vorlane_virtual_show: mode %lu, %u frames, show status %d\n", ulMode,
                 show.ulFrames, nStatus);
    // A failing show keeps its own status; only a success without frames becomes 1.
    if (nStatus == 0 && show.ulFrames == 0) return 1;
    return nStatus;
}
