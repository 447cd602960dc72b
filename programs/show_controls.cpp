// The show's controls written from the show sheet's rows.
#include "show_controls.h"

#include "mox_lowLevel.h"
#include "show_sheet.h"

namespace {
struct Control {
    uint32_t ulButton;
    const char* szButton;
    const char* szDoes;
};
constexpr Control kControls[] = {
#define VORLANE_CONTROL(button, does) {MOX_BTN_##button, #button, does},
    VORLANE_SHEET_CONTROLS(VORLANE_CONTROL)
#undef VORLANE_CONTROL
};
constexpr int kControlCount = int(sizeof kControls / sizeof kControls[0]);
}  // namespace

void VorlaneWriteControls(FILE* pOut, VorlaneControlsForm form, VorlaneControlNames pfnNames) {
    const bool bHtml = form == VORLANE_CONTROLS_HTML;
    for (int i = 0; i < kControlCount;) {
        std::string keys, buttons;
        int j = i;
        for (; j < kControlCount && std::string(kControls[j].szDoes) == kControls[i].szDoes; ++j) {
            const std::string names = pfnNames(kControls[j].ulButton, bHtml);
            if (names.empty()) continue;
            keys += (keys.empty() ? "" : ", ") + names;
            buttons += std::string(buttons.empty() ? "" : ", ") + kControls[j].szButton;
        }
        const char* szDoes = kControls[i].szDoes;
        i = j;
        if (keys.empty()) continue;
        switch (form) {
        case VORLANE_CONTROLS_HELP:
            // Names wider than their column get a line of their own.
            if (keys.size() > 22)
                std::fprintf(pOut, "  %s\n  %-22s %s\n", keys.c_str(), "", szDoes);
            else
                std::fprintf(pOut, "  %-22s %s\n", keys.c_str(), szDoes);
            break;
        case VORLANE_CONTROLS_MARKDOWN:
            std::fprintf(pOut, "| %s | %s | %s |\n", keys.c_str(), buttons.c_str(), szDoes);
            break;
        case VORLANE_CONTROLS_HTML:
            std::fprintf(pOut, "  <tr><td>%s</td><td>%s</td></tr>\n", keys.c_str(), szDoes);
            break;
        }
    }
}

std::string VorlaneHandheldButtonNames(uint32_t ulButton, bool /*bHtml*/) {
    switch (ulButton) {
    case MOX_BTN_VOLUP: return "VOL+";
    case MOX_BTN_VOLDOWN: return "VOL-";
    case MOX_BTN_QUIT: return "L + R";
    }
    for (const Control& c : kControls)
        if (c.ulButton == ulButton) return c.szButton;
    return "";
}
