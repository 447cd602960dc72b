// gen_overlay: the 2-bit pictures of the volume overlay and the tiny menu. Captions and
// digits use a hand-drawn pixel font (doubled for the TV sizes); icons are drawn from
// geometric shapes at eight times the size and sampled at half coverage, so their edges
// stay crisp in the two-colour cursor layer.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "artkit.h"
#include "pixel_font.h"

namespace {
enum : uint8_t { kBack = 0, kFore = 1, kClear = 2 };

struct Pic {
    int w, h;
    std::vector<uint8_t> v;
};

Pic MakePic(int w, int h, uint8_t fill) { return {w, h, std::vector<uint8_t>(size_t(w) * h, fill)}; }

void Put(Pic& p, int x, int y, uint8_t value) {
    if (x >= 0 && y >= 0 && x < p.w && y < p.h) p.v[size_t(y) * p.w + x] = value;
}

uint8_t Get(const Pic& p, int x, int y) { return p.v[size_t(y) * p.w + x]; }

// Rows packed to whole bytes, pixel x in bits 2*(x%4) of byte x/4; padding transparent.
std::vector<uint8_t> Pack(const Pic& p) {
    int rowBytes = (p.w * 2 + 7) / 8;
    std::vector<uint8_t> out(size_t(rowBytes) * p.h, 0);
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < rowBytes * 4; ++x) {
            uint8_t v = x < p.w ? Get(p, x, y) : uint8_t(kClear);
            out[size_t(y) * rowBytes + x / 4] |= uint8_t(v << (2 * (x % 4)));
        }
    }
    return out;
}

void DrawGlyph(Pic& p, const Glyph& g, int x0, int y0, int scale, uint8_t value) {
    for (size_t r = 0; r < g.size(); ++r)
        for (int c = 0; g[r][c]; ++c)
            if (g[r][c] == '#')
                for (int k = 0; k < scale * scale; ++k) Put(p, x0 + c * scale + k % scale, y0 + int(r) * scale + k / scale, value);
}

int TextWidth(const char* s, int scale) {
    int w = 0;
    for (const char* c = s; *c; ++c)
        if (!CaptionGlyph(*c).empty()) w += (int(std::strlen(CaptionGlyph(*c)[0])) + 1) * scale;
    return w - scale;
}

// Text centred across the picture with its capitals starting at row top.
void DrawCaption(Pic& p, const char* s, int top, int scale) {
    int x = (p.w - TextWidth(s, scale)) / 2;
    for (const char* c = s; *c; ++c) {
        const Glyph& g = CaptionGlyph(*c);
        if (g.empty()) continue;
        DrawGlyph(p, g, x, top, scale, kFore);
        x += (int(std::strlen(g[0])) + 1) * scale;
    }
}

void FillRect(Pic& p, int x0, int y0, int x1, int y1, uint8_t value) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) Put(p, x, y, value);
}

// Volume picture on a dark panel: caption, then either the bar frame with its full inner
// bar or the word MUTED. LCD 32 x 19 (bar x 3..28, rows 13..15), TV 64 x 30 (bar x 4..59,
// rows 20..24) with everything doubled.
Pic VolumePicture(bool big, bool muted) {
    const int s = big ? 2 : 1;
    Pic p = MakePic(32 * s, big ? 30 : 19, kBack);
    DrawCaption(p, "VOLUME", big ? 1 : 2, s);
    if (muted) {
        DrawCaption(p, "MUTED", big ? 16 : 11, s);
        return p;
    }
    // Frame, a gap of background, then the inner bar.
    int top = big ? 17 : 11, bottom = big ? 27 : 17, left = 1, right = p.w - 2;
    FillRect(p, left, top, right, bottom, kFore);
    FillRect(p, left + s, top + s, right - s, bottom - s, kBack);
    FillRect(p, big ? 4 : 3, big ? 20 : 13, big ? 59 : 28, big ? 24 : 15, kFore);
    return p;
}

// Digit 11 x 13: the digit with a dark outline, transparent around it.
Pic DigitPicture(int digit) {
    Pic p = MakePic(11, 13, kClear);
    DrawGlyph(p, DigitGlyph(digit), 2, 1, 1, kFore);
    Pic out = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            for (int k = 0; k < 9 && Get(p, x, y) == kClear; ++k) {
                int nx = x + k % 3 - 1, ny = y + k / 3 - 1;
                if (nx >= 0 && ny >= 0 && nx < p.w && ny < p.h && Get(p, nx, ny) == kFore) Put(out, x, y, kBack);
            }
    return out;
}

// Icon of size n from a shape test over the unit square, sampled 8 x 8 per pixel.
Pic IconPicture(int n, const std::function<bool(float, float)>& inside) {
    Pic p = MakePic(n, n, kBack);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int hits = 0;
            for (int k = 0; k < 64; ++k) hits += inside((x + (k % 8 + 0.5f) / 8) / n, (y + (k / 8 + 0.5f) / 8) / n);
            if (hits >= 32) Put(p, x, y, kFore);
        }
    }
    return p;
}

bool Ring(float x, float y, float cx, float cy, float r, float width) {
    return std::fabs(std::hypot(x - cx, y - cy) - r) < width * 0.5f;
}

// Play: a triangle in a ring.
bool PlayShape(float x, float y) {
    bool triangle = x > 0.37f && std::fabs(y - 0.5f) < (0.75f - x) * 0.62f;
    return Ring(x, y, 0.5f, 0.5f, 0.43f, 0.1f) || triangle;
}

