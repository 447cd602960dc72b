// YUV to RGB row conversion: lookup tables everywhere, SSE2 where the processor has it.
#include "mox_yuvConvert.h"

#include <cstring>

#include "mox_colourMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace {
// The formulas on eight pixels at once, in 16-bit lanes with 32-bit products where a
// product can pass 16 bits; packing with saturation does the clamps.
struct Vectors {
    // madd multiplies the low half of each 32-bit lane by A and the high half by B and adds the
    // two, so the chroma lanes must hold Cb low and Cr high.
    __m128i cbCoef[4], crCoef[4];  // per quadrant: A | B << 16, as madd takes them
    __m128i lumaOffset, lumaGain;  // brightness - 128, contrast + 8
    // False when brightness and contrast are both 0. The luma formula then gives (y - 128) * 8 / 8
    // + 128 = y, so LumaY can skip it.
    bool bLumaAdjusted;
    bool bOneQuadrant;  // all four quadrants have the same coefficients
};

Vectors VectorsOf(const MOX_YUVAdjust& a) {
    Vectors v;
    for (int q = 0; q < 4; ++q) {
        // The casts to uint16_t stop a negative A from spreading its sign bits over B: A = -1 with
        // B = 2 packs to 0x0002FFFF.
        v.cbCoef[q] = _mm_set1_epi32(int(uint16_t(a.scCbA[q]) | uint32_t(uint16_t(a.scCbB[q])) << 16));
        v.crCoef[q] = _mm_set1_epi32(int(uint16_t(a.scCrA[q]) | uint32_t(uint16_t(a.scCrB[q])) << 16));
    }
    v.lumaOffset = _mm_set1_epi16(int16_t(a.scBrightness - 128));
    v.lumaGain = _mm_set1_epi32(a.ucContrast + 8);
    v.bLumaAdjusted = a.scBrightness != 0 || a.ucContrast != 0;
    // Compares quadrants 1 to 3 with quadrant 0. When they agree, ChromaDE can use quadrant 0
    // throughout and skip working out signs.
    v.bOneQuadrant = true;
    for (int q = 1; q < 4; ++q)
        v.bOneQuadrant &= a.scCbA[q] == a.scCbA[0] && a.scCbB[q] == a.scCbB[0] &&
                          a.scCrA[q] == a.scCrA[0] && a.scCrB[q] == a.scCrB[0];
    return v;
}

}  // namespace
#endif

// One set of settings in the forms both paths need: tables for the portable loops, vectors for
// SSE2. Build must keep them in step, because a vector loop hands its last few pixels to the table
// code within the same row.
struct MOX_YUVConverter {
    MOX_YUVAdjust adjust;
    // Needed apart from adjust: a converter that was never built holds zeroed settings, and a
    // first request for equal settings would otherwise look as if the tables were ready.
    bool bBuilt;
    // Tables: the adjusted luma's term plus a bias that keeps every (sum >> 8) an index of
    // the clamp table; the adjusted chroma of each U | V << 8; the chroma terms.
    int32_t nLuma[256];
    uint16_t usChroma[65536];  // Cb' | Cr' << 8
    int32_t nRed[256], nGreenU[256], nGreenV[256], nBlue[256];
    // Entry i holds i - kClampBias clamped to 0..255, so the table covers results from -320 to
    // 703.
    uint8_t ucClamp[1024];
#if defined(__SSE2__)
    Vectors vectors;
#endif
};

