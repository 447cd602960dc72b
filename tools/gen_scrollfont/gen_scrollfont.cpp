// gen_scrollfont: the 27 scroller glyphs (A..Z and the space), 32 x 32 RGB565 on white.
// White is keyed out by the display, so letters have hard edges, a dark outline that
// separates them from any background, and an ice-blue chrome fill that never reaches
// pure white.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "artkit.h"

namespace {
constexpr int kSize = 32, kSuper = 8;
// The letters sit low in the cell, with 14 empty rows above their outline: the scroller
// swings its text up to the picture's first line, and the empty rows keep the ink below
// a television's overscan there.
constexpr int kCapHeight = 16, kMaxWidth = 23, kTop = 15;
constexpr uint16_t kWhite = 0xFFFF;

// The letter's coverage in the 32 x 32 cell, centred across, its top at row kTop; all
// capitals share one scale (that of H) unless they are too wide or reach too low.
Mask LetterShape(const std::string& font, char letter) {
    const float em = kCapHeight * kSuper / 0.73f;
    Mask ink = RenderText(font, std::string(1, letter), em);
    Mask cap = RenderText(font, "H", em);
    Mask cell = MakeMask(kSize, kSize, 0);
    if (ink.w == 0 || cap.h == 0) return cell;
    float scale = std::min({float(kCapHeight * kSuper) / cap.h, float(kMaxWidth * kSuper) / ink.w,
                            float((kSize - 1 - kTop) * kSuper) / ink.h});
    int w = std::max(1, int(std::lround(ink.w * scale / kSuper)));
    int h = std::max(1, int(std::lround(ink.h * scale / kSuper)));
    Mask small = ResizeMask(ink, w, h);
    int x0 = (kSize - w) / 2, y0 = kTop;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) At(cell, x + x0, y + y0) = At(small, x, y) >= 0.5f ? 1.0f : 0.0f;
    return cell;
}

Rgb Fill(int x, int y, const Mask& sdf) {
    float v = (float(y) - kTop - 0.5f) / kCapHeight;
    Rgb c = v < 0.52f ? Gradient({{0.0f, Hex(0xD8F8FF)}, {0.52f, Hex(0x38A8F8)}}, v)
                      : Gradient({{0.52f, Hex(0x1838B8)}, {0.75f, Hex(0x5048E0)}, {1.0f, Hex(0xC060F0)}}, v);
    // Bevel on the rim: edges facing the upper left catch light, the others fall dark.
    float d = At(sdf, x, y);
    if (d < 1.6f) {
        float gx = At(sdf, std::min(x + 1, kSize - 1), y) - At(sdf, std::max(x - 1, 0), y);
        float gy = At(sdf, x, std::min(y + 1, kSize - 1)) - At(sdf, x, std::max(y - 1, 0));
        float lit = (gx + gy) * 0.5f;  // inward gradient towards the lower right: lit edge
        c = lit > 0 ? Mix(c, Hex(0xF0FCFF), 0.45f * Clamp01(lit)) : Scale(c, 1.0f + 0.35f * std::max(-1.0f, lit));
    }
    return c;
}

std::vector<uint16_t> Glyph(const std::string& font, char letter) {
    std::vector<uint16_t> px(size_t(kSize) * kSize, kWhite);
    if (letter == ' ') return px;
    Mask shape = LetterShape(font, letter);
    Mask sdf = SignedDistance(shape);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float d = At(sdf, x, y);
            if (d > 0) {
                // Pure white would be keyed out and punch a hole into the letter.
                uint16_t v = ToRgb565(Fill(x, y, sdf), Bayer8(x, y));
                px[size_t(y) * kSize + x] = v == kWhite ? uint16_t(0xFFDF) : v;
            } else if (d > -1.7f) {
                px[size_t(y) * kSize + x] = ToRgb565(Hex(0x0C0828));
            }
        }
    }
    // A lone white pixel inside a small letter's counter would be keyed out as a speck of
    // background: it takes the outline's colour.
    for (int y = 1; y + 1 < kSize; ++y)
        for (int x = 1; x + 1 < kSize; ++x) {
            const size_t i = size_t(y) * kSize + x;
            if (px[i] == kWhite && px[i - 1] != kWhite && px[i + 1] != kWhite &&
                px[i - kSize] != kWhite && px[i + kSize] != kWhite)
                px[i] = ToRgb565(Hex(0x0C0828));
        }
    return px;
}
}  // namespace

int main(int argc, char** argv) {
    if (!ParseArgs(argc, argv, 1, "<bold font>")) return 2;
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
    Source src = BeginSource("gen_scrollfont", "pictures.h");
    // Preview: the glyphs in three rows over a dark brown, with white keyed out.
    const int pad = 4;
    Image sheet = MakeImage(9 * (kSize + pad) + pad, 3 * (kSize + pad) + pad, Hex(0x3A2A1C));
    for (int k = 0; k < 27; ++k) {
        std::vector<uint16_t> glyph = Glyph(argv[3], letters[k]);
        if (k < 26 && std::count(glyph.begin(), glyph.end(), kWhite) == int(glyph.size())) {
            std::fprintf(stderr, "gen_scrollfont: glyph %c came out empty\n", letters[k]);
            return 1;
        }
        char name[64];
        std::snprintf(name, sizeof name, "const unsigned short BMP_SCROLLFONT%c_%d[1024]", 'A' + k / 9, k % 9 + 1);
        AddWords(src, name, glyph);
        int ox = pad + (k % 9) * (kSize + pad), oy = pad + (k / 9) * (kSize + pad);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (glyph[size_t(y) * kSize + x] != kWhite) At(sheet, ox + x, oy + y) = FromRgb565(glyph[size_t(y) * kSize + x]);
    }
    return SaveSource(src, argv[1]) && WritePng(std::string(argv[2]) + "/scroll_font.png", sheet, 3) ? 0 : 1;
}
