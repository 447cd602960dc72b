// Format checks of the generated embedded data: faults here would break the show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "debug_font.h"
#include "overlay_bitmaps.h"
#include "pictures.h"

namespace {
// Studio-range luma of an RGB565 colour, as the display's converter computes it.
int Luma565(uint16_t c) {
    int r = (c >> 11) << 3, g = ((c >> 5) & 63) << 2, b = (c & 31) << 3;
    return ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
}

// The one set of pictures where the dot morph draws it (column x + 40, line y + 50 with a
// bob of up to 10 lines either way): inside the picture of every output, centred on the
// LCD, and reaching as far as those offsets leave room for there.
TEST(DotPictures, RecordCountsColoursAndFraming) {
    const struct {
        const unsigned char* data;
        size_t bytes;
        size_t records;
    } pictures[] = {{g_ucPIXEL_GFX_A, sizeof g_ucPIXEL_GFX_A, 10273},
                    {g_ucPIXEL_GFX_B, sizeof g_ucPIXEL_GFX_B, 10281},
                    {g_ucPIXEL_GFX_C, sizeof g_ucPIXEL_GFX_C, 10219}};
    // The cloud's extent in picture columns and lines, the bob's swing included.
    int nLeft = 999, nRight = -1, nTop = 999, nBottom = -1;
    for (const auto& p : pictures) {
        ASSERT_EQ(p.bytes, p.records * 4);
        std::set<int> places;
        for (size_t i = 0; i < p.records; ++i) {
            const unsigned char* r = p.data + 4 * i;
            nLeft = std::min(nLeft, r[0] + 40), nRight = std::max(nRight, r[0] + 40);
            nTop = std::min(nTop, r[1] + 40), nBottom = std::max(nBottom, r[1] + 60);
            uint16_t colour = uint16_t(r[2] << 8 | r[3]);
            // Magenta is keyed out and black vanishes on the black screen.
            ASSERT_NE(colour, 0xF81F) << i;
            ASSERT_GT(Luma565(colour), 40) << i;
            places.insert(r[1] * 256 + r[0]);
        }
        EXPECT_EQ(places.size(), p.records) << "two dots share a place";
    }
    const struct {
        const char* name;
        int nWidth, nHeight;
    } outputs[] = {{"LCD", 320, 240}, {"NTSC", 360, 240}, {"PAL", 360, 288}};
    for (const auto& o : outputs) {
        std::printf("%-4s %dx%d: dots in columns %d..%d, lines %d..%d with the bob\n", o.name,
                    o.nWidth, o.nHeight, nLeft, nRight, nTop, nBottom);
        EXPECT_LT(nRight, o.nWidth) << o.name;
        EXPECT_LT(nBottom, o.nHeight) << o.name;
    }
    EXPECT_GE(nTop, 0);
    // Centred on the LCD: as far from its right edge as from its left, from its bottom as
    // from its top.
    EXPECT_EQ(nLeft, 319 - nRight);
    EXPECT_EQ(nTop, 239 - nBottom);
    // The offsets leave the LCD's columns 40..279 and lines 40..199 for a centred cloud.
    EXPECT_GE(nRight - nLeft + 1, 0.95 * 240);
    EXPECT_GE(nBottom - nTop + 1, 0.95 * 160);
}

TEST(Logo, DecodesToLinesOf360WithVisibleBandsAndColumnOrder) {
    static const int kBandOffset[16] = {0, 0, 0, 0, 0, 0, 1162, 1025, 973, 886, 735, 584, 557, 393, 256, 0};
    int pixel = 0, drawn = 0, lastEntry = -1;
    const unsigned short* code = g_pMoxLogo;
    for (; *code; ++code) {
        ASSERT_LT(pixel, 360 * 39) << "stream runs past the last line";
        if (*code <= 1535) {
            pixel += *code;
            lastEntry = -1;
            continue;
        }
        int band = (*code >> 8) & 15, column = pixel % 360;
        ASSERT_GE(band, 6);
        // The LCD shows only the middle 320 columns.
        ASSERT_GE(column, 20);
        ASSERT_LT(column, 340);
        int entry = (((*code & 0xFF) + kBandOffset[band]) * 85) >> 8;
        ASSERT_LT(entry, 1390);
        // Strip positions follow the columns, so the strip's gradients run across the name.
        if (column > 0 && lastEntry >= 0) {
            ASSERT_GE(entry, lastEntry) << "column " << column;
        }
        lastEntry = column == 359 ? -1 : entry;
        ++pixel;
        ++drawn;
    }
    EXPECT_EQ(pixel, 360 * 39);
    EXPECT_GT(drawn, 3000);
}

const unsigned short* const kGlyphs[27] = {
    BMP_SCROLLFONTA_1, BMP_SCROLLFONTA_2, BMP_SCROLLFONTA_3, BMP_SCROLLFONTA_4, BMP_SCROLLFONTA_5,
    BMP_SCROLLFONTA_6, BMP_SCROLLFONTA_7, BMP_SCROLLFONTA_8, BMP_SCROLLFONTA_9, BMP_SCROLLFONTB_1,
    BMP_SCROLLFONTB_2, BMP_SCROLLFONTB_3, BMP_SCROLLFONTB_4, BMP_SCROLLFONTB_5, BMP_SCROLLFONTB_6,
    BMP_SCROLLFONTB_7, BMP_SCROLLFONTB_8, BMP_SCROLLFONTB_9, BMP_SCROLLFONTC_1, BMP_SCROLLFONTC_2,
    BMP_SCROLLFONTC_3, BMP_SCROLLFONTC_4, BMP_SCROLLFONTC_5, BMP_SCROLLFONTC_6, BMP_SCROLLFONTC_7,
    BMP_SCROLLFONTC_8, BMP_SCROLLFONTC_9};

// Sizes of the white areas that do not reach the glyph's border (a letter's counters, or
// holes punched into it by white pixels).
std::vector<int> EnclosedWhiteAreas(const unsigned short* g) {
    std::vector<int> label(1024, -1), sizes;
    std::vector<bool> touches;
    for (int start = 0; start < 1024; ++start) {
        if (g[start] != 0xFFFF || label[start] >= 0) continue;
        int id = int(sizes.size());
        sizes.push_back(0);
        touches.push_back(false);
        std::vector<int> stack = {start};
        label[start] = id;
        while (!stack.empty()) {
            int p = stack.back(), x = p % 32, y = p / 32;
            stack.pop_back();
            ++sizes[id];
            if (x == 0 || y == 0 || x == 31 || y == 31) touches[id] = true;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] > 31 || n[1] > 31) continue;
                int q = n[1] * 32 + n[0];
                if (g[q] == 0xFFFF && label[q] < 0) {
                    label[q] = id;
                    stack.push_back(q);
                }
            }
        }
    }
    std::vector<int> enclosed;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (!touches[i]) enclosed.push_back(sizes[i]);
    return enclosed;
}

