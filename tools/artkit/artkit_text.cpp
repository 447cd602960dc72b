// Text rasterised by FreeType into coverage masks.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "artkit.h"

namespace {
// One rendered glyph bitmap placed at its pen position (pixels, y down).
struct Placed {
    // Pixels relative to the start of the line, with the baseline at y = 0, so top is negative for
    // ink above it.
    int left, top, w, h;
    std::vector<uint8_t> cover;
};
}  // namespace

// Returns the mask trimmed to its ink, or an empty one when FreeType or the font fails or nothing
// is inked.
Mask RenderText(const std::string& fontPath, const std::string& text, float emPx, float tracking) {
    Mask empty;
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        std::fprintf(stderr, "FreeType cannot start\n");
        return empty;
    }
    FT_Face face;
    if (FT_New_Face(lib, fontPath.c_str(), 0, &face)) {
        std::fprintf(stderr, "cannot open font %s\n", fontPath.c_str());
        FT_Done_FreeType(lib);
        return empty;
    }
    // At 72 dpi a point is one pixel, so the size is emPx in 26.6 units.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(emPx * 64)), 72, 72);
    std::vector<Placed> glyphs;
    long pen = 0;  // 26.6
    FT_UInt previous = 0;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    // Each byte is taken as one character code; unsigned keeps 128..255 from turning negative.
    for (unsigned char ch : text) {
        FT_UInt index = FT_Get_Char_Index(face, ch);
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern);
            pen += kern.x;
        }
        // Unhinted outlines keep the letter shapes exact at large sizes.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
            continue;
        }
        const FT_Bitmap& bm = face->glyph->bitmap;
        Placed p;
        // Placement drops the fraction, but pen keeps it, so rounding does not add up along the
        // line: pen 100 (1.5625 px) places at 1.
        p.left = int(pen >> 6) + face->glyph->bitmap_left;
        p.top = -face->glyph->bitmap_top;
        p.w = int(bm.width);
        p.h = int(bm.rows);
        p.cover.resize(size_t(p.w) * p.h);
        // The bitmap belongs to the face's glyph slot, which the next load reuses, so it is copied
        // here. Its rows are pitch bytes apart, not always w.
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) p.cover[size_t(y) * p.w + x] = bm.buffer[y * bm.pitch + x];
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                // Only inked pixels widen the bounds; a space just moves the pen.
                if (!p.cover[size_t(y) * p.w + x]) continue;
                minX = std::min(minX, p.left + x);
                maxX = std::max(maxX, p.left + x);
                minY = std::min(minY, p.top + y);
                maxY = std::max(maxY, p.top + y);
            }
        }
        glyphs.push_back(std::move(p));
        pen += face->glyph->advance.x + long(std::lround(tracking * 64));
        previous = index;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    // Without ink the bounds keep their starting values, minX above maxX.
    if (minX > maxX) return empty;
    Mask m = MakeMask(maxX - minX + 1, maxY - minY + 1, 0);
    for (const Placed& p : glyphs) {
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                int mx = p.left + x - minX, my = p.top + y - minY;
                // Pixels outside the box have zero coverage, so skipping them loses nothing.
                if (mx < 0 || my < 0 || mx >= m.w || my >= m.h) continue;
                float& dst = At(m, mx, my);
                // Overlapping glyphs add up and stop at 1: 200 and 100 give 1, not 1.18.
                dst = std::min(1.0f, dst + p.cover[size_t(y) * p.w + x] / 255.0f);
            }
        }
    }
    return m;
}

Mask RenderTextFitted(const std::string& fontPath, const std::string& text, int w, int h,
                      float tracking) {
    // Render about eight times larger than needed, then average down into the box.
    float em = float(h) * 8.0f / 0.73f;
    // Tracking grows with the em, keeping its proportion to the letters.
    Mask big = RenderText(fontPath, text, em, tracking * 8.0f);
    // ResizeMask would turn an empty mask into a blank w x h one and hide the failure from the
    // caller.
    if (big.w == 0) return big;
    // The trimmed ink fills the box on both axes, so the aspect ratio is not kept.
    return ResizeMask(big, w, h);
}
