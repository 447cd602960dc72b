// gen_texture: the rotozoomer texture, 128 x 128 RGB565 tiling seamlessly. Four bevelled
// plates in two alternating kinds (blue steel with a raised gold ring, copper with a
// raised four-pointed star) between dark grooves, shaded from a height field lit from the
// upper left. Every term is periodic in the tile, so the edges meet without a seam, and
// the bold shapes stay readable when turned and magnified.
#include <cmath>

#include "artkit.h"

namespace {
constexpr int kSize = 128, kCell = 64;

float Wrap(float v) { return v - std::floor(v / kSize) * kSize; }

// Height and the kind of surface at a point of the tile: 0 groove, 1 plate, 2 inlay.
float Height(float x, float y, int* surface, bool* copper) {
    x = Wrap(x);
    y = Wrap(y);
    int cx = int(x) / kCell, cy = int(y) / kCell;
    *copper = ((cx + cy) & 1) != 0;
    float lx = x - cx * kCell - kCell * 0.5f, ly = y - cy * kCell - kCell * 0.5f;
    // Rounded square plate, 52 texels wide, with a bevel of 5 texels.
    float qx = std::fabs(lx) - 18.0f, qy = std::fabs(ly) - 18.0f;
    float inside = 8.0f - std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) - std::min(std::max(qx, qy), 0.0f);
    *surface = inside > 0 ? 1 : 0;
    float h = Smooth(-1.0f, 5.0f, inside);
    float r = std::hypot(lx, ly), inlay;
    if (!*copper) {
        // Ring of radius 15, 7 texels wide, rounded on top.
        float d = std::fabs(r - 15.0f) / 3.5f;
        inlay = std::sqrt(Clamp01(1.0f - d * d));
    } else {
        // Four-pointed star, its points along the axes.
        float reach = 6.0f + 14.0f * std::pow(std::fabs(std::cos(2.0f * std::atan2(ly, lx))), 2.5f);
        inlay = Smooth(0.0f, 3.5f, reach - r);
    }
    if (inlay > 0.02f) *surface = 2;
    return h + 0.7f * inlay;
}

Rgb Shade(float x, float y) {
    int surface;
    bool copper;
    float h = Height(x, y, &surface, &copper);
    int s;
    bool c;
    const float e = 0.5f;
    float gx = (Height(x + e, y, &s, &c) - Height(x - e, y, &s, &c)) / (2 * e);
    float gy = (Height(x, y + e, &s, &c) - Height(x, y - e, &s, &c)) / (2 * e);
    // Normal of the height field scaled to about 6 texels per unit of height.
    float nx = -gx * 6.0f, ny = -gy * 6.0f, nz = 1.0f;
    float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float lx = -0.5f, ly = -0.6f, lz = 0.62f;
    float diffuse = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / len);
    const float hx = lx, hy = ly, hz = lz + 1.0f, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float glint = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / (len * hl)), 30.0f);
    // Brushed grain across the plates.
    float grain = 0.92f + 0.08f * Fbm(Wrap(x) / 2.0f, Wrap(y) / 16.0f, 3, 5, kSize / 2, kSize / 16);
    Rgb base;
    if (surface == 0) {
        base = Hex(0x1A1630);
    } else if (surface == 2) {
        base = copper ? Hex(0xFFD070) : Hex(0xF0B030);
    } else {
        base = copper ? Hex(0xC0602A) : Hex(0x2E5CB8);
    }
    base = Scale(base, grain * (0.35f + 0.25f * h));
    Rgb lit = Scale(base, 0.55f + 1.1f * diffuse);
    return Add(lit, Scale(Rgb{1.0f, 0.96f, 0.9f}, 0.55f * glint * (surface ? 1.0f : 0.2f)));
}
}  // namespace

int main(int argc, char** argv) {
    if (!ParseArgs(argc, argv, 0, "")) return 2;
    Image tile = RenderSupersampled(kSize, kSize, 3, Shade);
    std::vector<uint16_t> texels(size_t(kSize) * kSize);
    Image shown = MakeImage(kSize * 2, kSize * 2, {0, 0, 0});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            uint16_t v = AvoidMagentaKey(ToRgb565(At(tile, x, y), Bayer8(x, y)));
            texels[size_t(y) * kSize + x] = v;
            // Preview: two by two tiles, which shows the seams if there were any.
            for (int k = 0; k < 4; ++k) At(shown, x + (k & 1) * kSize, y + (k >> 1) * kSize) = FromRgb565(v);
        }
    }
    Source src = BeginSource("gen_texture", "pictures.h");
    AddWords(src, "const unsigned short BMP_ROTOZ[128 * 128]", texels);
    return SaveSource(src, argv[1]) && WritePng(std::string(argv[2]) + "/rotoz_texture.png", shown, 2) ? 0 : 1;
}