namespace {
// With the coefficients used in PixelsBGRX, blue reaches furthest: (298 * -16 + 517 * -128) >> 8 =
// -278 and (298 * 239 + 517 * 127) >> 8 = 534. With the bias these become indices 42 and 854,
// inside the 1024 entries.
constexpr int kClampBias = 320;
MOX_YUVConverter s_conv;

// Contrast scales the distance from 128 in eighths, after brightness is added. With brightness 0
// and contrast 8, y = 148 gives 20 * 16 / 8 + 128 = 168. The division rounds toward zero, which
// the vector path has to imitate.
int AdjustedLuma(const MOX_YUVAdjust& a, int y) {
    return MOX_Clamp255((y + a.scBrightness - 128) * (a.ucContrast + 8) / 8 + 128);
}
// Cb' | Cr' << 8 of one U, V pair: the quadrant's coefficients, each result clamped.
uint16_t AdjustedChroma(const MOX_YUVAdjust& a, int u, int v) {
    const int cb = u - 128, cr = v - 128;
    // Quadrants run 0: both not negative, 1: only Cb negative, 2: both negative, 3: only Cr
    // negative. Zero counts as positive. ChromaDE picks by the same numbering, and the two must
    // change together.
    const int q = cr >= 0 ? (cb >= 0 ? 0 : 1) : (cb < 0 ? 2 : 3);
    // A coefficient of 64 stands for 1. With A = 64 and B = 0, u = 200 gives 72 * 64 / 64 + 128 =
    // 200, unchanged.
    const int nCb = MOX_Clamp255((a.scCbA[q] * cb + a.scCbB[q] * cr) / 64 + 128);
    const int nCr = MOX_Clamp255((a.scCrA[q] * cb + a.scCrB[q] * cr) / 64 + 128);
    return uint16_t(nCb | nCr << 8);
}

// Rebuilds only what the new settings affect, by comparing them with the ones stored last time. A
// call with unchanged settings leaves the tables alone.
void Build(MOX_YUVConverter& c, const MOX_YUVAdjust& a) {
    // These tables do not depend on the settings, so they are filled once.
    if (!c.bBuilt) {
        for (int i = 0; i < 1024; ++i) c.ucClamp[i] = uint8_t(MOX_Clamp255(i - kClampBias));
        for (int i = 0; i < 256; ++i) {
            c.nRed[i] = MOX_RedTerm(i);
            c.nGreenU[i] = MOX_GreenTermU(i);
            c.nGreenV[i] = MOX_GreenTermV(i);
            c.nBlue[i] = MOX_BlueTerm(i);
        }
    }
    const bool bLuma = !c.bBuilt || a.scBrightness != c.adjust.scBrightness ||
                       a.ucContrast != c.adjust.ucContrast;
    // The bias goes in here, times 256 because the sum is shifted right by 8 later. The chroma
    // terms carry none, so each sum holds it exactly once.
    if (bLuma)
        for (int y = 0; y < 256; ++y)
            c.nLuma[y] = MOX_LumaTerm(AdjustedLuma(a, y)) + kClampBias * 256;
    // Checked apart from luma because the chroma table has 65536 entries: a change of brightness
    // alone recomputes just 256.
    const bool bSameHue = std::memcmp(a.scCbA, c.adjust.scCbA, 4) == 0 &&
                          std::memcmp(a.scCbB, c.adjust.scCbB, 4) == 0 &&
                          std::memcmp(a.scCrA, c.adjust.scCrA, 4) == 0 &&
                          std::memcmp(a.scCrB, c.adjust.scCrB, 4) == 0;
    if (!c.bBuilt || !bSameHue)
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u) c.usChroma[u | v << 8] = AdjustedChroma(a, u, v);
#if defined(__SSE2__)
    c.vectors = VectorsOf(a);
#endif
    // Stored last, since the comparisons above need the previous settings.
    c.adjust = a;
    c.bBuilt = true;
}

