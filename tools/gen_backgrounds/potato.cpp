// Potatoes on a hessian sack before a wall of old boards, under a warm lamp: a small
// ray-marched scene of lumpy ellipsoids with speckled, bump-mapped skins and little eyes,
// soft shadows, ambient occlusion and a pool of light that fades into the dark.
#include <cmath>

#include "backgrounds.h"

namespace {
struct V3 {
    float x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(V3 a) { return std::sqrt(Dot(a, a)); }
// Needs a non-zero vector: a zero length turns the components into NaN.
V3 Normalize(V3 a) { return a * (1.0f / Length(a)); }
// The order of arguments matters: (0,1,0) with (0,0,1) gives (1,0,0), and swapping them negates
// the result, which would mirror the picture in Shade.
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

float Noise3(V3 p, uint32_t seed) {
    // floor instead of a plain cast keeps the cells even below zero: -0.3 falls in cell -1 with
    // fraction 0.7. The eased fractions then have zero slope at both ends, so neighbouring cells
    // join without creases.
    int xi = int(std::floor(p.x)), yi = int(std::floor(p.y)), zi = int(std::floor(p.z));
    float fx = p.x - xi, fy = p.y - yi, fz = p.z - zi;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    fz = fz * fz * (3 - 2 * fz);
    auto h = [&](int dx, int dy, int dz) {
        return Hash01(uint32_t(xi + dx) * 73856093u ^ seed, uint32_t(yi + dy), uint32_t(zi + dz));
    };
    float a = Mix(Mix(h(0, 0, 0), h(1, 0, 0), fx), Mix(h(0, 1, 0), h(1, 1, 0), fx), fy);
    float b = Mix(Mix(h(0, 0, 1), h(1, 0, 1), fx), Mix(h(0, 1, 1), h(1, 1, 1), fx), fy);
    return Mix(a, b, fz);
}

struct Potato {
    V3 centre, radii;
    float yaw;
    uint32_t seed;
};
// Each centre lies slightly lower than its vertical radius (0.52 against 0.58 in the first row),
// so the potatoes sink a little into the sack at y = 0. Keep radii.x the largest of the three,
// because PotatoDistance builds its bounding sphere from it.
const Potato kPotatoes[] = {
    {{-1.55f, 0.52f, 0.35f}, {1.05f, 0.58f, 0.70f}, 0.5f, 1},
    {{0.35f, 0.60f, -0.25f}, {1.15f, 0.66f, 0.78f}, -0.3f, 2},
    {{2.05f, 0.48f, 0.55f}, {0.92f, 0.52f, 0.62f}, 1.2f, 3},
    {{-0.45f, 0.42f, 1.75f}, {0.80f, 0.46f, 0.58f}, 2.0f, 4},
    {{1.25f, 0.40f, 2.05f}, {0.70f, 0.42f, 0.52f}, 0.9f, 5},
    {{-2.85f, 0.44f, 2.10f}, {0.78f, 0.46f, 0.55f}, -0.8f, 6},
};
// Unit direction from a surface towards the lamp: up, to the left and to the viewer's side.
const V3 kLight = Normalize({-0.55f, 0.75f, -0.35f});

// Only a shift and a turn about the vertical axis, so lengths measured in local space hold in the
// scene too.
V3 ToLocal(const Potato& p, V3 q) {
    V3 d = q - p.centre;
    float c = std::cos(p.yaw), s = std::sin(p.yaw);
    return {c * d.x - s * d.z, d.y, s * d.x + c * d.z};
}

float PotatoDistance(const Potato& p, V3 q) {
    V3 l = ToLocal(p, q);
    // Far away, a bounding sphere replaces the costly shape. Its margin of 0.15 covers the lumps,
    // which add at most 0.05 + 0.03. A point 3 units from the first potato's centre returns 3 -
    // 1.05 - 0.15 = 1.8.
    float bound = Length(l) - p.radii.x - 0.15f;
    if (bound > 0.3f) return bound;
    V3 s = {l.x / p.radii.x, l.y / p.radii.y, l.z / p.radii.z};
    V3 s2 = {s.x / p.radii.x, s.y / p.radii.y, s.z / p.radii.z};
    float k0 = Length(s), k1 = Length(s2);
    // An estimate of the distance to an ellipsoid: k0 is 1 on the surface, so d is zero there,
    // negative inside and positive outside.
    float d = k0 * (k0 - 1.0f) / k1;
    // Lumps: slow waves that differ per potato.
    float ph = float(p.seed) * 1.7f;
    d -= 0.05f * std::sin(2.6f * l.x + ph) * std::sin(3.1f * l.z + 2 * ph) + 0.03f * std::sin(4.3f * l.y + l.x + ph);
    // Neither the estimate nor the lumps give a true distance, so the value is shortened to make
    // rays less likely to step through the skin.
    return d * 0.8f;
}

constexpr float kWallZ = 6.5f;
// Negative, so that which >= 0 means a potato index.
constexpr int kSack = -1, kWall = -2;

// Distance to the scene; *which is the potato index, kSack or kWall.
float Scene(V3 q, int* which) {
    float best = q.y;
    *which = kSack;
    if (kWallZ - q.z < best) {
        best = kWallZ - q.z;
        *which = kWall;
    }
    for (int i = 0; i < int(sizeof kPotatoes / sizeof kPotatoes[0]); ++i) {
        float d = PotatoDistance(kPotatoes[i], q);
        if (d < best) {
            best = d;
            *which = i;
        }
    }
    return best;
}

float SceneOnly(V3 q) {
    int which;
    return Scene(q, &which);
}

V3 Normal(V3 q) {
    const float e = 0.002f;
    // Central differences of the distance field; the division by 2e is left out because Normalize
    // cancels it.
    return Normalize({SceneOnly(q + V3{e, 0, 0}) - SceneOnly(q - V3{e, 0, 0}),
                      SceneOnly(q + V3{0, e, 0}) - SceneOnly(q - V3{0, e, 0}),
                      SceneOnly(q + V3{0, 0, e}) - SceneOnly(q - V3{0, 0, e})});
}

float SoftShadow(V3 q, V3 dir) {
    float t = 0.03f, shade = 1.0f;
    for (int i = 0; i < 48 && t < 8.0f; ++i) {
        float d = SceneOnly(q + dir * t);
        // The narrowest gap relative to the distance travelled sets the penumbra: passing 0.05
        // from a potato at t = 1 leaves 0.45 of the light, passing 0.2 away leaves all of it.
        shade = std::min(shade, 9.0f * d / t);
        if (shade < 0.001f) break;
        // The lower limit keeps grazing rays moving; the upper one stops them from jumping over a
        // near miss that should darken the point.
        t += std::clamp(d, 0.02f, 0.4f);
    }
    return Clamp01(shade);
}

float Occlusion(V3 q, V3 n) {
    float occ = 0, weight = 1;
    for (int i = 1; i <= 5; ++i) {
        float h = 0.06f * i;
        // Above an open flat surface the distance at height h is h, which adds nothing; nearby
        // geometry makes it smaller and darkens the point.
        occ += (h - SceneOnly(q + n * h)) * weight;
        weight *= 0.7f;
    }
    return Clamp01(1.0f - 2.2f * occ);
}

// Skin: patchy brown with dark speckles and small eyes; the bump perturbs the normal.
Rgb PotatoSkin(const Potato& p, V3 q, V3* n) {
    // Local coordinates make the pattern turn with the potato.
    V3 l = ToLocal(p, q);
    float patch = Noise3(l * 2.5f, p.seed) * 0.6f + Noise3(l * 6.0f, p.seed + 9) * 0.4f;
    Rgb c = Mix(Hex(0xC89A5A), Hex(0x8E6234), patch);
    float speck = Noise3(l * 22.0f, p.seed + 17);
    if (speck > 0.72f) c = Mix(c, Hex(0x5A3A1E), Smooth(0.72f, 0.85f, speck));
    // Eyes: a few dark dimples on a coarse lattice.
    V3 cell = {std::floor(l.x * 2.2f), std::floor(l.y * 2.2f), std::floor(l.z * 2.2f)};
    uint32_t id = Hash(uint32_t(int(cell.x) + 50), uint32_t(int(cell.y) + 50), uint32_t(int(cell.z) + 50) ^ p.seed);
    if ((id & 3) == 0) {
        V3 centre = {cell.x + 0.5f, cell.y + 0.5f, cell.z + 0.5f};
        // Measured in lattice units. An eye ends at 0.16 while the cell's walls are 0.5 from its
        // centre, so neighbouring cells need no check.
        float d = Length(l * 2.2f - centre);
        c = Mix(c, Hex(0x4A2E16), 1.0f - Smooth(0.08f, 0.16f, d));
    }
    const float e = 0.05f, k = 0.025f;
    float n0 = Noise3(l * 5.0f, p.seed + 31);
    V3 g = {Noise3((l + V3{e, 0, 0}) * 5.0f, p.seed + 31) - n0, Noise3((l + V3{0, e, 0}) * 5.0f, p.seed + 31) - n0,
            Noise3((l + V3{0, 0, e}) * 5.0f, p.seed + 31) - n0};
    *n = Normalize(*n - g * (k / e));
    return c;
}

// Hessian: a coarse weave of threads with fibre noise.
Rgb Sack(V3 q, V3* n) {
    float wx = std::sin(q.x * 38.0f), wz = std::sin(q.z * 38.0f);
    float weave = 0.5f + 0.25f * (wx * std::cos(q.z * 19.0f) + wz * std::cos(q.x * 19.0f));
    float fibre = Noise3(q * 14.0f, 40);
    *n = Normalize({-0.12f * wx, 1.0f, -0.12f * wz});
    return Scale(Mix(Hex(0x7A6440), Hex(0xB49A68), weave), 0.8f + 0.35f * fibre);
}

// Back wall of old vertical boards with wood grain and dark joints.
Rgb Boards(V3 q) {
    // Boards are 0.8 wide: q.x = 1.0 gives u = 51.25, so board 51 at a quarter of its width.
    float u = q.x / 0.8f + 50.0f;
    int board = int(std::floor(u));
    float across = u - board;
    // The low frequency along y stretches the noise into upright grain, and the board number
    // shifts it so that grain does not run on across a joint.
    float grain = Noise3({q.x * 9.0f, q.y * 0.8f + float(board) * 3.1f, 0}, 50) * 0.6f +
                  Noise3({q.x * 30.0f, q.y * 2.5f, float(board)}, 51) * 0.4f;
    Rgb wood = Scale(Mix(Hex(0x5A3C22), Hex(0x8A6038), grain), 0.85f + 0.3f * Hash01(uint32_t(board), 52));
    float joint = Smooth(0.0f, 0.05f, across) * Smooth(1.0f, 0.95f, across);
    return Scale(wood, 0.35f + 0.65f * joint);
}

Rgb Shade(float x, float y, int w, int h) {
    const V3 eye = {0.2f, 3.6f, -5.4f}, target = {0.0f, 0.3f, 1.2f};
    V3 fwd = Normalize(target - eye), right = Normalize(Cross({0, 1, 0}, fwd)), up = Cross(fwd, right);
    // Both axes divide by the height, which keeps the pixels square; sy is negated because picture
    // rows count downwards.
    float sx = (x - w * 0.5f) / (h * 0.95f), sy = -(y - h * 0.5f) / (h * 0.95f);
    V3 dir = Normalize(fwd + right * sx + up * sy);
    float t = 0;
    int which = -1;
    bool hit = false;
    for (int i = 0; i < 120 && t < 40.0f; ++i) {
        // Each step is as long as the nearest distance. The loop stops right at a hit, so which
        // still names the surface that was struck.
        float d = Scene(eye + dir * t, &which);
        if (d < 0.0015f) {
            hit = true;
            break;
        }
        t += d;
    }
    const Rgb cellar = Hex(0x2A1A10);
    if (!hit) return cellar;
    V3 q = eye + dir * t;
    V3 n = Normal(q);
    // PotatoSkin and Sack replace n, so this must come after Normal and before the shadow,
    // occlusion and highlight that read it.
    Rgb albedo = which >= 0 ? PotatoSkin(kPotatoes[which], q, &n) : which == kSack ? Sack(q, &n) : Boards(q);
    float lamp = std::exp(-((q.x + 0.2f) * (q.x + 0.2f) + (q.z - 0.9f) * (q.z - 0.9f)) / 40.0f);
    float diffuse = std::max(0.0f, Dot(n, kLight)) * SoftShadow(q + n * 0.01f, kLight);
    float ao = Occlusion(q, n);
    V3 half = Normalize(kLight - dir);
    float glint = which >= 0 ? 0.25f * std::pow(std::max(0.0f, Dot(n, half)), 24.0f) : 0.0f;
    Rgb light = Add(Scale(Hex(0xFFD8A0), 1.5f * diffuse * lamp), Scale(Hex(0x60708C), 0.45f * ao * (0.4f + 0.6f * lamp)));
    // A cool rim from behind picks the potatoes out of the shadows.
    float rim = which >= 0 ? std::pow(1.0f - std::max(0.0f, -Dot(n, dir)), 3.0f) : 0.0f;
    light = Add(light, Scale(Hex(0x8090C0), 0.5f * rim * ao));
    Rgb c = {albedo.r * light.r, albedo.g * light.g, albedo.b * light.b};
    // Added after the multiplication by albedo, so the highlight keeps the lamp's tint and not the
    // skin's.
    c = Add(c, Scale(Hex(0xFFE8C0), glint * lamp));
    // The view's target is about 7.4 from the eye, just short of where the fade begins. Fading to
    // the colour used for missed rays hides the difference between them and far surfaces.
    float fog = Smooth(8.0f, 22.0f, t);
    return Mix(c, cellar, fog);
}
}  // namespace

Image RenderPotatoes(int w, int h) {
    return RenderSupersampled(w, h, 2, [w, h](float x, float y) { return Shade(x, y, w, h); });
}
