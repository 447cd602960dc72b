// The show's controls as the help texts, the README and the web page state them: the show
// sheet's rows, neighbours that do the same told together, with the keys or buttons that
// give each.
#ifndef SHOW_CONTROLS_H
#define SHOW_CONTROLS_H

#include <cstdint>
#include <cstdio>
#include <string>

enum VorlaneControlsForm {
    VORLANE_CONTROLS_HELP,      // "  keys                   does" lines
    VORLANE_CONTROLS_MARKDOWN,  // "| keys | buttons | does |" table rows
    VORLANE_CONTROLS_HTML,      // "<tr><td>keys</td><td>does</td></tr>" table rows
};

// The names of what gives button ulButton (MOX_BTN_...): desktop keys or handheld buttons.
// bHtml asks for each name as <kbd>name</kbd>.
using VorlaneControlNames = std::string (*)(uint32_t ulButton, bool bHtml);

// Writes the rows in the form asked for.
void VorlaneWriteControls(FILE* pOut, VorlaneControlsForm form, VorlaneControlNames pfnNames);
// Writes one row of keys and what they do (szButtons: the handheld buttons they give, a
// column of the markdown form; null for keys that give none).
void VorlaneWriteKeyRow(FILE* pOut, VorlaneControlsForm form, const std::string& keys,
                        const char* szButtons, const char* szDoes);

// The handheld's own names of its buttons (the quit button is L and R held together).
std::string VorlaneHandheldButtonNames(uint32_t ulButton, bool bHtml);

#endif  // SHOW_CONTROLS_H
