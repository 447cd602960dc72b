// Temporary placeholder pictures for the overlay (see the header): scattered pixels of all
// four values, different for every picture, with the geometry the overlay relies on (the
// full inner bar of the volume captions, transparent surroundings of the digits).
#include "overlay_bitmaps_pending.h"

namespace {
// Packs 2-bit pixels into arrays at compile time and exports references to their bytes. Make asks
// a pixel function for the value at each coordinate; Scatter, Caption and Digit supply the values,
// and the macros at the end bind the results to the header's names. The array length is part of
// each reference's type, so a size that differs from the header's does not compile.
template <uint32_t W, uint32_t H>
struct Bitmap {
    // A row of 11 pixels is 22 bits and takes 3 bytes, so 13 rows make 39.
    static constexpr uint32_t kRowBytes = (2 * W + 7) / 8;
    uint8_t a[kRowBytes * H];
};

template <uint32_t W, uint32_t H, typename Pixel>
constexpr Bitmap<W, H> Make(Pixel pixel) {
    // Must start zeroed, as the loop only ORs pixels in.
    Bitmap<W, H> b{};
    for (uint32_t y = 0; y < H; ++y)
        for (uint32_t x = 0; x < W; ++x) {
            // Pixels start at even bits, so none straddles two bytes: with W = 11, pixel (5, 1)
            // gives n = 24 + 10 = 34, byte 4, shift 2.
            const uint32_t n = y * Bitmap<W, H>::kRowBytes * 8 + 2 * x;
            b.a[n / 8] = uint8_t(b.a[n / 8] | (pixel(x, y) << (n % 8)));
        }
    return b;
}

// Pixel value 0..3 of placeholder picture nId.
constexpr int Scatter(uint32_t nId, uint32_t x, uint32_t y) {
    uint32_t h = (nId * 0x9E3779B9u) ^ (x * 0x85EBCA6Bu) ^ (y * 0xC2B2AE35u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return int(h & 3);
}

// Volume caption with its inner bar (value 1) at [x0, x1] x [y0, y1].
template <uint32_t W, uint32_t H>
constexpr Bitmap<W, H> Caption(uint32_t nId, uint32_t x0, uint32_t x1, uint32_t y0,
                               uint32_t y1) {
    return Make<W, H>([=](uint32_t x, uint32_t y) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 ? 1 : Scatter(nId, x, y);
    });
}

// Digit glyph: a scatter of background and foreground inside a transparent margin.
template <uint32_t D>
constexpr Bitmap<11, 13> Digit() {
    // The two-pixel margin has value 2, the same as the 0xAA fill under the captions.
    return Make<11, 13>([](uint32_t x, uint32_t y) {
        return x >= 2 && x <= 8 && y >= 2 && y <= 10 ? Scatter(100 + D, x, y) & 1 : 2;
    });
}

// Bounds are inclusive: 3 to 28 is 26 pixels, 13 to 15 is 3 rows. They must match the bar fields
// of kLcd and kTv, because BuildPictures shortens the bar by clearing pixels in that rectangle.
constexpr auto kVolSmall = Caption<32, 19>(1, 3, 28, 13, 15);
constexpr auto kVolBig = Caption<64, 30>(2, 4, 59, 20, 24);
}  // namespace

// Variadic, because the commas in Make<w, h> would otherwise split the argument.
#define PENDING_BITMAP(name, ...)           \
    namespace {                             \
    constexpr auto k_##name = __VA_ARGS__;  \
    }                                       \
    const uint8_t(&name)[sizeof k_##name.a] = k_##name.a;

#define PENDING_SCATTER(name, w, h, id) \
    PENDING_BITMAP(name, Make<w, h>([](uint32_t x, uint32_t y) { return Scatter(id, x, y); }))

const uint8_t (&BMP_VOLUMEBKG_SMALL)[152] = kVolSmall.a;
const uint8_t (&BMP_VOLUMEBKG_BIG)[480] = kVolBig.a;
PENDING_SCATTER(BMP_VOLUMEBKG_MUTED_SMALL, 32, 19, 3)
PENDING_SCATTER(BMP_VOLUMEBKG_MUTED_BIG, 64, 30, 4)
PENDING_BITMAP(BMP_VOLUME_NUMBER_1, Digit<0>())
PENDING_BITMAP(BMP_VOLUME_NUMBER_2, Digit<1>())
PENDING_BITMAP(BMP_VOLUME_NUMBER_3, Digit<2>())
PENDING_BITMAP(BMP_VOLUME_NUMBER_4, Digit<3>())
PENDING_BITMAP(BMP_VOLUME_NUMBER_5, Digit<4>())
PENDING_BITMAP(BMP_VOLUME_NUMBER_6, Digit<5>())
PENDING_BITMAP(BMP_VOLUME_NUMBER_7, Digit<6>())
PENDING_BITMAP(BMP_VOLUME_NUMBER_8, Digit<7>())
PENDING_BITMAP(BMP_VOLUME_NUMBER_9, Digit<8>())
PENDING_BITMAP(BMP_VOLUME_NUMBER_10, Digit<9>())

PENDING_SCATTER(BMP_TINYMENU_ICON_SMALL_1, 20, 20, 11)
PENDING_SCATTER(BMP_TINYMENU_ICON_SMALL_2, 20, 20, 12)
PENDING_SCATTER(BMP_TINYMENU_ICON_SMALL_3, 20, 20, 13)
PENDING_SCATTER(BMP_TINYMENU_LABEL_SMALL_1, 32, 12, 14)
PENDING_SCATTER(BMP_TINYMENU_LABEL_SMALL_2, 32, 12, 15)
PENDING_SCATTER(BMP_TINYMENU_LABEL_SMALL_3, 32, 12, 16)
PENDING_SCATTER(BMP_TINYMENU_ARROWS_SMALL_1, 6, 20, 17)
PENDING_SCATTER(BMP_TINYMENU_ARROWS_SMALL_2, 6, 20, 18)
PENDING_SCATTER(BMP_TINYMENU_ARROWS_SMALL_3, 6, 20, 19)
PENDING_SCATTER(BMP_TINYMENU_ARROWS_SMALL_4, 6, 20, 20)
PENDING_SCATTER(BMP_TINYMENU_ICON_BIG_1, 40, 40, 21)
PENDING_SCATTER(BMP_TINYMENU_ICON_BIG_2, 40, 40, 22)
PENDING_SCATTER(BMP_TINYMENU_ICON_BIG_3, 40, 40, 23)
PENDING_SCATTER(BMP_TINYMENU_LABEL_BIG_1, 64, 24, 24)
PENDING_SCATTER(BMP_TINYMENU_LABEL_BIG_2, 64, 24, 25)
PENDING_SCATTER(BMP_TINYMENU_LABEL_BIG_3, 64, 24, 26)
PENDING_SCATTER(BMP_TINYMENU_ARROWS_BIG_1, 12, 40, 27)
PENDING_SCATTER(BMP_TINYMENU_ARROWS_BIG_2, 12, 40, 28)
PENDING_SCATTER(BMP_TINYMENU_ARROWS_BIG_3, 12, 40, 29)
PENDING_SCATTER(BMP_TINYMENU_ARROWS_BIG_4, 12, 40, 30)
