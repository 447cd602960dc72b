// Debug console: the 40 x 25 character screen, its colours, cursor and printing.
#include "mox_lowLevelDbg.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "mox_lowLevel.h"

uint8_t g_ucMOX_DBG_CHAR_SCREEN[MOX_DBG_CELLS] = {};
uint8_t g_ucMOX_DBG_CHARCOLOR_TABLE[MOX_DBG_CELLS] = {};
int g_nMOX_DBG_CURPOS = 0;
uint8_t g_ucMOX_DBG_TEXT_COLOR = 0xE6;    // light blue on blue
uint8_t g_ucMOX_DBG_SCREEN_COLOR = 0xE6;  // light blue border, blue background

const uint32_t g_ulMOX_DBG_COLOR_TABLE32[16] = {
    0x000000, 0xFFFFFF, 0x880000, 0xAAFFEE, 0xCC44CC, 0x00CC55, 0x0000AA, 0xEEEE77,
    0xDD8855, 0x664400, 0xFF7777, 0x333333, 0x777777, 0xAAFF66, 0x0088FF, 0xBBBBBB,
};

namespace {
// Each component truncated to 5, 6 and 5 bits.
constexpr uint16_t To565(uint32_t c) {
    return uint16_t((c >> 8 & 0xF800) | (c >> 5 & 0x07E0) | (c >> 3 & 0x001F));
}

// Attribute of cleared and scrolled-in cells: the text's foreground on the screen's
// background.
uint8_t BlankAttribute() {
    return uint8_t((g_ucMOX_DBG_TEXT_COLOR & 0xF0) | (g_ucMOX_DBG_SCREEN_COLOR & 0x0F));
}

void ScrollUp() {
    constexpr int kKept = MOX_DBG_CELLS - MOX_DBG_COLS;
    std::memmove(g_ucMOX_DBG_CHAR_SCREEN, g_ucMOX_DBG_CHAR_SCREEN + MOX_DBG_COLS, kKept);
    std::memmove(g_ucMOX_DBG_CHARCOLOR_TABLE, g_ucMOX_DBG_CHARCOLOR_TABLE + MOX_DBG_COLS,
                 kKept);
    std::memset(g_ucMOX_DBG_CHAR_SCREEN + kKept, 0, MOX_DBG_COLS);
    std::memset(g_ucMOX_DBG_CHARCOLOR_TABLE + kKept, BlankAttribute(), MOX_DBG_COLS);
    g_nMOX_DBG_CURPOS = kKept;
}

void PutText(const char* szText) {
    for (const char* p = szText; *p; ++p) {
        if (g_nMOX_DBG_CURPOS >= MOX_DBG_CELLS) ScrollUp();
        const auto ch = static_cast<uint8_t>(*p);
        if (ch == '\n') {
            g_nMOX_DBG_CURPOS = g_nMOX_DBG_CURPOS / MOX_DBG_COLS * MOX_DBG_COLS + MOX_DBG_COLS;
        } else if (ch == '\t') {
            // A tab near the end of the last row may pass 1000: the next character scrolls.
            g_nMOX_DBG_CURPOS = (g_nMOX_DBG_CURPOS + 5) / 5 * 5;
        } else {
            g_ucMOX_DBG_CHAR_SCREEN[g_nMOX_DBG_CURPOS] = ch;
            g_ucMOX_DBG_CHARCOLOR_TABLE[g_nMOX_DBG_CURPOS] = g_ucMOX_DBG_TEXT_COLOR;
            ++g_nMOX_DBG_CURPOS;
        }
    }
}
}  // namespace

const uint16_t g_ulMOX_DBG_COLOR_TABLE16[16] = {
    To565(0x000000), To565(0xFFFFFF), To565(0x880000), To565(0xAAFFEE),
    To565(0xCC44CC), To565(0x00CC55), To565(0x0000AA), To565(0xEEEE77),
    To565(0xDD8855), To565(0x664400), To565(0xFF7777), To565(0x333333),
    To565(0x777777), To565(0xAAFF66), To565(0x0088FF), To565(0xBBBBBB),
};

int MOX_DbgClrScr(uint8_t ucBorderColor, uint8_t ucBackColor) {
    g_ucMOX_DBG_SCREEN_COLOR = uint8_t((ucBorderColor & 0x0F) << 4 | (ucBackColor & 0x0F));
    std::memset(g_ucMOX_DBG_CHAR_SCREEN, 0, sizeof g_ucMOX_DBG_CHAR_SCREEN);
    std::memset(g_ucMOX_DBG_CHARCOLOR_TABLE, BlankAttribute(), sizeof g_ucMOX_DBG_CHARCOLOR_TABLE);
    g_nMOX_DBG_CURPOS = 0;
    return MOX_OK;
}

int MOX_DbgColor(uint8_t ucForeColor, uint8_t ucBackColor) {
    g_ucMOX_DBG_TEXT_COLOR = uint8_t((ucForeColor & 0x0F) << 4 | (ucBackColor & 0x0F));
    return MOX_OK;
}

int MOX_DbgGotoXY(int nX, int nY) {
    const long lPos = long(nX) + long(MOX_DBG_COLS) * nY;
    if (lPos < 0 || lPos > MOX_DBG_CELLS) return MOX_ERR_FAILED;
    g_nMOX_DBG_CURPOS = int(lPos);
    return MOX_OK;
}

int MOX_DbgVPrint(const char* szFormat, va_list args) {
    if (!szFormat) return MOX_ERR_FAILED;
    char szText[MOX_DBG_TEXT_MAX];
    std::vsnprintf(szText, sizeof szText, szFormat, args);  // cuts longer text
    PutText(szText);  // the result is text now: a per-cent sign in it is printed as such
    return MOX_OK;
}

int MOX_DbgPrint(const char* szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
    const int nResult = MOX_DbgVPrint(szFormat, args);
    va_end(args);
    return nResult;
}
