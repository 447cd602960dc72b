// Pictures, masks, colour maths, noise and the distance transform.
#include <algorithm>
#include <cmath>
#include <limits>

#include "artkit.h"

// Supplies float pictures and masks stored row by row, with colour arithmetic, seeded noise,
// distance fields and resampling on top; no state is kept between calls. Noise flows from Hash
// through Hash01 and ValueNoise to Fbm, which sums octaves. SignedDistance runs DistanceTo twice,
// and that applies the one-dimensional Edt1d first to columns and then to rows. The resizing
// functions average whole areas, whereas Sample interpolates between neighbouring pixels.
Image MakeImage(int w, int h, Rgb fill) {
    Image im;
    im.w = w;
    im.h = h;
    im.px.assign(size_t(w) * h, fill);
    return im;
}

Mask MakeMask(int w, int h, float fill) {
    Mask m;
    m.w = w;
    m.h = h;
    m.v.assign(size_t(w) * h, fill);
    return m;
}

// Bilinear lookup in which whole coordinates fall exactly on pixels. Positions outside are clamped
// to the border, so the mask must have at least one pixel. At x = w - 1, x1 stays on the last
// column and fx is 0.
float Sample(const Mask& m, float x, float y) {
    x = std::clamp(x, 0.0f, float(m.w - 1));
    y = std::clamp(y, 0.0f, float(m.h - 1));
    int x0 = int(x), y0 = int(y);
    int x1 = std::min(x0 + 1, m.w - 1), y1 = std::min(y0 + 1, m.h - 1);
    float fx = x - x0, fy = y - y0;
    float top = Mix(At(m, x0, y0), At(m, x1, y0), fx);
    float bottom = Mix(At(m, x0, y1), At(m, x1, y1), fx);
    return Mix(top, bottom, fy);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Cubic ease from 0 at e0 to 1 at e1, flat at both ends. The edges must differ, but may be swapped
// for a falling ramp: Smooth(0, 1, 0.25) is 0.15625 and Smooth(1, 0, 0.25) is 0.84375.
float Smooth(float e0, float e1, float v) {
    float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// t is not clamped, so values outside 0..1 extrapolate.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Rgb Mix(Rgb a, Rgb b, float t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)}; }
Rgb Scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb Add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

Rgb Hex(uint32_t v) {
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f,
            float(v & 255) / 255.0f};
}

// Needs at least one stop, in ascending order of pos; t beyond either end takes the end colour.
// Two stops at the same pos make a hard edge: exactly there the first one's colour applies, just
// above it the second's.
Rgb Gradient(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().pos) return stops.front().col;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].pos) {
            float span = stops[i].pos - stops[i - 1].pos;
            return Mix(stops[i - 1].col, stops[i].col, span > 0 ? (t - stops[i - 1].pos) / span : 1);
        }
    }
    return stops.back().col;
}

Rgb Hsv(float h, float s, float v) {
    // Hue counts in turns, so 1.25 equals 0.25, and is cut into six sectors. Hue 0.5 with s = v =
    // 1 gives sector 3 and f = 0, hence {0, 1, 1}.
    h = (h - std::floor(h)) * 6.0f;
    int i = int(h) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    // Multiplication carries a changed bit only upwards; the shifts bring the high bits back down
    // so that they affect the low ones too.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the result is below 1.
float Hash01(uint32_t a, uint32_t b, uint32_t c) { return float(Hash(a, b, c) >> 8) / 16777216.0f; }

float ValueNoise(float x, float y, uint32_t seed, int periodX, int periodY) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    auto corner = [&](int cx, int cy) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // period 4, corner -1 becomes 3 and corner 4 becomes 0. A period of 0 leaves that axis
        // unwrapped.
        if (periodX > 0) cx = ((cx % periodX) + periodX) % periodX;
        if (periodY > 0) cy = ((cy % periodY) + periodY) % periodY;
        return Hash01(uint32_t(cx), uint32_t(cy), seed);
    };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = Mix(corner(xi, yi), corner(xi + 1, yi), sx);
    float bottom = Mix(corner(xi, yi + 1), corner(xi + 1, yi + 1), sx);
    return Mix(top, bottom, sy);
}

float Fbm(float x, float y, int octaves, uint32_t seed, int periodX, int periodY) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, seed + uint32_t(o) * 101u, periodX, periodY);
        norm += amp;
        x *= 2;
        y *= 2;
        // The periods double along with the coordinates, so every octave repeats over the same
        // stretch and the sum still tiles.
        periodX *= 2;
        periodY *= 2;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the range of a single octave;
    // octaves must be at least 1.
    return sum / norm;
}

