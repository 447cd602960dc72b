// Checkered balls in the spirit of the classic home-computer bouncing ball: a lavender
// wall with a purple grid, a floor grid in perspective, red and white balls with diffuse,
// specular and rim light, and their soft shadows. The plasma covers the middle of the
// picture, so a bevelled frame stands around its window and the scene lies behind it: a
// small ball above the frame, a second one on the floor below.
#include <algorithm>
#include <cmath>

#include "backgrounds.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kHorizon = 150.0f;

struct Ball {
    float x, y, r;  // screen centre and radius
    float spin;     // turn of the checker pattern
};
const Ball kBalls[] = {{292.0f, 38.0f, 13.0f, 0.35f}, {72.0f, 244.0f, 17.0f, 1.1f}};

// Anti-aliased grid line weight for a coordinate u with the given pixel size du.
float GridLine(float u, float du, float width) {
    float f = std::fabs(u - std::round(u)) / std::max(du, 1e-4f);
    return 1.0f - Smooth(width * 0.5f, width * 0.5f + 1.0f, f);
}

Rgb Wall(float x, float y) {
    float v = y / kHorizon;
    Rgb base = Mix(Hex(0x9C94B8), Hex(0xD6D0E2), v);
    // A soft pool of light behind the big ball.
    float glow = std::exp(-((x - 280) * (x - 280) + (y - 30) * (y - 30)) / (2 * 90.0f * 90.0f));
    base = Add(base, Scale(Hex(0x302838), glow));
    const float cell = 26.0f;
    float line = std::max(GridLine(x / cell, 1.0f / cell, 1.6f), GridLine((y - 8) / cell, 1.0f / cell, 1.6f));
    return Mix(base, Hex(0x7A2E9A), 0.85f * line);
}

Rgb Floor(float x, float y) {
    float dy = y - kHorizon + 6.0f;
    float z = 900.0f / dy;                  // depth of the floor row
    float dz = 900.0f / (dy * dy);          // depth change over one pixel row
    float u = (x - 180.0f) * z / 900.0f * 34.0f / 26.0f;
    float du = z / 900.0f * 34.0f / 26.0f;  // across one pixel column
    float fade = Smooth(0.0f, 60.0f, y - kHorizon);
    float line = std::max(GridLine(u, du, 1.4f), GridLine(z / 26.0f, dz / 26.0f, 1.4f));
    Rgb base = Mix(Hex(0x8A84A6), Hex(0x5C5478), Smooth(kHorizon, 288.0f, y));
    return Mix(base, Hex(0x6A2488), 0.85f * line * (0.35f + 0.65f * fade));
}

// Darkening by a soft disc: 0 outside, up to strength inside.
float SoftDisc(float x, float y, float cx, float cy, float rx, float ry, float blur, float strength) {
    float d = std::sqrt((x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry));
    return strength * (1.0f - Smooth(1.0f - blur, 1.0f + blur, d));
}

// The ball's colour at a screen point inside it, or nothing (coverage 0).
Rgb ShadeBall(const Ball& b, float x, float y, float* coverage) {
    float nx = (x - b.x) / b.r, ny = -(y - b.y) / b.r;
    float rr = nx * nx + ny * ny;
    *coverage = Clamp01((1.0f - std::sqrt(rr)) * b.r + 0.5f);
    if (rr >= 1.0f) return {0, 0, 0};
    float nz = std::sqrt(1.0f - rr);
    // Tilt the ball's axis and turn it, then read the checker from latitude and longitude.
    const float tilt = 0.33f;
    float tx = nx * std::cos(tilt) + ny * std::sin(tilt), ty = -nx * std::sin(tilt) + ny * std::cos(tilt);
    float lat = std::asin(std::clamp(ty, -1.0f, 1.0f));
    float lon = std::atan2(tx, nz) + b.spin;
    int cell = int(std::floor(lat / (kPi / 8.0f))) + int(std::floor(lon / (kPi / 8.0f)));
    Rgb base = (cell & 1) ? Hex(0xF2F0F4) : Hex(0xD8142A);
    const float lx = -0.45f, ly = 0.62f, lz = 0.64f;
    float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    float hz = lz + 1.0f, hl = std::sqrt(lx * lx + ly * ly + hz * hz);
    float glint = std::pow(std::max(0.0f, (nx * lx + ny * ly + nz * hz) / hl), 48.0f);
    float rim = std::pow(1.0f - nz, 3.0f);
    Rgb c = Scale(base, 0.18f + 0.9f * diffuse);
    c = Add(c, Scale(Hex(0x8070C0), 0.35f * rim));
    return Add(c, Scale(Rgb{1, 1, 1}, 0.75f * glint));
}

