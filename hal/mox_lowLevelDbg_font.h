// Font of the debug console: 256 glyphs of 8 x 8 pixels, 8 bytes per glyph (glyph c at
// byte 8c), one byte per pixel row from the top, most significant bit = leftmost pixel;
// glyph 0 is blank. Declared here until the generated font provides its own header.
#ifndef MOX_LOWLEVELDBG_FONT_H
#define MOX_LOWLEVELDBG_FONT_H

extern const unsigned char g_uc_MOX_DBG_CHARSET[2048];

#endif  // MOX_LOWLEVELDBG_FONT_H
