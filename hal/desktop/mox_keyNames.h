// The names of the desktop keys that stand for the handheld's buttons, for the help texts,
// the README and the web page; without SDL, so that a program's entry can use them.
#ifndef MOX_KEYNAMES_H
#define MOX_KEYNAMES_H

#include <cstdint>
#include <string>

// The names of the keys that stand for exactly the buttons ulMask, joined by " or ";
// bHtml: as the web page writes them, each in <kbd>. Empty when no named key does.
std::string MOX_WinKeyNames(uint32_t ulMask, bool bHtml);

// The viewer's keys, a row for each thing they do: calls pfnRow with the names of the keys
// that do it (joined as above) and what they do.
void MOX_WinViewerKeyRows(bool bHtml,
                          void (*pfnRow)(void* pCtx, const std::string& keys, const char* szDoes),
                          void* pCtx);

#endif  // MOX_KEYNAMES_H
