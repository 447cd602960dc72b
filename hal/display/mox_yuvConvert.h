// Row kernels of the compositor: YUV to RGB conversion under the colour adjustments,
// RGB565 widening, the colour-keyed layer, and packing of 4-byte pixels into the 3-byte
// picture. They take plain arguments and
// know nothing of the layer records.
//
// Pixel forms, each a u32 with the top byte 0:
//   BGRX: blue | green << 8 | red << 16 (in memory: blue, green, red, 0, the picture's order)
//   YUVX: Y | U << 8 | V << 16
// Every kernel gives the same result bit for bit as the per-pixel formulas (adjusted luma
// and chroma, then MOX_YUY2toRGBColor). Where the processor allows (SSE2 on x86-64, AVX2
// where present) the kernels work on many pixels at once; what is left over, and every
// pixel on other processors, goes through lookup tables.
#ifndef MOX_YUVCONVERT_H
#define MOX_YUVCONVERT_H

#include <cstdint>

// Brightness, contrast, and hue and saturation per chroma quadrant (0: Cb >= 0, Cr >= 0;
// 1: Cb < 0, Cr >= 0; 2: both < 0; 3: Cb >= 0, Cr < 0).
struct MOX_YUVAdjust {
    int8_t scBrightness;
    uint8_t ucContrast;
    int8_t scCbA[4], scCbB[4], scCrA[4], scCrB[4];
};

// A converter for one set of adjustments: its tables and its vector constants.
struct MOX_YUVConverter;

// The converter for these adjustments. There is one, rebuilt only when they change; the
// reference stays valid until the next call. Main thread only.
const MOX_YUVConverter& MOX_YUVConverterFor(const MOX_YUVAdjust& a);

// nWords YUY2 words (Y0 U Y1 V) at pWords to 2 x nWords BGRX pixels, each written
// nRepeat times in a row (1, or 2 for a picture shown twice as wide): pOut receives
// 2 x nWords x nRepeat pixels. The chroma of a word is converted once for its two pixels.
void MOX_ConvertYUY2(const MOX_YUVConverter& c, const uint8_t* pWords, int nWords,
                     uint32_t* pOut, int nRepeat);
// The same words under a colour-keyed layer at full opacity, in one step: pLayer holds
// one colour for each source pixel (2 x nWords), shown nRepeat times like it. Each
// output pixel is the converted one where its layer colour equals ulKey, the layer colour
// elsewhere. Words under no key are not converted.
void MOX_ConvertYUY2Keyed(const MOX_YUVConverter& c, const uint8_t* pWords, int nWords,
                          int nRepeat, const uint32_t* pLayer, uint32_t ulKey, uint32_t* pOut);
// n YUVX pixels to BGRX; pOut may be pIn.
void MOX_ConvertYUVX(const MOX_YUVConverter& c, const uint32_t* pIn, int n, uint32_t* pOut);
// n little-endian RGB565 pixels at p to BGRX (components widened with low bits 0).
void MOX_Widen565Row(const uint8_t* p, int n, uint32_t* pOut);
// A colour-keyed layer at full opacity over a row: where pLayer[i] equals ulKey and
// pFlags[i] is set, pRow[i] stays; everywhere else it becomes pLayer[i]. Every flag is
// set afterwards.
void MOX_KeyOver(uint32_t* pRow, uint8_t* pFlags, const uint32_t* pLayer, int n, uint32_t ulKey);
// The low three bytes of n pixels, in order, to pOut (3 n bytes).
void MOX_PackPixels24(const uint32_t* pIn, int n, uint8_t* pOut);
// n three-byte pixels to u32 pixels (top byte 0).
void MOX_UnpackPixels24(const uint8_t* pIn, int n, uint32_t* pOut);

// Limits the kernels to vector units of at most nBits bits: 0 (lookup tables only), 128
// (SSE2) or 256 (AVX2); never above what this build and processor have, which is also
// the default. Returns the width now used. For tests and the benchmark's floor.
int MOX_YUVConvert_UseVectorBits(int nBits);

#endif  // MOX_YUVCONVERT_H
