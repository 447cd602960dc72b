// A night stage behind the curlicue: deep indigo that stays darker than every colour the
// walkers draw, so their thin paths read as bright threads. A soft light pool and a
// faint violet ring frame the middle, where the five walkers start in every display mode;
// the corners fall off into near black.
#include <cmath>

#include "backgrounds.h"

namespace {
// Middle and half-axes of the ring, in picture pixels; the walkers start between
// x 96..262 and y 103..201 of the picture in the LCD and both TV modes.
constexpr float kCx = 179.0f, kCy = 152.0f, kRx = 128.0f, kRy = 92.0f;

Rgb Shade(float x, float y) {
    Rgb c = Mix(Hex(0x04051A), Hex(0x090416), y / 288.0f);
    // Elliptic distance from the middle: 1 on the ring.
    const float dx = (x - kCx) / kRx, dy = (y - kCy) / kRy;
    const float d = std::sqrt(dx * dx + dy * dy);
    c = Add(c, Scale(Hex(0x04051A), std::exp(-d * d * 1.6f)));
    // The ring: a sharp line with a soft glow on both sides, brighter at the top left
    // as if lit from there.
    const float px = d * std::min(kRx, kRy);  // roughly pixels from the middle
    const float line = std::exp(-std::pow((px - std::min(kRx, kRy)) / 1.3f, 2.0f));
    const float glow = std::exp(-std::fabs(px - std::min(kRx, kRy)) / 9.0f);
    const float lit = 0.75f + 0.25f * Clamp01(0.5f - 0.5f * (dx + dy) * 0.7f);
    c = Add(c, Scale(Hex(0x14068C), lit * (0.55f * line + 0.2f * glow)));
    // Faint nebula wisps outside the ring, and the corners darkened.
    const float n = Fbm(x / 70.0f, y / 50.0f, 4, 77);
    c = Add(c, Scale(Hex(0x0E0824), Smooth(0.55f, 0.8f, n) * Smooth(1.0f, 1.4f, d)));
    const float vx = (x - 180.0f) / 180.0f, vy = (y - 144.0f) / 144.0f;
    return Scale(c, 1.0f - 0.45f * Clamp01(vx * vx + vy * vy));
}
}  // namespace

Image RenderNightStage(int w, int h) { return RenderSupersampled(w, h, 2, Shade); }
