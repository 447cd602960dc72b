// Composes the current frame (with and without the RGB layer) and checks the parts'
// pictures on it.
#include "parts_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "dp_plasma.h"
#include "mox_compositor.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "pictures.h"
#include "show_sheet.h"

namespace {
// Each pixel takes three bytes in blue, green, red order, so red comes from byte 2 to give
// 0xRRGGBB. There is no bounds check: x and y must lie inside the output.
uint32_t Pixel(const std::vector<uint8_t>& buf, int nOutW, int x, int y) {
    const uint8_t* p = &buf[3 * (size_t(y) * nOutW + x)];
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Output pixels of picture pixel (x, y): 1 x 1 on the LCD, 2 x 2 on TV.
template <typename F>
bool AllOutputPixels(const Composed& c, int x, int y, F f) {
    // Integer division, so the output size must be a whole multiple of the picture size in both
    // directions for the blocks to cover it exactly.
    const int sx = c.nOutW / c.nW, sy = c.nOutH / c.nH;
    for (int oy = y * sy; oy < (y + 1) * sy; ++oy)
        for (int ox = x * sx; ox < (x + 1) * sx; ++ox)
            if (!f(ox, oy)) return false;
    return true;
}

// What an RGB565 pixel of a layer keyed with magenta shows over a disabled video layer.
uint32_t OverBlack(uint16_t usPixel) {
    // The key is compared after widening: magenta 0xF81F becomes 0xF800F8 and counts as black
    // here.
    const uint32_t ulRgb = Widen565(usPixel);
    return ulRgb == 0xF800F8 ? 0 : ulRgb;
}
}  // namespace

uint32_t Composed::At(int x, int y) const { return Pixel(frame, nOutW, x, y); }
uint32_t Composed::BackgroundAt(int x, int y) const { return Pixel(background, nOutW, x, y); }

bool Composed::PictureIs(int x, int y, uint32_t ulRgb) const {
    return AllOutputPixels(*this, x, y, [&](int ox, int oy) { return At(ox, oy) == ulRgb; });
}

// Compares each output pixel with the frame composed without the RGB layer, so a drawn pixel that
// happens to match the colour behind it also counts as background.
bool Composed::PictureShowsBackground(int x, int y) const {
    return AllOutputPixels(*this, x, y,
                           [&](int ox, int oy) { return At(ox, oy) == BackgroundAt(ox, oy); });
}

// Each field moves to the top of its byte and the low bits stay zero, so white 0xFFFF gives
// 0xF8FCF8, not 0xFFFFFF.
uint32_t Widen565(uint16_t p) {
    return uint32_t(p >> 11) << 19 | uint32_t((p >> 5) & 63) << 10 | uint32_t(p & 31) << 3;
}

Composed ComposeNow() {
    Composed c;
    uint8_t* pVideo = nullptr;
    MOX_GetVideoBasePtr(&pVideo);
    MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, &c.nOutW, &c.nOutH);
    MOX_GetDisplaySize(&c.nW, &c.nH);
    // Both buffers need their full size before composing, which writes through raw pointers.
    c.frame.resize(size_t(c.nOutW) * c.nOutH * 3);
    c.background.resize(c.frame.size());
    EXPECT_EQ(MOX_ComposeFrame(g_displayState, pVideo, c.frame.data(), c.nOutW, c.nOutH), MOX_OK);
    // The background is the same frame composed again with region 4 off. The whole global record
    // is put back afterwards, so later frames still show the layer.
    const MOX_RGBRegion saved = g_RGBLayerRegion[4];
    g_RGBLayerRegion[4].bEnable = 0;
    MOX_ComposeFrame(g_displayState, pVideo, c.background.data(), c.nOutW, c.nOutH);
    g_RGBLayerRegion[4] = saved;
    return c;
}

void ExpectSplashLogo(const Composed& c, int nMode) {
    const PictureOnFailure witness(c.frame, c.nOutW, c.nOutH);
    // The logo may light only 39 rows: 108 to 146 in PAL, 92 to 130 otherwise.
    const int nTop = nMode == DEMO_MODE_PAL ? 108 : 92;
    int nLit = 0;
    for (int y = 0; y < c.nH; ++y) {
        for (int x = 0; x < c.nW; ++x) {
            const bool bLit = !c.PictureIs(x, y, 0);
            if (y < nTop || y >= nTop + 39) {
                ASSERT_FALSE(bLit) << x << "," << y;
            }
            nLit += bLit;
        }
    }
    // Without this minimum an entirely black frame would pass.
    EXPECT_GT(nLit, 2000);
}