// One pixel through the tables, given its chroma's terms.
inline uint32_t TablePixel(const MOX_YUVConverter& c, int y, int32_t oB, int32_t oG,
                           int32_t oR) {
    // The bias keeps the sums from going negative, so the shift gives a valid index. Blue lands in
    // the low byte, then green, then red; the top byte stays 0.
    const int32_t l = c.nLuma[y];
    return uint32_t(c.ucClamp[(l + oB) >> 8]) | uint32_t(c.ucClamp[(l + oG) >> 8]) << 8 |
           uint32_t(c.ucClamp[(l + oR) >> 8]) << 16;
}
// Takes U | V << 8 and goes through the adjusted chroma first, so the term tables are indexed by
// Cb' and Cr', not by the raw values.
inline void ChromaTerms(const MOX_YUVConverter& c, uint32_t uv, int32_t* oB, int32_t* oG,
                        int32_t* oR) {
    const uint32_t ch = c.usChroma[uv];
    *oB = c.nBlue[ch & 0xFF];
    *oG = c.nGreenU[ch & 0xFF] + c.nGreenV[ch >> 8];
    *oR = c.nRed[ch >> 8];
}
}  // namespace

// There is one shared converter, so a reference obtained earlier follows the settings of the
// latest call. Convert with it before asking for other settings.
const MOX_YUVConverter& MOX_YUVConverterFor(const MOX_YUVAdjust& a) {
    Build(s_conv, a);
    return s_conv;
}

// Each four-byte word is Y0, U, Y1, V: two pixels sharing one chroma pair, hence a single
// ChromaTerms call per word.
void MOX_ConvertYUY2_Portable(const MOX_YUVConverter& c, const uint8_t* w, int nWords,
                              uint32_t* pOut, int nRepeat) {
    for (int i = 0; i < nWords; ++i, w += 4) {
        int32_t oB, oG, oR;
        ChromaTerms(c, uint32_t(w[1]) | uint32_t(w[3]) << 8, &oB, &oG, &oR);
        const uint32_t p0 = TablePixel(c, w[0], oB, oG, oR);
        const uint32_t p1 = TablePixel(c, w[2], oB, oG, oR);
        // Only 2 doubles the pixels; any other value writes each once.
        if (nRepeat == 2) {
            pOut[0] = pOut[1] = p0;
            pOut[2] = pOut[3] = p1;
            pOut += 4;
        } else {
            pOut[0] = p0;
            pOut[1] = p1;
            pOut += 2;
        }
    }
}

// Neighbouring pixels mostly share their chroma (and often repeat outright), so the
// chroma terms are looked up only when the chroma changes.
void MOX_ConvertYUVX_Portable(const MOX_YUVConverter& c, const uint32_t* pIn, int n,
                              uint32_t* pOut) {
    // No 16-bit chroma value can equal this, so the first pixel is sure to fetch its terms.
    uint32_t ulLastUV = ~0u;
    int32_t oB = 0, oG = 0, oR = 0;
    for (int i = 0; i < n; ++i) {
        // Y is the low byte, U the next, V the third; the top byte is ignored.
        const uint32_t p = pIn[i], uv = p >> 8 & 0xFFFF;
        if (uv != ulLastUV) {
            ulLastUV = uv;
            ChromaTerms(c, uv, &oB, &oG, &oR);
        }
        pOut[i] = TablePixel(c, int(p & 0xFF), oB, oG, oR);
    }
}

void MOX_PackPixels24_Portable(const uint32_t* pIn, int n, uint8_t* pOut) {
    for (int i = 0; i < n; ++i, pOut += 3) {
        pOut[0] = uint8_t(pIn[i]);
        pOut[1] = uint8_t(pIn[i] >> 8);
        pOut[2] = uint8_t(pIn[i] >> 16);
    }
}

void MOX_Widen565_Portable(const uint8_t* p, int n, uint32_t* pOut, int nRepeat) {
    for (int i = 0; i < n; ++i, p += 2) {
        const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        // The fields move to the top of their bytes and the freed low bits stay 0, so 0xFFFF
        // becomes 0xF8FCF8, not 0xFFFFFF.
        const uint32_t c = (v & 0x1F) << 3 | (v & 0x7E0) << 5 | (v & 0xF800) << 8;
        for (int r = 0; r < nRepeat; ++r) *pOut++ = c;
    }
}

