// Hand-drawn pixel glyphs of the overlay pictures: a small proportional font for the
// captions (capitals 7 rows high, descenders 2 rows below) and bold 7 x 11 digits.
#ifndef GEN_OVERLAY_PIXEL_FONT_H
#define GEN_OVERLAY_PIXEL_FONT_H

#include <vector>

// Rows of a glyph, '#' set; every row of one glyph has the same width.
using Glyph = std::vector<const char*>;

// The caption glyph of a character (9 rows: 7 above the baseline, 2 below), or an empty
// glyph for a character the font lacks.
const Glyph& CaptionGlyph(char c);
// The digit glyph 0..9 (11 rows of 7).
const Glyph& DigitGlyph(int digit);

#endif  // GEN_OVERLAY_PIXEL_FONT_H
