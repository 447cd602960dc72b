// A pale dawn sky: a gradient from soft blue to peach, a hazy sun low on the right and
// soft clouds lit from below, on a fine paper grain. It stays light everywhere so that the
// dark curling paths drawn over it keep their contrast.
#include <cmath>

#include "backgrounds.h"

namespace {
Rgb Shade(float x, float y) {
    float v = y / 288.0f;
    Rgb sky = Gradient({{0.0f, Hex(0xC6D8F0)}, {0.45f, Hex(0xEADCF0)}, {0.75f, Hex(0xFAE2DA)}, {1.0f, Hex(0xFDEBD0)}}, v);
    // Hazy sun.
    float ds = std::hypot(x - 262.0f, y - 196.0f);
    sky = Mix(sky, Hex(0xFFFBEE), 0.85f * std::exp(-ds / 46.0f));
    // Clouds: stretched fractal noise, thresholded softly, brighter on their sunny side.
    float n = Fbm(x / 110.0f, y / 38.0f, 5, 31);
    float cloud = Smooth(0.48f, 0.72f, n);
    float lit = Fbm(x / 110.0f + 0.03f, (y + 6.0f) / 38.0f, 5, 31);
    Rgb cloudColour = Mix(Hex(0xFFFFFF), Hex(0xDCCCE4), Smooth(-0.05f, 0.08f, lit - n));
    Rgb c = Mix(sky, cloudColour, 0.8f * cloud);
    float grain = 0.99f + 0.02f * Hash01(uint32_t(x * 2), uint32_t(y * 2), 26);
    return Scale(c, grain);
}
}  // namespace

Image RenderDawnSky(int w, int h) { return RenderSupersampled(w, h, 2, Shade); }
