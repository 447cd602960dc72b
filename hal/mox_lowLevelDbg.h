// State of the debug console (functions in mox_lowLevel.h).
#ifndef MOX_LOWLEVELDBG_H
#define MOX_LOWLEVELDBG_H

#include <cstdarg>
#include <cstdint>

constexpr int MOX_DBG_COLS = 40;
constexpr int MOX_DBG_ROWS = 25;
constexpr int MOX_DBG_CELLS = MOX_DBG_COLS * MOX_DBG_ROWS;
constexpr int MOX_DBG_TEXT_MAX = 160;  // formatted text of one call, terminator included

// Cell (x, y) at index y * 40 + x; character 0 is an empty cell.
extern uint8_t g_ucMOX_DBG_CHAR_SCREEN[MOX_DBG_CELLS];
// Per cell: foreground index in the high nibble, background in the low one.
extern uint8_t g_ucMOX_DBG_CHARCOLOR_TABLE[MOX_DBG_CELLS];
extern int g_nMOX_DBG_CURPOS;  // 0..1000
extern uint8_t g_ucMOX_DBG_TEXT_COLOR;
// High nibble: border colour; low nibble: background of empty cells.
extern uint8_t g_ucMOX_DBG_SCREEN_COLOR;
extern const uint32_t g_ulMOX_DBG_COLOR_TABLE32[16];  // 0x00RRGGBB
extern const uint16_t g_ulMOX_DBG_COLOR_TABLE16[16];  // RGB565

// MOX_DbgPrint with its arguments as a va_list.
int MOX_DbgVPrint(const char* szFormat, va_list args);

#endif  // MOX_LOWLEVELDBG_H
