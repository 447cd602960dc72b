// vorlane_gp2x: the show on the handheld's display controller, which scans video memory
// by itself (no present step). Host builds run it on the simulated console, whose display
// model composes each frame after the vertical sync (shows, dumps or streams it when asked).
#include "arm940t_image.h"
#include "cmdline.h"
#include "mox_lowLevel.h"
#include "mox_processStart.h"
#include "vorlane_main.h"
#ifdef VORLANE_GP2X_SIMULATED
#include <cstdlib>
#include <cstring>

#include "sim_frameStream.h"
#endif
#include "mox_gp2xOss.h"

namespace {
// Fields are filled by position, and neighbouring literals join into one field. The commas
// therefore stand outside the conditional blocks, and the empty literal after the button names
// holds its field's place when the simulated text is left out. Without it the later fields would
// move up by one. The null stands where the desktop program gives its writer of viewer keys.
const VorlaneProgramHelp HELP = {
    "vorlane_gp2x",
    "Vorlane, an " VORLANE_SHEET_TEXT(VORLANE_SHOW_SECONDS) "-second real-time demo by Kestrivon for the GP2X handheld: six effects\n"
    "with music, a volume overlay and a pause menu, on the LCD or on the TV output the\n"
    "firmware left active. It ends by itself after " VORLANE_SHEET_TEXT(VORLANE_SHOW_SECONDS) " seconds and then starts the menu\n"
    "program /usr/gp2x/gp2xmenu.\n"
#ifdef VORLANE_GP2X_SIMULATED
    "This build runs on a simulated GP2X console and opens no device; its sound goes to\n"
    "the simulation's sound device (silent), or in the window (VORLANE_SIM_WINDOW=1)\n"
    "through SDL.\n"
#endif
    ,
    "Buttons:",
    VorlaneHandheldButtonNames,
    ""
#ifdef VORLANE_GP2X_SIMULATED
    "In the simulated console's window the desktop program's keys stand for them, and its\n"
    "viewer keys work there too (vorlane_desktop --help lists both).\n"
#endif
    ,
    nullptr,
#ifdef VORLANE_GP2X_SIMULATED
    "Environment (simulated console):\n"
    "  VORLANE_SIM_OUTPUT=lcd|ntsc|pal  the display the firmware left (default lcd)\n"
    "  VORLANE_SIM_CLOCK=virtual        play as fast as it can instead of in real time\n"
    "  VORLANE_SIM_WINDOW=1             show the display in a window (real time only)\n"
    "  VORLANE_SIM_DUMP=DIR/NAME        write every frame as DIR/NAME_000000.bmp, ...\n"
    "                                   (the whole show: about 1.1 GB on the LCD,\n"
    "                                   5.1 GB on TV); naming a folder, as\n"
    "                                   DIR/frame_000000.bmp, ... inside it\n"
    "  VORLANE_SIM_STREAM=PATH          every frame with its layer records, for the\n"
    "                                   comparison with the desktop (not to a terminal)\n"
    "  VORLANE_SIM_SCRIPT=SECONDS       the comparison run's clock and buttons for\n"
    "                                   SECONDS, a plain decimal number from 0 (the\n"
    "                                   whole show) to 3600; at least one frame\n"
    "  VORLANE_SIM_SCRIPT_VOLUME=0      the script leaves the volume keys alone\n"
    "  VORLANE_SIM_SOUND=PATH           the sound the program wrote to the sound device,\n"
    "                                   saved as raw 16-bit stereo at 22050 Hz\n",
#else
    "Environment: none is read.\n",
#endif
    "Exit status (when the menu program cannot be started):\n"
    "  0  the show ended or was quit\n"
    "  1  the display or the sound could not be started\n"
#ifdef VORLANE_GP2X_SIMULATED
    "     (or the frame stream could not be written whole)\n"
    "  2  wrong command line (or a wrong VORLANE_SIM_SCRIPT or VORLANE_SIM_STREAM)\n",
#else
    "  2  wrong command line\n",
#endif
};
}  // namespace

int main(int argc, char** argv) {
    MOX_ProcessStart();
    VorlaneOptions options;
    const int nStatus = ReadCommandLine(argc, argv, HELP, &options, stdout, stderr);
    // Help, errors and anything else that isn't a run end here, before the simulation is set up or
    // the show starts.
    if (nStatus != VORLANE_CMDLINE_RUN) return nStatus;

    VorlanePlatform platform{};
    platform.bHandheld = 1;
    // The default for every build of this program; only the simulated window below replaces it and
    // names a silent driver as well.
    platform.pSoundDriver = &VORLANE_GP2X_SOUND_DRIVER;
    // The image and its size in bytes belong together. The desktop programs install the second
    // core's functions instead and leave these two fields alone.
    platform.pSecondCoreImage = g_uc940TImage;
    platform.ulSecondCoreImageSize = g_ul940TImageSize;
    platform.ulStartMs = options.ulStartMs;
#ifdef VORLANE_GP2X_SIMULATED
#ifndef VORLANE_NO_SDL
    // In the simulated console's window the music plays through SDL, as on the desktop,
    // and silently where there is no sound device.
    const char* szWindow = std::getenv("VORLANE_SIM_WINDOW");
    // Unset, empty and exactly "0" keep the handheld driver; any other text selects SDL, so "1"
    // does and so does "00".
    if (szWindow && *szWindow && std::strcmp(szWindow, "0") != 0) {
        platform.pSoundDriver = &drv_sdl;
        platform.pSilentSoundDriver = &drv_nos;
    }
#endif
    // This must come before VorlaneMain: a scripted run resets the simulated console and wraps the
    // timeline's paint functions, and the show has to start on both. A nonzero result is the exit
    // status, returned with no stream open, so skipping SimStream_Finish leaves nothing unclosed.
    if (const int nStatus = SimStream_Start()) return nStatus;
    // Installed even when no stream or script is asked for, since it also presents the simulated
    // display. In a scripted run each call sets the buttons for the next frame; without it they
    // would stay at those of frame 0.
    platform.pfnPresent = SimStream_Present;
    // VorlaneMain returns before SimStream_Finish closes the file, so a failure that shows up only
    // at closing still makes the exit status 1.
    return SimStream_Finish(VorlaneMain(platform));
#else
    platform.pfnPresent = nullptr;
    // There is no stream to close in this build, so the show's status is returned unchanged.
    return VorlaneMain(platform);
#endif
}
