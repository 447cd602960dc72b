// gen_dots: the three dot pictures of the dot-morph part. A is the group's name with a
// rippling reflection, B the demo's name in fire letters with a glowing halo, C a sunset
// over mountains and a neon grid. Each picture is a density map (how likely a pixel is to
// carry a dot) and a colour map; exactly the required number of dots is taken by ranking
// density against an ordered-dither threshold, and the records are sorted by column so
// that the morph moves dots along short, orderly paths.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "artkit.h"

namespace {
constexpr int kW = 247, kH = 100;

struct Picture {
    Mask density = MakeMask(kW, kH, 0);
    Image colour = MakeImage(kW, kH, {0, 0, 0});
};

struct Fonts {
    std::string bold, condensed;
};

// Puts a fitted text mask into the picture's frame at (x0, y0).
Mask PlaceText(const std::string& font, const char* text, int x0, int y0, int w, int h) {
    Mask t = RenderTextFitted(font, text, w, h);
    Mask out = MakeMask(kW, kH, 0);
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) At(out, x + x0, y + y0) = At(t, x, y);
    return out;
}

// Picture A: "KESTRIVON" in chrome rainbow letters over a water reflection.
Picture DrawA(const Fonts& f) {
    Picture p;
    const int top = 3, height = 60, base = top + height;
    Mask text = PlaceText(f.condensed, "KESTRIVON", 3, top, 241, height);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            float hue = 0.50f + 0.55f * float(x) / kW;
            if (y < base + 2) {
                float v = float(y - top) / height;
                float shine = v < 0.5f ? 0.45f * (1.0f - v * 2.0f) : 0.0f;
                At(p.colour, x, y) = Mix(Hsv(hue, 0.85f, 1.0f), Rgb{1, 1, 1}, shine);
                At(p.density, x, y) = At(text, x, y);
                continue;
            }
            // Reflection: the letters mirrored at the baseline, squashed, rippling and fading.
            float depth = float(y - base) / float(kH - base);
            float ripple = 2.2f * std::sin(float(y) * 1.3f) * depth;
            float sy = float(base) - float(y - base) * 1.55f;
            float cover = sy > top ? Sample(text, float(x) + ripple, sy) : 0.0f;
            At(p.density, x, y) = cover * (0.62f - 0.5f * depth);
            At(p.colour, x, y) = Hsv(hue + 0.05f, 0.9f, 0.95f - 0.35f * depth);
        }
    }
    return p;
}

// Picture B: "VORLANE" in fire colours, a soft halo around the letters and a copper bar.
Picture DrawB(const Fonts& f) {
    Picture p;
    const int top = 4, height = 68;
    Mask text = PlaceText(f.bold, "VORLANE", 4, top, 239, height);
    Mask sdf = SignedDistance(text);
    const std::vector<Stop> fire = {{0.0f, Hex(0xFFF8A0)}, {0.35f, Hex(0xFFC020)},
                                    {0.7f, Hex(0xFF5010)}, {1.0f, Hex(0xE01040)}};
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            float cover = At(text, x, y), d = -At(sdf, x, y);
            float halo = d > 0 ? 0.55f * std::exp(-d / 2.2f) : 0.0f;
            At(p.density, x, y) = std::max(cover, halo);
            Rgb letter = Gradient(fire, float(y - top) / height);
            At(p.colour, x, y) = cover > 0.5f ? letter : Hex(0xFF3060);
            // Copper bar under the name: bright in the middle, fading to the edges.
            if (y >= 80 && y <= 92) {
                float v = std::fabs(float(y) - 86.0f) / 6.0f;
                float edge = Smooth(0.0f, 30.0f, float(std::min(x, kW - 1 - x)));
                At(p.density, x, y) = (1.0f - 0.55f * v) * edge;
                At(p.colour, x, y) = Mix(Hex(0xFFE0C0), Hex(0xD05020), v);
            }
        }
    }
    return p;
}