TEST(ScrollerGlyphs, LettersHaveNoWhiteHolesAndSpaceIsBlank) {
    for (int k = 0; k < 26; ++k) {
        const unsigned short* g = kGlyphs[k];
        // Letters are 16 rows high, in the lower half of the cell.
        EXPECT_GT(std::count_if(g, g + 1024, [](unsigned short p) { return p != 0xFFFF; }), 100) << char('a' + k);
        // A white pixel inside a letter is keyed out and shows the background through it:
        // no lone white specks, and white never borders a light letter colour (as a
        // highlight clipped to white would); counters are bordered by the dark outline.
        for (int area : EnclosedWhiteAreas(g)) EXPECT_GE(area, 2) << char('a' + k);
        for (int p = 0; p < 1024; ++p) {
            if (g[p] != 0xFFFF) continue;
            int x = p % 32, y = p / 32;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] > 31 || n[1] > 31) continue;
                unsigned short q = g[n[1] * 32 + n[0]];
                if (q != 0xFFFF) {
                    EXPECT_LT(Luma565(q), 180) << char('a' + k) << " at " << x << "," << y;
                }
            }
        }
    }
    EXPECT_TRUE(std::all_of(kGlyphs[26], kGlyphs[26] + 1024, [](unsigned short p) { return p == 0xFFFF; }));
}

// Pixel of a 2-bit picture with the given bytes per row.
int Px(const unsigned char* bmp, int rowBytes, int x, int y) {
    return (bmp[y * rowBytes + x / 4] >> (2 * (x % 4))) & 3;
}

