// What the display shows while a demo part runs: the composed frame of the current layer
// records, the same frame without the RGB layer (the background alone), and checks of
// what each part's pictures must look like there, in any of the show's display modes.
#ifndef PARTS_SCREEN_H
#define PARTS_SCREEN_H

#include <cstdint>
#include <vector>

#include "picture_failure.h"

struct Composed {
    int nOutW = 0, nOutH = 0;      // output pixels
    int nW = 0, nH = 0;            // the part's picture (logical RGB size)
    std::vector<uint8_t> frame;    // blue, green, red per output pixel
    std::vector<uint8_t> background;

    // Output pixel (x, y) as 0xRRGGBB, of the frame or of the background.
    uint32_t At(int x, int y) const;
    uint32_t BackgroundAt(int x, int y) const;
    // Every output pixel of picture pixel (x, y) shows colour ulRgb / the background.
    bool PictureIs(int x, int y, uint32_t ulRgb) const;
    bool PictureShowsBackground(int x, int y) const;
};

// Composes the current layer records of video memory (display mode of the library).
Composed ComposeNow();
// An RGB565 pixel as the RGB layer shows it, 0xRRGGBB.
uint32_t Widen565(uint16_t usPixel);

// Checks, one per part, of the picture shown: each reports through gtest.
// Splash with the strip white: the logo's lines only, everything else black.
void ExpectSplashLogo(const Composed& c, int nMode);
// Dot morph drawn at 5000 ms: picture A alone, every dot at its place and colour.
void ExpectDotMorphPictureA(const Composed& c);
// Plasma: palette colours in its window, the background everywhere else.
void ExpectPlasmaWindow(const Composed& c);
// Curlicue drawn at 0 ms: five crosses on the background.
void ExpectCurlicueCrosses(const Composed& c);
// Rotozoomer drawn at 0 ms: the unturned texture at 0.8125 texel per pixel.
void ExpectRotozoomerStart(const Composed& c);
// Number of picture pixels that do not show the background.
int PixelsOverBackground(const Composed& c);

#endif  // PARTS_SCREEN_H