// Picture C: a striped sun setting behind mountains over a neon grid, under a starry sky.
Picture DrawC() {
    Picture p;
    const float horizon = 68.0f, cx = 123.0f, cy = 46.0f, radius = 36.0f;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            float fx = float(x), fy = float(y), dens = 0;
            Rgb col{0, 0, 0};
            // Sky: a thin dither of violet getting denser towards the horizon, with stars.
            float sky = fy / horizon;
            dens = 0.10f + 0.32f * sky * sky;
            col = Mix(Hex(0x6040FF), Hex(0xFF40A0), sky);
            if (Hash01(uint32_t(x), uint32_t(y), 7) > 0.985f) {
                dens = 1.0f;
                col = Hex(0xFFFFE0);
            }
            // Sun with horizontal cuts widening towards its lower edge.
            float ds = std::hypot(fx - cx, fy - cy);
            if (ds < radius && fy < horizon) {
                float v = (fy - (cy - radius)) / (2 * radius);
                bool cut = v > 0.5f && std::fmod(fy - cy, 5.0f) < (v - 0.5f) * 7.0f;
                if (!cut) {
                    dens = 1.0f;
                    col = Gradient({{0.0f, Hex(0xFFFF60)}, {0.5f, Hex(0xFF9020)}, {1.0f, Hex(0xFF2080)}}, v);
                }
            }
            // Mountains: noisy ridges rising towards the sides, lit along their crests.
            float side = std::fabs(fx - cx) / cx;
            float ridge = horizon - (5.0f + 30.0f * side * side) * (0.55f + 0.7f * Fbm(fx / 22.0f, 0.5f, 4, 11));
            if (fy >= ridge && fy < horizon) {
                float below = fy - ridge;
                dens = below < 1.5f ? 1.0f : 0.42f;
                col = below < 1.5f ? Hex(0x60FFFF) : Mix(Hex(0x4070FF), Hex(0x9020D0), below / 25.0f);
            }
            // Neon floor: lines converging to the vanishing point and rows closing up
            // towards the horizon (one pixel row per crossing, haze where they crowd).
            if (fy >= horizon) {
                auto depth = [&](float row) { return 48.0f / (row - horizon + 2.0f); };
                float z = depth(fy);
                bool row = fy == horizon || (z < 9.0f && std::floor(z) != std::floor(depth(fy + 1.0f)));
                float u = (fx - cx) * z / 48.0f;
                bool column = std::fabs(u - std::round(u)) < z / 48.0f * 0.55f;
                bool line = row || column;
                dens = line ? 1.0f : 0.14f;
                col = line ? Mix(Hex(0xFF40FF), Hex(0x40E0FF), (fy - horizon) / (kH - horizon)) : Hex(0x8030C0);
            }
            At(p.density, x, y) = dens;
            At(p.colour, x, y) = col;
        }
    }
    return p;
}

struct Dot {
    int x, y;
    uint16_t colour;
};

// Dot colours stay bright enough to read on black and never hit the magenta colour key.
uint16_t DotColour(Rgb c) {
    float peak = std::max({c.r, c.g, c.b});
    if (peak < 0.45f) c = Scale(c, 0.45f / std::max(peak, 0.01f));
    return AvoidMagentaKey(ToRgb565(c));
}

// Exactly n dots: every solid pixel, then the pixels whose density most exceeds an
// ordered-dither threshold.
bool SelectDots(const Picture& p, int n, std::vector<Dot>* dots) {
    std::vector<std::pair<float, int>> ranked;
    for (int i = 0; i < kW * kH; ++i) {
        float d = p.density.v[size_t(i)];
        // Solid pixels come first; the dithered areas share what is left.
        if (d > 0.02f) ranked.push_back({d >= 0.99f ? 2.0f : d - Bayer8(i % kW, i / kW), i});
    }
    if (int(ranked.size()) < n) {
        std::fprintf(stderr, "gen_dots: only %zu candidate pixels for %d dots\n", ranked.size(), n);
        return false;
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    ranked.resize(size_t(n));
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        int ax = a.second % kW, bx = b.second % kW;
        return ax != bx ? ax < bx : a.second < b.second;
    });
    for (const auto& r : ranked) {
        int x = r.second % kW, y = r.second / kW;
        dots->push_back({x, y, DotColour(At(p.colour, x, y))});
    }
    return true;
}

std::vector<uint8_t> Records(const std::vector<Dot>& dots) {
    std::vector<uint8_t> out;
    for (const Dot& d : dots) {
        out.insert(out.end(), {uint8_t(d.x), uint8_t(d.y), uint8_t(d.colour >> 8), uint8_t(d.colour & 0xFF)});
    }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (!ParseArgs(argc, argv, 2, "<bold font> <condensed bold font>")) return 2;
    Fonts fonts{argv[3], argv[4]};
    const struct {
        const char* name;
        int count;
        Picture picture;
    } pictures[] = {{"g_ucPIXEL_GFX_A", 10273, DrawA(fonts)},
                    {"g_ucPIXEL_GFX_B", 10281, DrawB(fonts)},
                    {"g_ucPIXEL_GFX_C", 10219, DrawC()}};
    Source src = BeginSource("gen_dots", "pictures.h");
    // Preview: the three pictures as the part shows them, one above the other.
    const int gap = 8;
    Image preview = MakeImage(kW + 2 * gap, 3 * (kH + gap) + gap, {0, 0, 0});
    int row = 0;
    for (const auto& pic : pictures) {
        std::vector<Dot> dots;
        if (!SelectDots(pic.picture, pic.count, &dots)) return 1;
        AddBytes(src, "const unsigned char " + std::string(pic.name) + "[" + std::to_string(pic.count) + " * 4]",
                 Records(dots));
        for (const Dot& d : dots) At(preview, gap + d.x, gap + row * (kH + gap) + d.y) = FromRgb565(d.colour);
        ++row;
    }
    std::string path = std::string(argv[2]) + "/dot_pictures.png";
    return SaveSource(src, argv[1]) && WritePng(path, preview, 3) ? 0 : 1;
}