TEST(OverlayBitmaps, Sizes) {
    EXPECT_EQ(sizeof BMP_VOLUMEBKG_SMALL, 152u);
    EXPECT_EQ(sizeof BMP_VOLUMEBKG_MUTED_SMALL, 152u);
    EXPECT_EQ(sizeof BMP_VOLUMEBKG_BIG, 480u);
    EXPECT_EQ(sizeof BMP_VOLUMEBKG_MUTED_BIG, 480u);
    EXPECT_EQ(sizeof BMP_VOLUME_NUMBER_1, 39u);
    EXPECT_EQ(sizeof BMP_TINYMENU_ICON_SMALL_1, 100u);
    EXPECT_EQ(sizeof BMP_TINYMENU_LABEL_SMALL_1, 96u);
    EXPECT_EQ(sizeof BMP_TINYMENU_ARROWS_SMALL_1, 40u);
    EXPECT_EQ(sizeof BMP_TINYMENU_ICON_BIG_1, 400u);
    EXPECT_EQ(sizeof BMP_TINYMENU_LABEL_BIG_1, 384u);
    EXPECT_EQ(sizeof BMP_TINYMENU_ARROWS_BIG_1, 120u);
}

TEST(OverlayBitmaps, InnerBarWhereTheVolumeStepsCutIt) {
    // The volume steps clear the bar from its left end to its right end on these rows, so
    // the full bar must fill exactly that span and must not continue beside it.
    const struct {
        const unsigned char* bmp;
        int rowBytes, x0, x1, y0, y1;
    } bars[] = {{BMP_VOLUMEBKG_SMALL, 8, 3, 28, 13, 15}, {BMP_VOLUMEBKG_BIG, 16, 4, 59, 20, 24}};
    for (const auto& b : bars) {
        for (int y = b.y0; y <= b.y1; ++y) {
            for (int x = b.x0; x <= b.x1; ++x) ASSERT_EQ(Px(b.bmp, b.rowBytes, x, y), 1) << x << "," << y;
            EXPECT_NE(Px(b.bmp, b.rowBytes, b.x0 - 1, y), 1);
            EXPECT_NE(Px(b.bmp, b.rowBytes, b.x1 + 1, y), 1);
        }
    }
}

TEST(OverlayBitmaps, DigitsAreDistinctOnTransparentSurroundings) {
    const unsigned char* digits[10] = {BMP_VOLUME_NUMBER_1, BMP_VOLUME_NUMBER_2, BMP_VOLUME_NUMBER_3,
                                       BMP_VOLUME_NUMBER_4, BMP_VOLUME_NUMBER_5, BMP_VOLUME_NUMBER_6,
                                       BMP_VOLUME_NUMBER_7, BMP_VOLUME_NUMBER_8, BMP_VOLUME_NUMBER_9,
                                       BMP_VOLUME_NUMBER_10};
    std::set<std::vector<int>> shapes;
    for (const unsigned char* d : digits) {
        std::vector<int> px;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 11; ++x) px.push_back(Px(d, 3, x, y));
        for (int y = 0; y < 13; ++y) {
            EXPECT_EQ(px[size_t(y) * 11], 2);
            EXPECT_EQ(px[size_t(y) * 11 + 10], 2);
        }
        EXPECT_GT(std::count(px.begin(), px.end(), 1), 15);
        shapes.insert(px);
    }
    EXPECT_EQ(shapes.size(), 10u);
}

TEST(OverlayBitmaps, PressedArrowsMoveInwardsAndDown) {
    const struct {
        const unsigned char *released, *pressed;
        int w, h, rowBytes, inwards;
    } arrows[] = {{BMP_TINYMENU_ARROWS_SMALL_1, BMP_TINYMENU_ARROWS_SMALL_3, 6, 20, 2, +1},
                  {BMP_TINYMENU_ARROWS_SMALL_2, BMP_TINYMENU_ARROWS_SMALL_4, 6, 20, 2, -1},
                  {BMP_TINYMENU_ARROWS_BIG_1, BMP_TINYMENU_ARROWS_BIG_3, 12, 40, 3, +1},
                  {BMP_TINYMENU_ARROWS_BIG_2, BMP_TINYMENU_ARROWS_BIG_4, 12, 40, 3, -1}};
    for (const auto& a : arrows) {
        int shown = 0, leftmost = a.w, rightmost = -1;
        for (int y = 0; y < a.h; ++y) {
            for (int x = 0; x < a.w; ++x) {
                if (Px(a.released, a.rowBytes, x, y) != 1) continue;
                ++shown;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
                int px = x + a.inwards, py = y + 1;
                ASSERT_TRUE(px >= 0 && px < a.w && py < a.h);
                EXPECT_EQ(Px(a.pressed, a.rowBytes, px, py), 1) << x << "," << y;
            }
        }
        int pressedShown = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) pressedShown += Px(a.pressed, a.rowBytes, x, y) == 1;
        EXPECT_EQ(pressedShown, shown);
        // The tip points away from the icon: a left arrow is narrow at its left side.
        auto columnCount = [&](int x) {
            int n = 0;
            for (int y = 0; y < a.h; ++y) n += Px(a.released, a.rowBytes, x, y) == 1;
            return n;
        };
        int tip = a.inwards > 0 ? leftmost : rightmost, base = a.inwards > 0 ? rightmost : leftmost;
        EXPECT_LT(columnCount(tip), columnCount(base));
    }
}