// The frame around the plasma window. The window covers picture columns 44..323 on the
// LCD and 20..339 on TV, lines 68..210: the frame's inner lips sit just outside each, and
// the TV lips lie outside the columns the LCD shows (24..343), so each display sees one
// clean frame. Inside the TV lips, the band between the two windows is the frame's floor.
struct Box {
    float x0, y0, x1, y1;
};
constexpr Box kLcdWindow = {44.0f, 68.0f, 324.0f, 211.0f};
constexpr Box kTvLip = {16.0f, 68.0f, 344.0f, 211.0f};
constexpr Box kOuter = {4.0f, 53.0f, 356.0f, 226.0f};

// Signed distance to a box with rounded corners: negative inside.
float BoxDistance(float x, float y, const Box& b, float radius) {
    const float cx = 0.5f * (b.x0 + b.x1), cy = 0.5f * (b.y0 + b.y1);
    const float qx = std::fabs(x - cx) - (0.5f * (b.x1 - b.x0) - radius);
    const float qy = std::fabs(y - cy) - (0.5f * (b.y1 - b.y0) - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Light from the top left: +1 on edges facing it, -1 on edges facing away.
float Facing(float x, float y, const Box& b, float radius) {
    const float e = 0.5f;
    const float gx = BoxDistance(x + e, y, b, radius) - BoxDistance(x - e, y, b, radius);
    const float gy = BoxDistance(x, y + e, b, radius) - BoxDistance(x, y - e, b, radius);
    return std::clamp(-(gx + gy) * 0.7071f, -1.0f, 1.0f);
}

// A lip of about 3 pixels just outside a window: lit on the side facing the light.
Rgb Lip(Rgb c, float d, float facing) {
    if (d < 0.0f || d > 3.5f) return c;
    const float k = 1.0f - Smooth(2.5f, 3.5f, d);
    const Rgb edge = facing < 0 ? Hex(0xCFC2F0) : Hex(0x140E22);
    return Mix(c, edge, k * (0.35f + 0.6f * std::fabs(facing)));
}

Rgb Frame(float x, float y, Rgb scene) {
    const float dOuter = BoxDistance(x, y, kOuter, 7.0f);
    const float dLcd = BoxDistance(x, y, kLcdWindow, 0.0f);
    // Soft shadow of the frame on the scene, down and to the right.
    if (dOuter > 0.0f) {
        const float dShadow = BoxDistance(x - 3.0f, y - 4.0f, kOuter, 7.0f);
        return Scale(scene, 1.0f - 0.45f * (1.0f - Smooth(-1.0f, 6.0f, dShadow)));
    }
    if (dLcd < 0.0f) return Hex(0x120E1C);  // behind the plasma
    // Brushed dark violet metal, lighter towards the top.
    const float brush = 0.96f + 0.04f * ValueNoise(x / 40.0f, y * 1.7f, 9);
    Rgb c = Scale(Mix(Hex(0x5E5288), Hex(0x2E2648), Smooth(kOuter.y0, kOuter.y1, y)), brush);
    // Inside the TV lips (the band between the two windows) the frame steps down.
    const float dTv = BoxDistance(x, y, kTvLip, 0.0f);
    if (dTv < 0.0f) c = Scale(c, 0.72f);
    // Outer bevel: a rounded edge catching the light.
    const float bevel = 1.0f - Smooth(0.0f, 4.0f, -dOuter);
    c = Mix(c, Facing(x, y, kOuter, 7.0f) > 0 ? Hex(0xE6DCFF) : Hex(0x100A1C),
            bevel * 0.7f * std::fabs(Facing(x, y, kOuter, 7.0f)));
    // The windows' lips are lit on their lower right sides: the window is recessed.
    c = Lip(c, dLcd, Facing(x, y, kLcdWindow, 0.0f));
    return Lip(c, dTv, Facing(x, y, kTvLip, 0.0f));
}

Rgb Shade(float x, float y) {
    Rgb c = y < kHorizon ? Wall(x, y) : Floor(x, y);
    // A bright skirting line where the wall meets the floor.
    c = Add(c, Scale(Hex(0x403850), std::exp(-std::fabs(y - kHorizon) / 1.5f)));
    float shadow = 0;
    if (y < kHorizon) {
        shadow += SoftDisc(x, y, kBalls[0].x + 7, kBalls[0].y + 4, kBalls[0].r, kBalls[0].r, 0.2f, 0.45f);
    } else {
        shadow += SoftDisc(x, y, kBalls[1].x + 12, kBalls[1].y + kBalls[1].r - 2, kBalls[1].r * 1.2f, 7.0f, 0.5f, 0.55f);
    }
    c = Scale(c, 1.0f - shadow);
    for (const Ball& b : kBalls) {
        float cover;
        Rgb ball = ShadeBall(b, x, y, &cover);
        if (cover > 0) c = Mix(c, ball, cover);
    }
    // Vignette towards the corners.
    float vx = (x - 180.0f) / 180.0f, vy = (y - 144.0f) / 144.0f;
    c = Scale(c, 1.0f - 0.22f * (vx * vx + vy * vy));
    return Frame(x, y, c);
}
}  // namespace

Image RenderAmiga(int w, int h) { return RenderSupersampled(w, h, 3, Shade); }