void MOX_KeyOver_Portable(uint32_t* pRow, uint8_t* pFlags, const uint32_t* pLayer, int n,
                          uint32_t ulKey) {
    for (int i = 0; i < n; ++i) {
        // A key-coloured pixel is see-through only where something was drawn before; on an empty
        // spot it is written like any other. All 32 bits are compared, so the key's top byte must
        // match the layer's too.
        if (!(pLayer[i] == ulKey && pFlags[i])) pRow[i] = pLayer[i];
        pFlags[i] = 1;
    }
}

void MOX_UnpackPixels24(const uint8_t* pIn, int n, uint32_t* pOut) {
    for (int i = 0; i < n; ++i, pIn += 3)
        pOut[i] = uint32_t(pIn[0]) | uint32_t(pIn[1]) << 8 | uint32_t(pIn[2]) << 16;
}

#if defined(__SSE2__)
namespace {
// Takes a where the mask bits are set and b elsewhere; the masks used here are all ones or all
// zeros in each lane.
inline __m128i Select(__m128i m, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
}
// 32-bit lanes divided by 2^n, rounding toward zero.
template <int n>
inline __m128i DivPow2(__m128i x) {
    // An arithmetic shift alone rounds down, unlike C's division in the table code. Negative lanes
    // therefore get 2^n - 1 added first: for n = 3, -9 + 7 = -2 and -2 >> 3 = -1, the same as -9 /
    // 8, where a bare shift gives -2.
    const __m128i bias = _mm_srli_epi32(_mm_srai_epi32(x, 31), 32 - n);
    return _mm_srai_epi32(_mm_add_epi32(x, bias), n);
}
// 16-bit lanes clamped to 0..255.
inline __m128i Clamp255(__m128i x) {
    return _mm_min_epi16(_mm_max_epi16(x, _mm_setzero_si128()), _mm_set1_epi16(255));
}

// Four chroma pairs (U | V << 16 in each 32-bit lane) to the 16-bit lanes
// d0..d3, e0..e3 with d = Cb' - 128, e = Cr' - 128.
inline __m128i ChromaDE(const Vectors& k, __m128i uv) {
    const __m128i cbcr = _mm_sub_epi16(uv, _mm_set1_epi16(128));
    __m128i cbCoef = k.cbCoef[0], crCoef = k.crCoef[0];
    if (!k.bOneQuadrant) {
        // Cb sits in the low half of the lane, so its sign is moved to bit 31 before being spread
        // over the lane. Cr already has its sign there.
        const __m128i negCb = _mm_srai_epi32(_mm_slli_epi32(cbcr, 16), 31);
        const __m128i negCr = _mm_srai_epi32(cbcr, 31);
        cbCoef = Select(negCr, Select(negCb, k.cbCoef[2], k.cbCoef[3]),
                        Select(negCb, k.cbCoef[1], cbCoef));
        crCoef = Select(negCr, Select(negCb, k.crCoef[2], k.crCoef[3]),
                        Select(negCb, k.crCoef[1], crCoef));
    }
    // A * cb + B * cr in 32 bits, then over 64 rounding toward zero, as in AdjustedChroma.
    const __m128i cb = DivPow2<6>(_mm_madd_epi16(cbcr, cbCoef));
    const __m128i cr = DivPow2<6>(_mm_madd_epi16(cbcr, crCoef));
    // Adding 128, clamping to 0..255 and taking 128 off again is a clamp to -128..127.
    return _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(cb, cr), _mm_set1_epi16(-128)),
                         _mm_set1_epi16(127));
}