TEST(DebugFont, BlankZeroAndDistinctPrintableGlyphs) {
    auto glyph = [](int c) { return std::vector<unsigned char>(g_uc_MOX_DBG_CHARSET + 8 * c, g_uc_MOX_DBG_CHARSET + 8 * c + 8); };
    EXPECT_EQ(glyph(0), std::vector<unsigned char>(8, 0));
    EXPECT_EQ(glyph(' '), std::vector<unsigned char>(8, 0));
    std::set<std::vector<unsigned char>> seen;
    for (int c = 33; c <= 126; ++c) {
        EXPECT_NE(glyph(c), std::vector<unsigned char>(8, 0)) << char(c);
        seen.insert(glyph(c));
    }
    EXPECT_EQ(seen.size(), 94u);
}

TEST(Backgrounds, StudioRangeYuy2) {
    // Words of Y0 U Y1 V; values outside the studio range would show as wrapped colours.
    for (const unsigned char* bkg : {BMP_YUV_AMIGA, BMP_CURLIFRACT_BKG, BMP_YUV_POTATO}) {
        for (size_t i = 0; i < 360 * 288 * 2; i += 4) {
            ASSERT_TRUE(bkg[i] >= 16 && bkg[i] <= 235 && bkg[i + 2] >= 16 && bkg[i + 2] <= 235) << i;
            ASSERT_TRUE(bkg[i + 1] >= 16 && bkg[i + 1] <= 240 && bkg[i + 3] >= 16 && bkg[i + 3] <= 240) << i;
        }
    }
}

TEST(Backgrounds, CurlicuePathsStandOutAsLightThreads) {
    // The walkers draw these masks (centre, then the lighter neighbour mask) over white;
    // every path colour must be clearly lighter than the darker picture under it.
    const uint16_t masks[] = {0x70A4, 0xD1F3, 0x4B23, 0x7D42, 0x6993, 0x923B, 0x232B, 0x5E75, 0x78A7, 0xDA30};
    int darkestPath = 255;
    for (uint16_t m : masks) darkestPath = std::min(darkestPath, Luma565(m));
    int lightest = 0;
    for (size_t i = 0; i < 360 * 288 * 2; i += 2) lightest = std::max<int>(lightest, BMP_CURLIFRACT_BKG[i]);
    EXPECT_GE(darkestPath - lightest, 15);
}

TEST(RotozoomerTexture, TilesWithoutSeamAndAvoidsTheColourKey) {
    auto diff = [](uint16_t a, uint16_t b) {
        return std::abs((a >> 11) - (b >> 11)) + std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) / 2 + std::abs((a & 31) - (b & 31));
    };
    // The step across the wrap (last column to first, last row to first) must look like
    // any other step between neighbours.
    long inside = 0, seam = 0;
    for (int i = 0; i < 128; ++i) {
        for (int j = 0; j < 127; ++j) inside += diff(BMP_ROTOZ[i * 128 + j], BMP_ROTOZ[i * 128 + j + 1]) + diff(BMP_ROTOZ[j * 128 + i], BMP_ROTOZ[(j + 1) * 128 + i]);
        seam += diff(BMP_ROTOZ[i * 128 + 127], BMP_ROTOZ[i * 128]) + diff(BMP_ROTOZ[127 * 128 + i], BMP_ROTOZ[i]);
    }
    EXPECT_LE(double(seam) / 256.0, 2.0 * double(inside) / (2.0 * 128 * 127));
    EXPECT_EQ(std::count(BMP_ROTOZ, BMP_ROTOZ + 128 * 128, 0xF81F), 0);
}
}  // namespace
