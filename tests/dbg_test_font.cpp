// Stand-in debug font for the console tests until the generated font is part of the build:
// glyph 0 is blank, every other glyph holds a mix of set and clear pixels.
#include "mox_lowLevelDbg_font.h"

namespace {
constexpr unsigned char Row(int c, int r) {
    return c == 0 ? 0 : static_cast<unsigned char>(((c * 37 + r * 91) ^ 0x5A) & 0xFF);
}
}  // namespace

#define GLYPH(c) Row(c, 0), Row(c, 1), Row(c, 2), Row(c, 3), Row(c, 4), Row(c, 5), Row(c, 6), Row(c, 7)
#define GLYPHS16(c)                                                                            \
    GLYPH(c), GLYPH(c + 1), GLYPH(c + 2), GLYPH(c + 3), GLYPH(c + 4), GLYPH(c + 5),            \
        GLYPH(c + 6), GLYPH(c + 7), GLYPH(c + 8), GLYPH(c + 9), GLYPH(c + 10), GLYPH(c + 11),  \
        GLYPH(c + 12), GLYPH(c + 13), GLYPH(c + 14), GLYPH(c + 15)

extern const unsigned char g_uc_MOX_DBG_CHARSET[2048] = {
    GLYPHS16(0),   GLYPHS16(16),  GLYPHS16(32),  GLYPHS16(48),  GLYPHS16(64),  GLYPHS16(80),
    GLYPHS16(96),  GLYPHS16(112), GLYPHS16(128), GLYPHS16(144), GLYPHS16(160), GLYPHS16(176),
    GLYPHS16(192), GLYPHS16(208), GLYPHS16(224), GLYPHS16(240),
};