// Eight lumas (16-bit lanes) to Y' - 16.
inline __m128i LumaY(const Vectors& k, __m128i y) {
    if (k.bLumaAdjusted) {
        const __m128i t = _mm_add_epi16(y, k.lumaOffset);
        const __m128i z = _mm_setzero_si128();
        // (t, 0) pairs times (gain, 0): t x gain in 32 bits.
        const __m128i lo = DivPow2<3>(_mm_madd_epi16(_mm_unpacklo_epi16(t, z), k.lumaGain));
        const __m128i hi = DivPow2<3>(_mm_madd_epi16(_mm_unpackhi_epi16(t, z), k.lumaGain));
        // Puts the centre of 128 back and clamps, which completes the formula of AdjustedLuma.
        y = Clamp255(_mm_add_epi16(_mm_packs_epi32(lo, hi), _mm_set1_epi16(128)));
    }
    return _mm_sub_epi16(y, _mm_set1_epi16(16));
}

// Eight pixels from Y' - 16, d and e (16-bit lanes, pixel i in lane i) to BGRX.
inline void PixelsBGRX(__m128i y, __m128i d, __m128i e, __m128i* pLo, __m128i* pHi) {
    // Luma is paired with one chroma at a time so that a single madd yields both products already
    // added.
    const __m128i ye0 = _mm_unpacklo_epi16(y, e), ye1 = _mm_unpackhi_epi16(y, e);
    const __m128i yd0 = _mm_unpacklo_epi16(y, d), yd1 = _mm_unpackhi_epi16(y, d);
    const __m128i kR = _mm_set1_epi32(298 | 409 << 16);
    const __m128i kB = _mm_set1_epi32(298 | 517 << 16);
    // Green needs three inputs and madd takes two, so it is split: luma and d here, e in kGe,
    // whose luma weight is 0 so that luma is not counted twice.
    const __m128i kGd = _mm_set1_epi32(int(298u | uint32_t(uint16_t(-100)) << 16));
    const __m128i kGe = _mm_set1_epi32(int(uint32_t(uint16_t(-208)) << 16));
    // Sums stay in 32 bits until after the shift, because a product such as 517 * 127 = 65659 does
    // not fit in 16.
    const __m128i r = _mm_packs_epi32(_mm_srai_epi32(_mm_madd_epi16(ye0, kR), 8),
                                      _mm_srai_epi32(_mm_madd_epi16(ye1, kR), 8));
    const __m128i b = _mm_packs_epi32(_mm_srai_epi32(_mm_madd_epi16(yd0, kB), 8),
                                      _mm_srai_epi32(_mm_madd_epi16(yd1, kB), 8));
    const __m128i g0 = _mm_add_epi32(_mm_madd_epi16(yd0, kGd), _mm_madd_epi16(ye0, kGe));
    const __m128i g1 = _mm_add_epi32(_mm_madd_epi16(yd1, kGd), _mm_madd_epi16(ye1, kGe));
    const __m128i g = _mm_packs_epi32(_mm_srai_epi32(g0, 8), _mm_srai_epi32(g1, 8));
    const __m128i bg = _mm_packus_epi16(b, g);  // clamps to 0..255
    const __m128i rz = _mm_unpacklo_epi8(_mm_packus_epi16(r, r), _mm_setzero_si128());
    // Blue fills the low eight bytes of bg and green the high eight. Interleaving them gives B, G
    // pairs, and interleaving those with R, 0 pairs gives B, G, R, 0 in memory.
    const __m128i bgPairs = _mm_unpacklo_epi8(bg, _mm_srli_si128(bg, 8));
    *pLo = _mm_unpacklo_epi16(bgPairs, rz);
    *pHi = _mm_unpackhi_epi16(bgPairs, rz);
}

inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
// Eight pixels, each nRepeat (1 or 2) times; returns where the next ones go.
inline uint32_t* StorePixels(uint32_t* pOut, __m128i lo, __m128i hi, int nRepeat) {
    if (nRepeat == 1) {
        Store(pOut, lo);
        Store(pOut + 4, hi);
        return pOut + 8;
    }
    // Each lane is paired with itself, so pixels 0 and 1 come out as 0, 0, 1, 1.
    Store(pOut, _mm_unpacklo_epi32(lo, lo));
    Store(pOut + 4, _mm_unpackhi_epi32(lo, lo));
    Store(pOut + 8, _mm_unpacklo_epi32(hi, hi));
    Store(pOut + 12, _mm_unpackhi_epi32(hi, hi));
    return pOut + 16;
}
}  // namespace

void MOX_ConvertYUY2(const MOX_YUVConverter& c, const uint8_t* pWords, int nWords,
                     uint32_t* pOut, int nRepeat) {
    const Vectors& k = c.vectors;
    int i = 0;
    // Four words make eight pixels, one full vector of luma.
    for (; i + 4 <= nWords; i += 4, pWords += 16) {
        const __m128i w = Load(pWords);
        const __m128i y = LumaY(k, _mm_and_si128(w, _mm_set1_epi16(0xFF)));
        // The odd bytes are U, V, U, V; shifted down they form the U | V << 16 lanes that ChromaDE
        // expects.
        const __m128i de = ChromaDE(k, _mm_srli_epi16(w, 8));
        // Each word's chroma serves its two pixels.
        const __m128i d = _mm_unpacklo_epi16(de, de), e = _mm_unpackhi_epi16(de, de);
        __m128i lo, hi;
        PixelsBGRX(y, d, e, &lo, &hi);
        pOut = StorePixels(pOut, lo, hi, nRepeat);
    }
    // Both pointers have already moved past the finished words, so only the count is reduced by i.
    MOX_ConvertYUY2_Portable(c, pWords, nWords - i, pOut, nRepeat);
}

void MOX_ConvertYUVX(const MOX_YUVConverter& c, const uint32_t* pIn, int n, uint32_t* pOut) {
    const Vectors& k = c.vectors;
    int i = 0;
    const __m128i lowByte = _mm_set1_epi32(0xFF), vMask = _mm_set1_epi32(0xFF0000);
    for (; i + 8 <= n; i += 8) {
        const __m128i a = Load(pIn + i), b = Load(pIn + i + 4);
        const __m128i y =
            LumaY(k, _mm_packs_epi32(_mm_and_si128(a, lowByte), _mm_and_si128(b, lowByte)));
        // U | V << 16 in each lane: U moves down a byte, V stays.
        const __m128i deA = ChromaDE(k, _mm_or_si128(_mm_and_si128(_mm_srli_epi32(a, 8), lowByte),
                                                     _mm_and_si128(a, vMask)));
        const __m128i deB = ChromaDE(k, _mm_or_si128(_mm_and_si128(_mm_srli_epi32(b, 8), lowByte),
                                                     _mm_and_si128(b, vMask)));
        __m128i lo, hi;
        // ChromaDE returns four d then four e. Joining the low halves gives d for all eight
        // pixels, joining the high halves gives e, in pixel order.
        PixelsBGRX(y, _mm_unpacklo_epi64(deA, deB), _mm_unpackhi_epi64(deA, deB), &lo, &hi);
        Store(pOut + i, lo);
        Store(pOut + i + 4, hi);
    }
    MOX_ConvertYUVX_Portable(c, pIn + i, n - i, pOut + i);
}

void MOX_Widen565(const uint8_t* p, int n, uint32_t* pOut, int nRepeat) {
    int i = 0;
    for (; i + 8 <= n; i += 8, p += 16) {
        const __m128i v = Load(p);
        const __m128i bg = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x1F)), 3),
                                        _mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x7E0)), 5));
        // The logical shift leaves red in the low byte with a zero above it, which becomes the
        // pixel's empty top byte.
        const __m128i r = _mm_srli_epi16(_mm_and_si128(v, _mm_set1_epi16(int16_t(0xF800))), 8);
        const __m128i lo = _mm_unpacklo_epi16(bg, r), hi = _mm_unpackhi_epi16(bg, r);
        pOut = StorePixels(pOut, lo, hi, nRepeat);
    }
    MOX_Widen565_Portable(p, n - i, pOut, nRepeat);
}