void ExpectDotMorphPictureA(const Composed& c) {
    const PictureOnFailure witness(c.frame, c.nOutW, c.nOutH);
    std::vector<uint16_t> picture(size_t(c.nW) * c.nH, 0);
    // The index wraps after 10273 records, so the last eight dots repeat records 0 to 7.
    for (int i = 0; i < 10281; ++i) {
        const unsigned char* r = &g_ucPIXEL_GFX_A[4 * (i % 10273)];
        // Weight 255 for A: positions and colour fields shrink by 255 / 256 and 31 / 32.
        const int x = ((r[0] * 255) >> 8) + 40, y = ((r[1] * 255) >> 8) + 50;
        const int c565 = r[2] << 8 | r[3];
        // Full red 31 becomes 961 >> 5 = 30, and full green 63 becomes 1953 >> 5 = 61.
        const int red = ((c565 >> 11) * 31) >> 5, green = (((c565 >> 5) & 63) * 31) >> 5;
        const int blue = ((c565 & 31) * 31) >> 5;
        picture[size_t(y) * c.nW + x] = uint16_t(red << 11 | green << 5 | blue);
    }
    for (int y = 0; y < c.nH; ++y)
        for (int x = 0; x < c.nW; ++x)
            ASSERT_TRUE(c.PictureIs(x, y, OverBlack(picture[size_t(y) * c.nW + x])))
                << x << "," << y;
}

void ExpectPlasmaWindow(const Composed& c) {
    const PictureOnFailure witness(c.frame, c.nOutW, c.nOutH);
    std::set<uint32_t> palette;
    for (uint16_t p : g_usPlasmaColor) palette.insert(Widen565(p));
    const int yFirst = c.nH <= 240 ? 44 : 68;
    for (int y = 0; y < c.nH; ++y) {
        for (int x = 0; x < c.nW; ++x) {
            if (y < yFirst || y >= yFirst + 142 || x < 20 || x >= c.nW - 20) {
                ASSERT_TRUE(c.PictureShowsBackground(x, y)) << x << "," << y;
                continue;
            }
            // One palette colour per 2 x 2 block.
            const uint32_t ulBlock = c.At((x & ~1) * c.nOutW / c.nW,
                                          (yFirst + ((y - yFirst) & ~1)) * c.nOutH / c.nH);
            // The block's top left pixel is the reference: with the window starting at row 44,
            // pixel (21, 47) is compared with (20, 46). The colour must be in the palette and fill
            // the whole block.
            ASSERT_TRUE(palette.count(ulBlock)) << x << "," << y;
            ASSERT_TRUE(c.PictureIs(x, y, ulBlock)) << x << "," << y;
        }
    }
}

void ExpectCurlicueCrosses(const Composed& c) {
    const PictureOnFailure witness(c.frame, c.nOutW, c.nOutH);
    const struct {
        int x, y;  // percent of the picture size
        uint16_t usCentre, usNeighbour;
    } walkers[] = {{50, 70, 0x70A4, 0xD1F3}, {60, 60, 0x4B23, 0x7D42}, {30, 50, 0x6993, 0x923B},
                   {73, 37, 0x232B, 0x5E75}, {47, 41, 0x78A7, 0xDA30}};
    std::map<std::pair<int, int>, uint16_t> cross;
    // On a 320 x 240 picture the first walker, at 50 and 70 percent, has its centre at (160, 168).
    for (const auto& w : walkers) {
        const int x = w.x * c.nW / 100, y = w.y * c.nH / 100;
        cross[{x, y}] = w.usCentre;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, -1}, {0, 1}})
            cross[{x + dx, y + dy}] = w.usNeighbour;
    }
    // Five crosses of five pixels. Overlapping ones would overwrite each other's map entries and
    // leave fewer than 25.
    ASSERT_EQ(cross.size(), 25u);
    for (int y = 0; y < c.nH; ++y) {
        for (int x = 0; x < c.nW; ++x) {
            const auto it = cross.find({x, y});
            if (it == cross.end()) {
                ASSERT_TRUE(c.PictureShowsBackground(x, y)) << x << "," << y;
            } else {
                ASSERT_TRUE(c.PictureIs(x, y, Widen565(it->second))) << x << "," << y;
            }
        }
    }
}

void ExpectRotozoomerStart(const Composed& c) {
    const PictureOnFailure witness(c.frame, c.nOutW, c.nOutH);
    for (int n = 0; n < c.nH; ++n) {
        for (int x = 0; x < c.nW; ++x) {
            // Fixed point with 9 fraction bits: a step of 416 / 512 is 0.8125 texel. Pixel (0, 0)
            // reads row 16, column 40; at x = 109 the column reaches 128 and the mask wraps it to
            // 0.
            const int row = ((8192 + 416 * n) >> 9) & 127, col = ((20480 + 416 * x) >> 9) & 127;
            ASSERT_TRUE(c.PictureIs(x, n, OverBlack(BMP_ROTOZ[row * 128 + col]))) << x << "," << n;
        }
    }
}

// Counts a picture pixel once, even if several of its output pixels differ.
int PixelsOverBackground(const Composed& c) {
    int n = 0;
    for (int y = 0; y < c.nH; ++y)
        for (int x = 0; x < c.nW; ++x) n += !c.PictureShowsBackground(x, y);
    return n;
}
