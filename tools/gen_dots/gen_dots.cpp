// gen_dots: the three dot pictures of the dot-morph part. A is the group's name with a
// rippling reflection, B the demo's name in fire letters with a glowing halo, C a sunset
// over mountains and a neon grid. Each picture is a density map (how likely a pixel is to
// carry a dot) and a colour map; exactly the required number of dots is taken by ranking
// density against an ordered-dither threshold, and the records are sorted by column so
// that the morph moves dots along short, orderly paths.
//
// One set of pictures serves every output. Each is sized and placed so that the cloud, as
// the part draws it (column x + 40, line y + 50 minus a bob of up to 10 lines either way),
// is centred on the LCD's 320 x 240 picture and reaches as far as those offsets let it
// there; the TV pictures are larger, so it fits inside them too.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "artkit.h"

namespace {
// The pictures were designed on this grid; the box scales the design.
constexpr int kDesignW = 247, kDesignH = 100;

// Where the part puts a record (x, y): column x + 40, line y + 50 - bob, |bob| <= 10.
constexpr int kPartColumn = 40, kPartLine = 50, kBob = 10;

// The box of record coordinates, 0..kBoxW - 1 by 0..kBoxH - 1: as wide and as high as
// the part's offsets leave room for with the cloud centred on the LCD (as many columns
// right of it as the 40 on its left, the bob's lowest line as far from the bottom as its
// highest from the top).
constexpr int kLcdW = 320, kLcdH = 240;
constexpr int kBoxW = kLcdW - 2 * kPartColumn, kBoxH = kLcdH - 2 * kPartLine;
static_assert(kBoxW - 1 <= 255, "a record's x is one byte");
static_assert(kPartLine - kBob >= 0 && kBoxH - 1 + kPartLine + kBob < kLcdH,
              "the bob keeps every dot inside the smallest picture");

// The design grid mapped onto a box: design unit -> box pixels.
struct Frame {
    int kW, kH;
    float sx, sy;
    float X(float v) const { return v * sx; }
    float Y(float v) const { return v * sy; }
};

struct Picture {
    explicit Picture(const Frame& f)
        : density(MakeMask(f.kW, f.kH, 0)), colour(MakeImage(f.kW, f.kH, {0, 0, 0})) {}
    Mask density;
    Image colour;
};

struct Fonts {
    std::string bold, condensed;
};

// Puts a fitted text mask into the picture's frame at (x0, y0).
Mask PlaceText(const Frame& f, const std::string& font, const char* text, int x0, int y0, int w,
               int h) {
    Mask t = RenderTextFitted(font, text, w, h);
    Mask out = MakeMask(f.kW, f.kH, 0);
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) At(out, x + x0, y + y0) = At(t, x, y);
    return out;
}

// Picture A: "KESTRIVON" in chrome rainbow letters over a water reflection.
Picture DrawA(const Fonts& fonts, const Frame& f) {
    Picture p(f);
    const int kW = f.kW, kH = f.kH;
    const int top = int(f.Y(3)), height = int(f.Y(60)), base = top + height;
    Mask text = PlaceText(f, fonts.condensed, "KESTRIVON", int(f.X(3)), top, int(f.X(241)), height);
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
            float ripple = f.X(2.2f) * std::sin(float(y) * 1.3f / f.sy) * depth;
            float sy = float(base) - float(y - base) * 1.55f;
            float cover = sy > top ? Sample(text, float(x) + ripple, sy) : 0.0f;
            At(p.density, x, y) = cover * (0.62f - 0.5f * depth);
            At(p.colour, x, y) = Hsv(hue + 0.05f, 0.9f, 0.95f - 0.35f * depth);
        }
    }
    return p;
}

// Picture B: "VORLANE" in fire colours, a soft halo around the letters and a copper bar.
Picture DrawB(const Fonts& fonts, const Frame& f) {
    Picture p(f);
    const int kW = f.kW, kH = f.kH;
    const int top = int(f.Y(4)), height = int(f.Y(68));
    Mask text = PlaceText(f, fonts.bold, "VORLANE", int(f.X(4)), top, int(f.X(239)), height);
    Mask sdf = SignedDistance(text);
    const std::vector<Stop> fire = {{0.0f, Hex(0xFFF8A0)}, {0.35f, Hex(0xFFC020)},
                                    {0.7f, Hex(0xFF5010)}, {1.0f, Hex(0xE01040)}};
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            float cover = At(text, x, y), d = -At(sdf, x, y);
            float halo = d > 0 ? 0.55f * std::exp(-d / f.X(2.2f)) : 0.0f;
            At(p.density, x, y) = std::max(cover, halo);
            Rgb letter = Gradient(fire, float(y - top) / height);
            At(p.colour, x, y) = cover > 0.5f ? letter : Hex(0xFF3060);
            // Copper bar under the name: bright in the middle, fading to the edges.
            if (y >= int(f.Y(80)) && y <= int(f.Y(92))) {
                float v = std::min(1.0f, std::fabs(float(y) - f.Y(86.0f)) / f.Y(6.0f));
                float edge = Smooth(0.0f, f.X(30.0f), float(std::min(x, kW - 1 - x)));
                At(p.density, x, y) = (1.0f - 0.55f * v) * edge;
                At(p.colour, x, y) = Mix(Hex(0xFFE0C0), Hex(0xD05020), v);
            }
        }
    }
    return p;
}

