// vorlane_desktop: the show in an SDL window.
#include <string>

#include "cmdline.h"
#include "desktop_platform.h"
#include "desktop_frameStream.h"
#include "desktop_secondCore.h"
#include "mox_keyNames.h"
#include "mox_lowLevel.h"
#include "mox_processStart.h"
#include "vorlane_main.h"

namespace {
// The viewer's keys, from the key map.
void WriteViewerKeys(FILE* pOut) {
    // The lambda captures nothing, so the output file travels as the context pointer and comes
    // back as pCtx, which the callback casts to FILE again.
    MOX_WinViewerKeyRows(
        false,
        [](void* pCtx, const std::string& keys, const char* szDoes) {
            // These rows pass null for the buttons because viewer keys give none; the help form
            // doesn't print that argument anyway.
            VorlaneWriteKeyRow(static_cast<FILE*>(pCtx), VORLANE_CONTROLS_HELP, keys, nullptr,
                               szDoes);
        },
        pOut);
}

// The environment's lines of --help: this system's own first.
const char ENVIRONMENT[] =
    "Environment:\n"
    "  SDL12COMPAT_WINDOW_SCALING=N  window at N times the picture (default: the largest\n"
    "                                whole multiple that fits the screen)\n";
const VorlaneProgramHelp HELP = {
    "vorlane_desktop",
    "Vorlane, an " VORLANE_SHEET_TEXT(VORLANE_SHOW_SECONDS)
    "-second real-time demo by Kestrivon for the GP2X handheld, played in a\n"
    "window on a software model of the handheld's display controller: six effects with\n"
    "music, a volume overlay and a pause menu. It ends by itself after "
    VORLANE_SHEET_TEXT(VORLANE_SHOW_SECONDS) " seconds.\n",
    "Keys (the keypad's, or a laptop's beside them):",
    MOX_WinKeyNames,
    "  Scroll Lock            switch the keyboard between the handheld's buttons and\n"
    "                         key events (the show uses the buttons; the picture says\n"
    "                         when the keys give events)\n",
    WriteViewerKeys,
    "  VORLANE_DESKTOP_STREAM=PATH   every frame with its layer records, for the\n"
    "                                comparison with vorlane_gp2x (not to a terminal)\n"
    "  VORLANE_DESKTOP_PACE=PATH     play paced by vorlane_gp2x's frame stream\n",
    "Exit status:\n"
    "  0  the show ended or was quit\n"
    "  1  the window could not be opened (or a frame stream broke)\n"
    "  2  wrong command line (or a frame stream that cannot be used)\n",
};
}  // namespace

int main(int argc, char** argv) {
    MOX_ProcessStart();
    DesktopSecondCore_Install();
    // The console has to be set up before ReadCommandLine, which is handed stdout and stderr to
    // write to.
    DesktopPlatform_Start();
    // This string must outlive every use of help, whose szEnvironment points into its buffer; a
    // temporary would leave that pointer dangling.
    const std::string environment =
        std::string(ENVIRONMENT) + DESKTOP_PLATFORM_ENVIRONMENT + HELP.szEnvironment;
    VorlaneProgramHelp help = HELP;
    help.szEnvironment = environment.c_str();
    VorlaneOptions options;
    const int nStatus = ReadCommandLine(argc, argv, help, &options, stdout, stderr);
    // Any value but VORLANE_CMDLINE_RUN is already the exit status, so the program ends here
    // before any stream is opened.
    if (nStatus != VORLANE_CMDLINE_RUN) return nStatus;

    VorlanePlatform platform{};
    platform.bHandheld = 0;
    DesktopPlatform_SetSound(&platform);
    // Set before DesktopStream_Start, which receives the platform and may put its own present in
    // place; assigning it afterwards would undo that.
    platform.pfnPresent = MOX_LowLevelAPI_SoftRender;
    platform.ulStartMs = options.ulStartMs;
    // A nonzero result (1 or 2) becomes the exit status at once, and neither the show nor
    // DesktopStream_Finish runs.
    if (const int nStatus = DesktopStream_Start(&platform)) return nStatus;
    // The show runs while the argument is evaluated, so the streams are closed only after its last
    // frame. Finish can still turn a status of 0 into 1.
    return DesktopStream_Finish(VorlaneMain(platform));
}
