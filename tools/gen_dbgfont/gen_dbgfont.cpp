// gen_dbgfont: the debug console's 8 x 8 font, taken from an 8-line Linux console font
// (PSF1, gzip-compressed, 256 or 512 glyphs). Codes 32-126 and 160-255 are the Latin-1 characters, codes
// 1-31 and 127 the classic PC symbols, 128-159 shades and box-drawing lines; code 0 is
// blank. A character the console font lacks falls back to its replacement glyph.
#include <zlib.h>

#include <cstdio>
#include <map>

#include "artkit.h"

namespace {
// LoadPsf splits the unpacked font into glyph bitmaps and a character-to-glyph map. main then
// turns each output code into a character with CodePoint, looks up its glyph and copies that
// glyph's eight row bytes into the charset. The preview sheet is drawn from the same bytes, so it
// shows what the header holds.
constexpr int kGlyphs = 256, kRows = 8;

const uint16_t kLowSymbols[32] = {0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                  0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                  0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                  0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
const uint16_t kBoxes[32] = {0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
                             0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
                             0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
                             0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2588};

// Expects 0 to 255, since a negative code would index before kLowSymbols. Code 131 gives
// kBoxes[3], 0x2502, while 65 passes through unchanged.
uint16_t CodePoint(int code) {
    if (code < 32) return kLowSymbols[code];
    if (code == 127) return 0x2302;
    if (code >= 128 && code < 160) return kBoxes[code - 128];
    return uint16_t(code);
}

struct ConsoleFont {
    std::vector<uint8_t> bitmaps;           // kRows bytes per glyph
    std::map<uint16_t, int> glyphOfChar;  // from the font's Unicode table
};

bool LoadPsf(const char* path, ConsoleFont* font) {
    gzFile f = gzopen(path, "rb");
    if (!f) return false;
    std::vector<uint8_t> data;
    uint8_t buffer[4096];
    int n;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
    gzclose(f);
    // PSF1: magic 36 04, mode (bit 0: 512 glyphs, bit 1: Unicode table), bytes per glyph.
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04 || data[3] != kRows) return false;
    int count = (data[2] & 1) ? 512 : 256;
    // The Unicode table follows the bitmaps: at 4 + 256 * 8 = 2052, or at 4100 with 512 glyphs.
    size_t tableStart = 4 + size_t(count) * kRows;
    if (!(data[2] & 2) || data.size() < tableStart) return false;
    font->bitmaps.assign(data.begin() + 4, data.begin() + long(tableStart));
    int glyph = 0;
    // Stopping at count keeps every mapped index inside bitmaps, and i + 1 guards against an odd
    // last byte.
    for (size_t i = tableStart; i + 1 < data.size() && glyph < count; i += 2) {
        // Entries are little-endian, so bytes 3A 26 give 0x263A; 0xFFFF closes one glyph's list.
        uint16_t u = uint16_t(data[i] | data[i + 1] << 8);
        if (u == 0xFFFF) {
            ++glyph;
        } else if (u != 0xFFFE && !font->glyphOfChar.count(u)) {
            // The first glyph that claims a character keeps it.
            font->glyphOfChar[u] = glyph;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (!ParseArgs(argc, argv, 1, "<8-line console font .psf.gz>")) return 2;
    ConsoleFont font;
    if (!LoadPsf(argv[3], &font)) {
        std::fprintf(stderr, "gen_dbgfont: %s is not a usable 8-line PSF1 font\n", argv[3]);
        return 1;
    }
    // Returns -1 for a missing character because 0 is a valid glyph index.
    auto find = [&](uint16_t u) { auto it = font.glyphOfChar.find(u); return it == font.glyphOfChar.end() ? -1 : it->second; };
    int fallback = find(0xFFFD) >= 0 ? find(0xFFFD) : find('?');
    std::vector<uint8_t> charset(size_t(kGlyphs) * kRows, 0);
    Image sheet = MakeImage(16 * 9 + 1, 16 * 9 + 1, Hex(0x0000AA));
    // Starting at 1 leaves code 0 with the zeros charset was filled with.
    for (int code = 1; code < kGlyphs; ++code) {
        int g = find(CodePoint(code));
        if (g < 0) g = fallback;
        // With no fallback glyph either, the code stays blank.
        if (g < 0) continue;
        for (int r = 0; r < kRows; ++r) {
            uint8_t bits = font.bitmaps[size_t(g) * kRows + r];
            charset[size_t(code) * kRows + r] = bits;
            // Bit 7 is the leftmost pixel. Cells are 9 pixels apart, so code 65 (column 1, row 4)
            // starts at x 10, y 37.
            for (int b = 0; b < 8; ++b)
                if (bits & (0x80 >> b)) At(sheet, 1 + (code % 16) * 9 + b, 1 + (code / 16) * 9 + r) = Hex(0x0088FF);
        }
    }
    Source src = BeginSource("gen_dbgfont", "debug_font.h");
    AddBytes(src, "const unsigned char g_uc_MOX_DBG_CHARSET[2048]", charset);
    return SaveSource(src, argv[1]) && WritePng(std::string(argv[2]) + "/debug_font.png", sheet, 3) ? 0 : 1;
}
