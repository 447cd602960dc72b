// vorlane_desktop: the show in an SDL window.
#include <string>

#include "cmdline.h"
#include "desktop_platform.h"
#include "desktop_frameStream.h"
#include "mox_lowLevel.h"
#include "vorlane_main.h"

namespace {
// The environment's lines of --help: this system's own first.
const char ENVIRONMENT[] =
    "Environment:\n"
    "  SDL12COMPAT_WINDOW_SCALING=N  window at N times the picture (default: the largest\n"
    "                                whole multiple that fits the screen)\n";
// Its environment text is only this program's part; main puts the general and platform lines
// before it.
const VorlaneProgramHelp HELP = {
    "vorlane_desktop",
    "Vorlane, an 82-second real-time demo by Kestrivon for the GP2X handheld, played in a\n"
    "window on a software model of the handheld's display controller: six effects with\n"
    "music, a volume overlay and a pause menu. It ends by itself after 82 seconds.\n",
    "Keys (the keypad's, or a laptop's beside them):\n"
    "  + or =, keypad +       volume up\n"
    "  -, keypad -            volume down; both volume keys together mute\n"
    "  Space, Return          pause and open the menu; in the menu, select (also\n"
    "                         Page Down)\n"
    "  Left / Right, Delete   move through the menu (also keypad 4 / 6)\n"
    "  Page Up (held)         select the shown menu item\n"
    "  Escape                 quit\n"
    "  Scroll Lock            switch the keyboard between the handheld's buttons and\n"
    "                         key events (the show uses the buttons; the picture says\n"
    "                         when the keys give events)\n"
    "  F1 or Pause            freeze the picture and the music; again resumes\n"
    "  F2                     while frozen: one frame further\n"
    "  F3 / F4, F5 ... F9     hide or show YUV region A / B, RGB region 1 ... 5\n"
    "  F10 / F11 / F12        hide or show the OSD / the SPU / the cursor\n"
    "  Tab                    the layer records as text over the picture; again hides\n"
    "  Print Screen or S      screenshot: vorlane_shot_NNNN.bmp in the current folder\n",
    "  VORLANE_DESKTOP_STREAM=PATH   every frame with its layer records, for the\n"
    "                                comparison with vorlane_gp2x (not to a terminal)\n"
    "  VORLANE_DESKTOP_PACE=PATH     play paced by vorlane_gp2x's frame stream\n",
    "Exit status:\n"
    "  0  the show ended or was quit\n"
    "  1  the window could not be opened (or a frame stream broke)\n"
    "  2  wrong command line (or a frame stream that cannot be used)\n",
};
}  // namespace

// Settles the help text and the options first, then fills in the platform record and hands it to
// VorlaneMain, which plays the whole show before returning.
int main(int argc, char** argv) {
    DesktopPlatform_Start();
    // help keeps a bare pointer into this string, so the string must live, unchanged, for as long
    // as help is used.
    const std::string environment =
        std::string(ENVIRONMENT) + DESKTOP_PLATFORM_ENVIRONMENT + HELP.szEnvironment;
    VorlaneProgramHelp help = HELP;
    help.szEnvironment = environment.c_str();
    VorlaneOptions options;
    // Any status other than VORLANE_CMDLINE_RUN becomes the exit status here, before a stream or
    // the show has started.
    const int nStatus = ReadCommandLine(argc, argv, help, &options, stdout, stderr);
    if (nStatus != VORLANE_CMDLINE_RUN) return nStatus;

    // The braces zero every member, so what is not set below stays 0 or null. With bHandheld 0 and
    // no test TV mode, the driver takes output mode 0, the LCD.
    VorlanePlatform platform{};
    platform.bHandheld = 0;
    DesktopPlatform_SetSound(&platform);
    // The driver calls this once a frame, after MOX_WaitVSync.
    platform.pfnPresent = MOX_LowLevelAPI_SoftRender;
    // At 0 the show plays from its beginning; StartShowAt then returns without seeking.
    platform.ulStartMs = options.ulStartMs;
    // Comes after the other settings and gets the record by pointer, so it works on the values the
    // show will use. A nonzero result ends the program before VorlaneMain runs.
    if (const int nStatus = DesktopStream_Start(&platform)) return nStatus;
    // The show's result passes through DesktopStream_Finish, whose return value is the exit
    // status.
    return DesktopStream_Finish(VorlaneMain(platform));
}
