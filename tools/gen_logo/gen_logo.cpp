// gen_logo: the splash logo, the group's name "KESTRIVON" in bevelled chrome letters, as
// a stream of skip and pixel codes. Each pixel takes its colour from the splash part's
// colour strip at a position that follows its column, so the strip's sweeping gradients
// and glow travel across the letters; the intensity nibble carries the shading.
#include <cmath>
#include <cstdio>

#include "artkit.h"

namespace {
constexpr int kW = 360, kH = 39;
constexpr int kSuper = 8;  // supersampling for anti-aliased edges
// Letters stay inside the middle 320 columns, which are all the LCD shows.
constexpr int kTextX = 26, kTextW = 308, kTextY = 3, kTextH = 33;
constexpr int kBandOffset[16] = {0, 0, 0, 0, 0, 0, 1162, 1025, 973, 886, 735, 584, 557, 393, 256, 0};
constexpr int kMaxSkip = 1535;
// Strip entries used by the logo (the drawer reads entry (position * 85) >> 8): the middle
// column sits at entry 256, the centre of the splash glow.
constexpr float kStripFirst = 42.0f, kStripLast = 469.0f;

// Chrome face: bright sky reflection in the upper half, a dark horizon, ground below.
float ChromeFace(float v) {
    if (v < 0.47f) return 1.0f - 0.22f * v / 0.47f;
    if (v < 0.53f) return Mix(0.78f, 0.40f, (v - 0.47f) / 0.06f);
    return 0.40f + 0.52f * Smooth(0.53f, 1.0f, v);
}

// Shading of the letters at supersampled resolution: bevel lit from the top left, chrome
// face inside, nothing outside.
Mask ShadeLetters(const std::string& font) {
    Mask text = RenderTextFitted(font, "KESTRIVON", kTextW * kSuper, kTextH * kSuper, 1.5f);
    Mask shape = MakeMask(kW * kSuper, kH * kSuper, 0);
    if (text.w == 0) return shape;
    for (int y = 0; y < text.h; ++y)
        for (int x = 0; x < text.w; ++x) At(shape, x + kTextX * kSuper, y + kTextY * kSuper) = At(text, x, y);
    Mask sdf = SignedDistance(shape);
    Mask shade = MakeMask(shape.w, shape.h, 0);
    const float bevel = 2.6f * kSuper, lx = -0.55f, ly = -0.83f;
    for (int y = 1; y < shape.h - 1; ++y) {
        for (int x = 1; x < shape.w - 1; ++x) {
            float d = At(sdf, x, y);
            if (d <= 0) continue;
            float gx = At(sdf, x + 1, y) - At(sdf, x - 1, y), gy = At(sdf, x, y + 1) - At(sdf, x, y - 1);
            float len = std::sqrt(gx * gx + gy * gy) + 1e-6f;
            // The bevel faces outwards, against the inward gradient of the distance.
            float lit = -(gx * lx + gy * ly) / len;
            float rim = 0.58f + 0.42f * lit;
            float v = (float(y) / kSuper - kTextY) / kTextH;
            At(shade, x, y) = Mix(rim, ChromeFace(v), Smooth(0.0f, bevel, d));
        }
    }
    return shade;
}

// Code of one pixel at column x with intensity f: the strip position follows the column.
uint16_t PixelCode(int x, int f) {
    float entry = kStripFirst + (kStripLast - kStripFirst) * float(x) / float(kW - 1);
    int pos = int(std::ceil(std::round(entry) * 256.0f / 85.0f));
    int band = 6;
    for (int b = 15; b >= 6; --b) {
        if (pos >= kBandOffset[b] && pos - kBandOffset[b] <= 255) {
            band = b;
            break;
        }
    }
    return uint16_t(f << 12 | band << 8 | (pos - kBandOffset[band]));
}

std::vector<uint16_t> Encode(const std::vector<int>& intensity) {
    std::vector<uint16_t> codes;
    int skip = 0;
    auto flush = [&]() {
        while (skip > 0) {
            int n = skip > kMaxSkip ? kMaxSkip : skip;
            codes.push_back(uint16_t(n));
            skip -= n;
        }
    };
    for (int i = 0; i < kW * kH; ++i) {
        if (intensity[size_t(i)] == 0) {
            ++skip;
            continue;
        }
        flush();
        codes.push_back(PixelCode(i % kW, intensity[size_t(i)]));
    }
    flush();
    codes.push_back(0);
    return codes;
}

// Preview: the logo under three strips like those of the splash (violet sweep, fire glow,
// white), as the 16-bit drawer would show them.
Image Preview(const std::vector<int>& intensity) {
    const std::vector<std::vector<Stop>> strips = {
        {{0.0f, Hex(0x100020)}, {0.3f, Hex(0x7F1FFF)}, {0.5f, Hex(0x300060)}, {0.7f, Hex(0x7F1FFF)}, {1.0f, Hex(0x100020)}},
        {{0.0f, Hex(0x400000)}, {0.35f, Hex(0xFF2000)}, {0.52f, Hex(0xFFFFC0)}, {0.7f, Hex(0xFF6000)}, {1.0f, Hex(0x200000)}},
        {{0.0f, Hex(0xFFFFFF)}, {1.0f, Hex(0xFFFFFF)}}};
    const int gap = 6;
    Image im = MakeImage(kW, int(strips.size()) * (kH + gap) + gap, {0, 0, 0});
    for (size_t s = 0; s < strips.size(); ++s) {
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                float f = float(intensity[size_t(y * kW + x)]) / 16.0f;
                Rgb c = Scale(Gradient(strips[s], float(x) / (kW - 1)), f);
                At(im, x, gap + int(s) * (kH + gap) + y) = FromRgb565(ToRgb565(c, 0.0f));
            }
        }
    }
    return im;
}
}  // namespace

int main(int argc, char** argv) {
    if (!ParseArgs(argc, argv, 1, "<bold font>")) return 2;
    Mask shade = ShadeLetters(argv[3]);
    Mask small = ResizeMask(shade, kW, kH);
    std::vector<int> intensity(size_t(kW) * kH);
    bool any = false;
    for (size_t i = 0; i < intensity.size(); ++i) {
        intensity[i] = int(std::lround(Clamp01(small.v[i]) * 15.0f));
        any = any || intensity[i] > 0;
    }
    if (!any) {
        std::fprintf(stderr, "gen_logo: the logo came out empty\n");
        return 1;
    }
    std::vector<uint16_t> codes = Encode(intensity);
    Source src = BeginSource("gen_logo", "pictures.h");
    AddWords(src, "const unsigned short g_pMoxLogo[" + std::to_string(codes.size()) + "]", codes);
    std::string preview = std::string(argv[2]) + "/logo.png";
    return SaveSource(src, argv[1]) && WritePng(preview, Preview(intensity), 2) ? 0 : 1;
}
