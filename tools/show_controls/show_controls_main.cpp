// show_controls markdown|html: the show's controls and the desktop keys that give them, as
// table rows for the README or the web page.
#include <cstdio>
#include <cstring>

#include "mox_keyNames.h"
#include "show_controls.h"

int main(int argc, char** argv) {
    const bool bMarkdown = argc == 2 && std::strcmp(argv[1], "markdown") == 0;
    const bool bHtml = argc == 2 && std::strcmp(argv[1], "html") == 0;
    if (!bMarkdown && !bHtml) {
        std::fprintf(stderr, "usage: show_controls markdown|html\n");
        return 2;
    }
    VorlaneWriteControls(stdout, bHtml ? VORLANE_CONTROLS_HTML : VORLANE_CONTROLS_MARKDOWN,
                         MOX_WinKeyNames);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
