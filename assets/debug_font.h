// Font of the debug console, generated at build time: 256 glyphs of 8 x 8 pixels, 8 bytes
// per glyph (glyph c at byte 8c), one byte per row from the top, most significant bit =
// leftmost pixel; glyph 0 is blank.
#ifndef ASSETS_DEBUG_FONT_H
#define ASSETS_DEBUG_FONT_H

extern const unsigned char g_uc_MOX_DBG_CHARSET[2048];

#endif  // ASSETS_DEBUG_FONT_H