float Bayer8(int x, int y) {
    // Bit-reversed interleave of x ^ y and y gives the classic recursive matrix.
    int v = 0, a = x ^ y, b = y;
    for (int bit = 0; bit < 3; ++bit) {
        v = (v << 2) | (((a >> bit) & 1) << 1) | ((b >> bit) & 1);
    }
    // Only the low three bits of x and y count, so the pattern repeats every 8 pixels. The half
    // step keeps thresholds strictly between 0 and 1: (1, 0) gives v = 32 and 0.5078.
    return (float(v) + 0.5f) / 64.0f;
}

namespace {
// One-dimensional squared distance transform of a sampled function (lower envelope of
// parabolas).
void Edt1d(const std::vector<double>& f, std::vector<double>& d, int n) {
    // v lists the parabolas on the envelope by their centres, and v[k] is lowest between z[k] and
    // z[k + 1]. For f = {4, 0} the two cross at -1.5, so the second rules from there and d = {1,
    // 0}.
    std::vector<int> v(n);
    std::vector<double> z(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    auto meet = [&](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / double(2 * q - 2 * p);
    };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        // A parabola whose stretch would begin at or after the new crossing is hidden and dropped.
        // z[0] is minus infinity, so k cannot fall below 0.
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < double(q)) ++k;
        double t = double(q - v[k]);
        d[q] = t * t + f[v[k]];
    }
}

// Euclidean distance of every pixel to the nearest pixel where target is true.
std::vector<float> DistanceTo(const Mask& m, bool inside) {
    // Finite on purpose: subtracting two infinities in Edt1d would give NaN. With no target pixel
    // at all, the distances come out near 1e10.
    const double big = 1e20;
    int w = m.w, h = m.h, n = std::max(w, h);
    std::vector<double> grid(size_t(w) * h), f(n), d(n);
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = ((m.v[i] > 0.5f) == inside) ? 0 : big;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[size_t(y) * w + x];
        Edt1d(f, d, h);
        for (int y = 0; y < h; ++y) grid[size_t(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[size_t(y) * w + x];
        Edt1d(f, d, w);
        for (int x = 0; x < w; ++x) grid[size_t(y) * w + x] = std::sqrt(d[x]);
    }
    return std::vector<float>(grid.begin(), grid.end());
}
}  // namespace

Mask SignedDistance(const Mask& shape) {
    std::vector<float> toInside = DistanceTo(shape, true);
    std::vector<float> toOutside = DistanceTo(shape, false);
    Mask out = MakeMask(shape.w, shape.h, 0);
    for (size_t i = 0; i < out.v.size(); ++i) {
        // Positive inside, negative outside. The half pixel puts the zero line between pixels:
        // direct neighbours across the edge get 0.5 and -0.5.
        out.v[i] = shape.v[i] > 0.5f ? toOutside[i] - 0.5f : 0.5f - toInside[i];
    }
    return out;
}

Mask ResizeMask(const Mask& m, int w, int h) {
    Mask out = MakeMask(w, h, 0);
    float sx = float(m.w) / w, sy = float(m.h) / h;
    for (int y = 0; y < h; ++y) {
        float y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            float x0 = x * sx, x1 = (x + 1) * sx, sum = 0, area = 0;
            // Weights each source pixel by the area it shares with the output pixel. Going from 3
            // columns to 2, the first output takes column 0 whole and half of column 1, divided by
            // 1.5.
            for (int iy = int(y0); iy < int(std::ceil(y1)) && iy < m.h; ++iy) {
                float wy = std::min(y1, float(iy + 1)) - std::max(y0, float(iy));
                for (int ix = int(x0); ix < int(std::ceil(x1)) && ix < m.w; ++ix) {
                    float wx = std::min(x1, float(ix + 1)) - std::max(x0, float(ix));
                    sum += At(m, ix, iy) * wx * wy;
                    area += wx * wy;
                }
            }
            At(out, x, y) = area > 0 ? sum / area : 0;
        }
    }
    return out;
}

Image Downsample(const Image& im, int factor) {
    // Whole blocks only: a width of 10 with factor 4 gives 2 columns and ignores the last two.
    Image out = MakeImage(im.w / factor, im.h / factor, {0, 0, 0});
    float k = 1.0f / float(factor * factor);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            Rgb sum{0, 0, 0};
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) sum = Add(sum, At(im, x * factor + i, y * factor + j));
            At(out, x, y) = Scale(sum, k);
        }
    }
    return out;
}

Image RenderSupersampled(int w, int h, int ss, const std::function<Rgb(float, float)>& shade) {
    Image out = MakeImage(w, h, {0, 0, 0});
    float k = 1.0f / float(ss * ss);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb sum{0, 0, 0};
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i)
                    sum = Add(sum, shade(float(x) + (float(i) + 0.5f) / ss, float(y) + (float(j) + 0.5f) / ss));
            At(out, x, y) = Scale(sum, k);
        }
    }
    return out;
}
