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
// Each sheet row expands to one entry, and the sheet's order is the order of the output. A row for
// QUIT, for instance, becomes MOX_BTN_QUIT with the name "QUIT", so the sheet must use the
// constants' own suffixes.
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
        // Collects the run of neighbours whose texts are equal, compared by content and not by
        // pointer. Equal texts further apart stay separate rows. The entry at i matches itself, so
        // j ends at least one past i and the outer loop advances.
        for (; j < kControlCount && std::string(kControls[j].szDoes) == kControls[i].szDoes; ++j) {
            const std::string names = pfnNames(kControls[j].ulButton, bHtml);
            // A button without a name is left out of both lists but doesn't end the run.
            if (names.empty()) continue;
            keys += (keys.empty() ? "" : ", ") + names;
            buttons += std::string(buttons.empty() ? "" : ", ") + kControls[j].szButton;
        }
        const char* szDoes = kControls[i].szDoes;
        i = j;
        // A run in which no button has a name writes no row at all.
        if (!keys.empty()) VorlaneWriteKeyRow(pOut, form, keys, buttons.c_str(), szDoes);
    }
}

void VorlaneWriteKeyRow(FILE* pOut, VorlaneControlsForm form, const std::string& keys,
                        const char* szButtons, const char* szDoes) {
    switch (form) {
    case VORLANE_CONTROLS_HELP: {
        // Names wider than their column get a line of their own; the text is folded at
        // 80 columns.
        constexpr size_t kColumn = 22, kWidth = 80 - kColumn - 3;
        // Names of exactly 22 characters still fit beside the text. The text width is 55: 80 less
        // the column, two spaces of indent and one of gap.
        if (keys.size() > kColumn) std::fprintf(pOut, "  %s\n", keys.c_str());
        std::string does = szDoes;
        const char* szKeys = keys.size() > kColumn ? "" : keys.c_str();
        while (!does.empty()) {
            size_t n = does.size();
            if (n > kWidth) {
                // The search starts at index 55, so a space just after 55 characters still gives a
                // full line.
                n = does.rfind(' ', kWidth);
                if (n == std::string::npos) n = kWidth;
            }
            std::fprintf(pOut, "  %-22s %s\n", szKeys, does.substr(0, n).c_str());
            does.erase(0, n < does.size() ? n + 1 : n);
            // Continuation lines leave the names column blank.
            szKeys = "";
        }
        break;
    }
    case VORLANE_CONTROLS_MARKDOWN:
        // Null buttons give a row of two columns instead of three, so one table shouldn't mix both
        // kinds.
        if (szButtons)
            std::fprintf(pOut, "| %s | %s | %s |\n", keys.c_str(), szButtons, szDoes);
        else
            std::fprintf(pOut, "| %s | %s |\n", keys.c_str(), szDoes);
        break;
    case VORLANE_CONTROLS_HTML:
        // The names arrive with their markup, which VorlaneWriteControls requested through bHtml.
        std::fprintf(pOut, "  <tr><td>%s</td><td>%s</td></tr>\n", keys.c_str(), szDoes);
        break;
    }
}

std::string VorlaneHandheldButtonNames(uint32_t ulButton, bool /*bHtml*/) {
    switch (ulButton) {
    case MOX_BTN_VOLUP: return "VOL+";
    case MOX_BTN_VOLDOWN: return "VOL-";
    case MOX_BTN_QUIT: return "L + R";
    }
    // Other buttons go by their sheet name; the first matching row wins.
    for (const Control& c : kControls)
        if (c.ulButton == ulButton) return c.szButton;
    // An empty name makes VorlaneWriteControls skip the button.
    return "";
}