// Picture C: a striped sun setting behind mountains over a neon grid, under a starry sky.
Picture DrawC(const Frame& f) {
    Picture p(f);
    const int kH = kDesignH;
    // The sun stays round: its radius in design lines is scaled to the narrower axis.
    const float horizon = 68.0f, cx = 123.0f, radius = 36.0f * std::min(f.sx, f.sy) / f.sy;
    const float cy = horizon - 22.0f * std::min(f.sx, f.sy) / f.sy;
    for (int py = 0; py < f.kH; ++py) {
        for (int px = 0; px < f.kW; ++px) {
            const int x = px, y = py;
            float fx = float(px) / f.sx, fy = float(py) / f.sy, dens = 0;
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
            float ds = std::hypot((fx - cx) * f.sx / f.sy, fy - cy);
            if (ds < radius && fy < horizon) {
                float v = (fy - (cy - radius)) / (2 * radius);
                bool cut = v > 0.5f && std::fmod(fy - cy, 5.0f / f.sy) < (v - 0.5f) * 7.0f / f.sy;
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
                bool row = py == int(std::ceil(f.Y(horizon))) ||
                           (z < 9.0f && std::floor(z) != std::floor(depth(fy + 1.0f / f.sy)));
                float u = (fx - cx) * z / 48.0f;
                bool column = std::fabs(u - std::round(u)) < z / 48.0f * 0.55f / f.sx;
                bool line = row || column;
                dens = line ? 1.0f : 0.14f;
                col = line ? Mix(Hex(0xFF40FF), Hex(0x40E0FF), (fy - horizon) / (kH - horizon)) : Hex(0x8030C0);
            }
            At(p.density, px, py) = dens;
            At(p.colour, px, py) = col;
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
    const int kW = p.density.w, kH = p.density.h;
    // The same dots spread over a larger box: the density thins out by the area.
    const float fThin = float(kDesignW * kDesignH) / float(kW * kH);
    std::vector<std::pair<float, int>> ranked;
    for (int i = 0; i < kW * kH; ++i) {
        float d = p.density.v[size_t(i)] * std::min(1.0f, fThin);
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
    std::sort(ranked.begin(), ranked.end(), [kW](const auto& a, const auto& b) {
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
    } pictures[] = {{"g_ucPIXEL_GFX_A", 10273}, {"g_ucPIXEL_GFX_B", 10281}, {"g_ucPIXEL_GFX_C", 10219}};
    Source src = BeginSource("gen_dots", "pictures.h");
    // Preview: the three pictures as the part shows them without the bob, side by side,
    // each in the LCD's picture (grey).
    const int gap = 8;
    Image preview = MakeImage(3 * (kLcdW + gap) + gap, kLcdH + 2 * gap, {0, 0, 0});
    const Frame f{kBoxW, kBoxH, float(kBoxW) / kDesignW, float(kBoxH) / kDesignH};
    const Picture drawn[] = {DrawA(fonts, f), DrawB(fonts, f), DrawC(f)};
    for (int k = 0; k < 3; ++k) {
        std::vector<Dot> dots;
        if (!SelectDots(drawn[k], pictures[k].count, &dots)) return 1;
        AddBytes(src, "const unsigned char " + std::string(pictures[k].name) + "[" +
                          std::to_string(pictures[k].count) + " * 4]",
                 Records(dots));
        const int nLeft = gap + k * (kLcdW + gap);
        for (int y = 0; y < kLcdH; ++y)
            for (int x = 0; x < kLcdW; ++x) At(preview, nLeft + x, gap + y) = {0.12f, 0.12f, 0.12f};
        for (const Dot& d : dots)
            At(preview, nLeft + kPartColumn + d.x, gap + kPartLine + d.y) = FromRgb565(d.colour);
    }
    std::string path = std::string(argv[2]) + "/dot_pictures.png";
    return SaveSource(src, argv[1]) && WritePng(path, preview, 2) ? 0 : 1;
}