// Exit: the power symbol, a ring open at the top with a bar through the gap.
bool ExitShape(float x, float y) {
    float angle = std::atan2(x - 0.5f, 0.54f - y);
    bool arc = Ring(x, y, 0.5f, 0.54f, 0.36f, 0.11f) && std::fabs(angle) > 0.65f;
    bool bar = std::fabs(x - 0.5f) < 0.056f && y > 0.06f && y < 0.54f;
    return arc || bar;
}

// Camera: a body with a viewfinder hump, a ringed lens and a flash window.
bool CameraShape(float x, float y) {
    float qx = std::max(std::fabs(x - 0.5f) - 0.36f, 0.0f), qy = std::max(std::fabs(y - 0.58f) - 0.2f, 0.0f);
    bool body = std::hypot(qx, qy) < 0.08f || (x > 0.32f && x < 0.64f && y > 0.17f && y < 0.32f);
    float lens = std::hypot(x - 0.5f, y - 0.58f);
    bool cutout = (lens > 0.13f && lens < 0.22f) || (std::fabs(x - 0.8f) < 0.05f && std::fabs(y - 0.44f) < 0.04f);
    return body && !cutout;
}

// Caption of a menu item, 32 x 12 or 64 x 24, on the background.
Pic LabelPicture(const char* text, bool big) {
    const int s = big ? 2 : 1;
    Pic p = MakePic(32 * s, 12 * s, kBack);
    DrawCaption(p, text, 2 * s, s);
    return p;
}

// Arrow 6 x 20 (doubled to 12 x 40): a triangle pointing left or right; pressed, it moves
// one pixel towards the icon and one row down.
Pic ArrowPicture(bool right, bool pressed, bool big) {
    static const char* kLeft[8] = {"....#.", "...##.", "..###.", ".####.", ".####.", "..###.", "...##.", "....#."};
    const int s = big ? 2 : 1;
    Pic p = MakePic(6 * s, 20 * s, kBack);
    int dx = pressed ? (right ? -1 : 1) : 0, dy = pressed ? 1 : 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            if (kLeft[r][c] == '#')
                for (int k = 0; k < s * s; ++k) {
                    int x = c * s + k % s, y = (6 + r) * s + k / s;
                    Put(p, (right ? p.w - 1 - x : x) + dx, y + dy, kFore);
                }
    return p;
}

// Preview sheet: pictures packed on shelves, four times enlarged later; transparent shows
// as a checker board, inverted as magenta.
struct Sheet {
    Image im = MakeImage(280, 200, Hex(0x607080));
    int x = 4, y = 4, shelf = 0;
};

void AddToSheet(Sheet& sh, const Pic& p) {
    if (sh.x + p.w + 4 > sh.im.w) {
        sh.x = 4;
        sh.y += sh.shelf + 4;
        sh.shelf = 0;
    }
    for (int y = 0; y < p.h && sh.y + y < sh.im.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            uint8_t v = Get(p, x, y);
            Rgb c = v == kBack ? Hex(0x181820) : v == kFore ? Hex(0xFFFFFF) : v == kClear ? (((x + y) & 1) ? Hex(0xA0A8B0) : Hex(0x808890)) : Hex(0xFF00FF);
            At(sh.im, sh.x + x, sh.y + y) = c;
        }
    sh.x += p.w + 4;
    sh.shelf = std::max(sh.shelf, p.h);
}

void NewShelf(Sheet& sh) { sh.x = sh.im.w; }

struct Output {
    Source src = BeginSource("gen_overlay", "overlay_bitmaps.h");
    Sheet sheet;
};

void Emit(Output& out, const std::string& name, const Pic& p) {
    std::vector<uint8_t> bytes = Pack(p);
    AddBytes(out.src, "const unsigned char " + name + "[" + std::to_string(bytes.size()) + "]", bytes);
    AddToSheet(out.sheet, p);
}
}  // namespace

int main(int argc, char** argv) {
    if (!ParseArgs(argc, argv, 0, "")) return 2;
    Output out;
    Emit(out, "BMP_VOLUMEBKG_SMALL", VolumePicture(false, false));
    Emit(out, "BMP_VOLUMEBKG_MUTED_SMALL", VolumePicture(false, true));
    Emit(out, "BMP_VOLUMEBKG_BIG", VolumePicture(true, false));
    Emit(out, "BMP_VOLUMEBKG_MUTED_BIG", VolumePicture(true, true));
    NewShelf(out.sheet);
    for (int n = 1; n <= 10; ++n) Emit(out, "BMP_VOLUME_NUMBER_" + std::to_string(n), DigitPicture(n - 1));
    // Bitmap 1 is Play, 2 Exit, 3 Camera.
    const struct {
        bool (*shape)(float, float);
        const char* label;
    } items[] = {{PlayShape, "Play"}, {ExitShape, "Exit"}, {CameraShape, "Camera"}};
    for (bool big : {false, true}) {
        NewShelf(out.sheet);
        const std::string size = big ? "BIG_" : "SMALL_";
        for (int i = 0; i < 3; ++i) Emit(out, "BMP_TINYMENU_ICON_" + size + std::to_string(i + 1), IconPicture(big ? 40 : 20, items[i].shape));
        for (int i = 0; i < 3; ++i) Emit(out, "BMP_TINYMENU_LABEL_" + size + std::to_string(i + 1), LabelPicture(items[i].label, big));
        for (int i = 0; i < 4; ++i) Emit(out, "BMP_TINYMENU_ARROWS_" + size + std::to_string(i + 1), ArrowPicture(i & 1, i >= 2, big));
    }
    return SaveSource(out.src, argv[1]) && WritePng(std::string(argv[2]) + "/overlay_bitmaps.png", out.sheet.im, 4) ? 0 : 1;
}