void MOX_KeyOver(uint32_t* pRow, uint8_t* pFlags, const uint32_t* pLayer, int n, uint32_t ulKey) {
    const __m128i key = _mm_set1_epi32(int(ulKey)), z = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        int32_t nFlags;
        std::memcpy(&nFlags, pFlags + i, 4);
        // Widens four flag bytes to 32-bit lanes so that they line up with the pixel masks. Any
        // nonzero flag counts as drawn, as in the portable loop.
        const __m128i f = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(nFlags), z), z);
        const __m128i c = Load(pLayer + i);
        // Set where the layer has the key colour and the flag is not zero; there the row keeps its
        // pixel.
        const __m128i keep = _mm_andnot_si128(_mm_cmpeq_epi32(f, z), _mm_cmpeq_epi32(c, key));
        Store(pRow + i, Select(keep, Load(pRow + i), c));
        std::memset(pFlags + i, 1, 4);
    }
    MOX_KeyOver_Portable(pRow + i, pFlags + i, pLayer + i, n - i, ulKey);
}

// Four pixels to 12 bytes: each 64-bit half closes its gap, then the upper half moves
// down next to the lower. A 16-byte store is used while two more pixels follow.
void MOX_PackPixels24(const uint32_t* pIn, int n, uint8_t* pOut) {
    const __m128i lowDword = _mm_set_epi32(0, -1, 0, -1), low3 = _mm_set1_epi32(0xFFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4, pOut += 12) {
        // The top bytes must be cleared, since the OR below would mix them into the neighbouring
        // pixel.
        const __m128i v = _mm_and_si128(Load(pIn + i), low3);
        const __m128i halves = _mm_or_si128(_mm_and_si128(v, lowDword),
                                            _mm_srli_epi64(_mm_andnot_si128(lowDword, v), 8));
        const __m128i x = _mm_or_si128(_mm_move_epi64(halves),
                                       _mm_slli_si128(_mm_srli_si128(halves, 8), 6));
        // The wide store writes 4 bytes beyond the 12 that count. Two more pixels bring 6 bytes
        // that overwrite them; one would bring only 3. With n = 5 the first group therefore takes
        // the exact 8 + 4 byte store.
        if (i + 6 <= n) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), x);
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pOut), x);
            const uint32_t ulLast = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(x, 8)));
            std::memcpy(pOut + 8, &ulLast, 4);
        }
    }
    MOX_PackPixels24_Portable(pIn + i, n - i, pOut);
}

#else  // no vector unit: the tables serve

// The same functions exist in both builds, so callers need no condition of their own.
void MOX_ConvertYUY2(const MOX_YUVConverter& c, const uint8_t* pWords, int nWords,
                     uint32_t* pOut, int nRepeat) {
    MOX_ConvertYUY2_Portable(c, pWords, nWords, pOut, nRepeat);
}
void MOX_ConvertYUVX(const MOX_YUVConverter& c, const uint32_t* pIn, int n, uint32_t* pOut) {
    MOX_ConvertYUVX_Portable(c, pIn, n, pOut);
}
void MOX_PackPixels24(const uint32_t* pIn, int n, uint8_t* pOut) {
    MOX_PackPixels24_Portable(pIn, n, pOut);
}
void MOX_Widen565(const uint8_t* p, int n, uint32_t* pOut, int nRepeat) {
    MOX_Widen565_Portable(p, n, pOut, nRepeat);
}
void MOX_KeyOver(uint32_t* pRow, uint8_t* pFlags, const uint32_t* pLayer, int n, uint32_t ulKey) {
    MOX_KeyOver_Portable(pRow, pFlags, pLayer, n, ulKey);
}

#endif
