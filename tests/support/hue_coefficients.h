// Hue and saturation coefficients of one chroma quadrant for given settings, written out
// as numbers: both backends' tests check their setter against this one table, so neither
// can pass by deriving its expectation from what the setter stored.
#ifndef HUE_COEFFICIENTS_H
#define HUE_COEFFICIENTS_H

#include <cstdint>

struct HueCoefficients {
    uint8_t ucSaturation, ucHue;
    int8_t scCbA, scCbB, scCrA, scCrB;
};

// (sat x c) >> 8, (sat x s) >> 8, (-sat x s) >> 8, (sat x c) >> 8 with s and c the hue
// sine table's entries for the hue and a quarter turn on, shifts rounding down.
constexpr HueCoefficients kHueCoefficients[] = {
    {128, 0, 63, 0, 0, 63},       // the start-up setting
    {255, 64, 0, 126, -127, 0},   // a quarter turn
    {200, 150, -85, -51, 50, -85},
};

#endif  // HUE_COEFFICIENTS_H
