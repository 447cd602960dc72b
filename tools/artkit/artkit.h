// Shared helpers of the art generators: float pictures, masks, distance fields, text
// through FreeType, pixel-format conversions with dithering, PNG previews and the writer
// of the generated C++ sources. Everything is deterministic: no clocks, no global random
// state, only integer hashes for noise.
#ifndef ARTKIT_H
#define ARTKIT_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Colour with components 0..1 (display-referred, no gamma handling).
struct Rgb {
    float r, g, b;
};

// A picture of floating-point colours, row-major.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;
};

// Coverage or any scalar field, row-major.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
};

Image MakeImage(int w, int h, Rgb fill);
Mask MakeMask(int w, int h, float fill);
inline Rgb& At(Image& im, int x, int y) { return im.px[size_t(y) * im.w + x]; }
inline Rgb At(const Image& im, int x, int y) { return im.px[size_t(y) * im.w + x]; }
inline float& At(Mask& m, int x, int y) { return m.v[size_t(y) * m.w + x]; }
inline float At(const Mask& m, int x, int y) { return m.v[size_t(y) * m.w + x]; }
// Bilinear sample with the edge clamped.
float Sample(const Mask& m, float x, float y);

// Small maths helpers.
float Clamp01(float v);
float Smooth(float e0, float e1, float v);  // smoothstep
float Mix(float a, float b, float t);
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb c, float k);
Rgb Add(Rgb a, Rgb b);
Rgb Hex(uint32_t rrggbb);
// A colour from a list of (position 0..1, colour) stops, linearly interpolated.
struct Stop {
    float pos;
    Rgb col;
};
Rgb Gradient(const std::vector<Stop>& stops, float t);
// Hue 0..1 with saturation and value, for rainbow effects.
Rgb Hsv(float h, float s, float v);

// Deterministic noise: an integer hash, value noise and fractal noise. The period
// arguments make the noise tile (0 = no tiling).
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);
float ValueNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
float Fbm(float x, float y, int octaves, uint32_t seed, int periodX = 0, int periodY = 0);
// Threshold 0..1 of an 8 x 8 ordered dither at a pixel.
float Bayer8(int x, int y);

// Signed distance (in pixels) to the edge of the shape mask > 0.5: positive inside,
// negative outside. Exact Euclidean transform.
Mask SignedDistance(const Mask& shape);
// Area-averaging resize (for downsampling supersampled pictures and masks).
Mask ResizeMask(const Mask& m, int w, int h);
Image Downsample(const Image& im, int factor);
// A w x h picture whose pixels average ss x ss samples of shade(x, y), with x and y in
// pixel units of the picture (pixel centres at half-integers).
Image RenderSupersampled(int w, int h, int ss, const std::function<Rgb(float, float)>& shade);

// Text through FreeType: the string rendered at emPx pixels per em with the tight
// bounding box of its ink; tracking adds pixels between letters. Returns an empty mask
// and prints the reason when the font cannot be used.
Mask RenderText(const std::string& fontPath, const std::string& text, float emPx,
                float tracking = 0.0f);
// The same text fitted into exactly w x h pixels (its ink box stretched to fill it),
// rendered at a higher resolution and area-averaged down.
Mask RenderTextFitted(const std::string& fontPath, const std::string& text, int w, int h,
                      float tracking = 0.0f);

// Pixel formats. RGB565 with an ordered-dither threshold in 0..1 (0.5 = rounding).
uint16_t ToRgb565(Rgb c, float dither = 0.5f);
Rgb FromRgb565(uint16_t v);
// The nearest colour that is not the magenta colour key (0xF81F) of the RGB layer.
uint16_t AvoidMagentaKey(uint16_t v);
// YUY2 bytes (Y0 U Y1 V per pixel pair) with chroma averaged over each pair and the luma
// and chroma dithered so that gradients show no steps; the width must be even.
std::vector<uint8_t> ToYuy2(const Image& im);
// The picture the display shows for YUY2 bytes (integer studio-range conversion).
Image FromYuy2(const std::vector<uint8_t>& yuy2, int w, int h);

// Previews: 8-bit RGB PNG, optionally enlarged by an integer factor (nearest pixel).
bool WritePng(const std::string& path, const Image& im, int zoom = 1);

// Generated C++ source: a header include followed by arrays, saved atomically.
struct Source {
    std::string text;
};
Source BeginSource(const std::string& generator, const std::string& header);
void AddBytes(Source& s, const std::string& decl, const std::vector<uint8_t>& data);
void AddWords(Source& s, const std::string& decl, const std::vector<uint16_t>& data);
bool SaveSource(const Source& s, const std::string& path);

// Command line of every generator: <output.cpp> <preview dir> [extra arguments]; prints
// the usage and returns false when arguments are missing.
bool ParseArgs(int argc, char** argv, int extra, const char* usage);

#endif  // ARTKIT_H
