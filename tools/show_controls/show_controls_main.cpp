// show_controls markdown|html|viewer-markdown|viewer-html: the show's controls and the
// desktop keys that give them, or the viewer's keys, as table rows for the README or the
// web page.
#include <cstdio>
#include <cstring>

#include "mox_keyNames.h"
#include "show_controls.h"

int main(int argc, char** argv) {
    const char* szForm = argc == 2 ? argv[1] : "";
    const bool bViewer = std::strncmp(szForm, "viewer-", 7) == 0;
    if (bViewer) szForm += 7;
    const bool bMarkdown = std::strcmp(szForm, "markdown") == 0;
    const bool bHtml = std::strcmp(szForm, "html") == 0;
    if (!bMarkdown && !bHtml) {
        std::fprintf(stderr, "usage: show_controls markdown|html|viewer-markdown|viewer-html\n");
        return 2;
    }
    const VorlaneControlsForm form = bHtml ? VORLANE_CONTROLS_HTML : VORLANE_CONTROLS_MARKDOWN;
    if (!bViewer) {
        VorlaneWriteControls(stdout, form, MOX_WinKeyNames);
    } else {
        static VorlaneControlsForm s_form;
        s_form = form;
        MOX_WinViewerKeyRows(bHtml,
                             [](void*, const std::string& keys, const char* szDoes) {
                                 VorlaneWriteKeyRow(stdout, s_form, keys, nullptr, szDoes);
                             },
                             nullptr);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
