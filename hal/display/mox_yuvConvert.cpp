// YUV to RGB row conversion: lookup tables everywhere, SSE2 where the processor has it.
#include "mox_yuvConvert.h"

#include <cstring>

#include "mox_colourMath.h"

// Converts and combines rows of pixels by handing each row to a chain of kernels, widest vectors
// first, and finishing the remainder with table lookups. One static converter holds the tables and
// the adjustments they were built from. The vector kernels read only those adjustments and derive
// their own constants, while the plain forms read the tables, so both must follow the same
// arithmetic for a row to show no seam. The chain's starting point is another static, chosen on
// first use or set by MOX_YUVConvert_UseVectorBits. A caller first gets the converter for its
// adjustments, then passes it to the conversion calls.
struct MOX_YUVConverter {
    MOX_YUVAdjust adjust;
    bool bBuilt;
    // Tables: the adjusted luma's term plus a bias that keeps every (sum >> 8) an index of
    // the clamp table; the adjusted chroma of each U | V << 8; the chroma terms.
    int32_t nLuma[256];
    uint16_t usChroma[65536];  // Cb' | Cr' << 8
    int32_t nRed[256], nGreenU[256], nGreenV[256], nBlue[256];
    uint8_t ucClamp[1024];
};

namespace {
// With the weights the vector kernels use, blue has the widest range: (298 * -16 + 517 * -128) >>
// 8 is -278 and (298 * 239 + 517 * 127) >> 8 is 534. The bias turns these into indexes 42 and 854,
// inside the 1024 entries.
constexpr int kClampBias = 320;
MOX_YUVConverter s_conv;

int AdjustedLuma(const MOX_YUVAdjust& a, int y) {
    // Contrast 0 is a gain of 8/8, so it changes nothing. With y 200, brightness 10 and contrast
    // 4, 82 * 12 / 8 is 123 and the result 251. The division rounds toward zero, which the vector
    // form imitates; a plain shift would differ for negative values.
    return MOX_Clamp255((y + a.scBrightness - 128) * (a.ucContrast + 8) / 8 + 128);
}
// Cb' | Cr' << 8 of one U, V pair: the quadrant's coefficients, each result clamped.
uint16_t AdjustedChroma(const MOX_YUVAdjust& a, int u, int v) {
    const int cb = u - 128, cr = v - 128;
    // The quadrant comes from the unadjusted signs, with zero counted as positive. U 100 and V 150
    // give cb -28 and cr 22, so quadrant 1.
    const int q = cr >= 0 ? (cb >= 0 ? 0 : 1) : (cb < 0 ? 2 : 3);
    // Coefficients are in 64ths: with A 32 and B 0, a cb of -28 becomes -14 and is stored as 114.
    const int nCb = MOX_Clamp255((a.scCbA[q] * cb + a.scCbB[q] * cr) / 64 + 128);
    const int nCr = MOX_Clamp255((a.scCrA[q] * cb + a.scCrB[q] * cr) / 64 + 128);
    return uint16_t(nCb | nCr << 8);
}

void Build(MOX_YUVConverter& c, const MOX_YUVAdjust& a) {
    // These tables do not depend on the adjustments, so they are filled once.
    if (!c.bBuilt) {
        for (int i = 0; i < 1024; ++i) c.ucClamp[i] = uint8_t(MOX_Clamp255(i - kClampBias));
        for (int i = 0; i < 256; ++i) {
            c.nRed[i] = MOX_RedTerm(i);
            c.nGreenU[i] = MOX_GreenTermU(i);
            c.nGreenV[i] = MOX_GreenTermV(i);
            c.nBlue[i] = MOX_BlueTerm(i);
        }
    }
    // The bBuilt test matters on the first call: the static converter starts with zeroed
    // adjustments, so a request for all zeros would otherwise look unchanged and leave the table
    // empty.
    const bool bLuma = !c.bBuilt || a.scBrightness != c.adjust.scBrightness ||
                       a.ucContrast != c.adjust.ucContrast;
    if (bLuma)
        for (int y = 0; y < 256; ++y)
            c.nLuma[y] = MOX_LumaTerm(AdjustedLuma(a, y)) + kClampBias * 256;
    // Compared apart from the luma fields so that a change of brightness or contrast does not
    // recompute the 65536 chroma entries.
    const bool bSameHue = std::memcmp(a.scCbA, c.adjust.scCbA, 4) == 0 &&
                          std::memcmp(a.scCbB, c.adjust.scCbB, 4) == 0 &&
                          std::memcmp(a.scCrA, c.adjust.scCrA, 4) == 0 &&
                          std::memcmp(a.scCrB, c.adjust.scCrB, 4) == 0;
    if (!c.bBuilt || !bSameHue)
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u) c.usChroma[u | v << 8] = AdjustedChroma(a, u, v);
    // Stored only after the comparisons above, which need the previous values. The vector kernels
    // take their constants from this copy.
    c.adjust = a;
    c.bBuilt = true;
}

// One pixel through the tables, given its chroma's terms.
inline uint32_t TablePixel(const MOX_YUVConverter& c, int y, int32_t oB, int32_t oG,
                           int32_t oR) {
    // The luma entry already carries the bias times 256, so the sums are not negative when
    // shifted. For Y' 235 and neutral chroma, (65262 + 81920) >> 8 is 574, and entry 574 holds
    // 254.
    const int32_t l = c.nLuma[y];
    return uint32_t(c.ucClamp[(l + oB) >> 8]) | uint32_t(c.ucClamp[(l + oG) >> 8]) << 8 |
           uint32_t(c.ucClamp[(l + oR) >> 8]) << 16;
}
inline void ChromaTerms(const MOX_YUVConverter& c, uint32_t uv, int32_t* oB, int32_t* oG,
                        int32_t* oR) {
    // The index is U | V << 8. Green alone depends on both chroma values, hence its two tables.
    const uint32_t ch = c.usChroma[uv];
    *oB = c.nBlue[ch & 0xFF];
    *oG = c.nGreenU[ch & 0xFF] + c.nGreenV[ch >> 8];
    *oR = c.nRed[ch >> 8];
}
}  // namespace

const MOX_YUVConverter& MOX_YUVConverterFor(const MOX_YUVAdjust& a) {
    Build(s_conv, a);
    return s_conv;
}

namespace {
// The plain forms of the kernels (the conversions through the lookup tables), for any
// processor and for what the vector kernels leave over.
void ConvertYUY2Plain(const MOX_YUVConverter& c, const uint8_t* w, int nWords, uint32_t* pOut,
                      int nRepeat) {
    for (int i = 0; i < nWords; ++i, w += 4) {
        int32_t oB, oG, oR;
        ChromaTerms(c, uint32_t(w[1]) | uint32_t(w[3]) << 8, &oB, &oG, &oR);
        const uint32_t p0 = TablePixel(c, w[0], oB, oG, oR);
        const uint32_t p1 = TablePixel(c, w[2], oB, oG, oR);
        // Any nRepeat other than 2 is handled as 1.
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

void ConvertYUY2KeyedPlain(const MOX_YUVConverter& c, const uint8_t* pWords, int nWords,
                           int nRepeat, const uint32_t* pLayer, uint32_t ulKey, uint32_t* pOut) {
    for (int i = 0; i < nWords; ++i, pWords += 4, pLayer += 2) {
        uint32_t aulYUV[2] = {};  // converted only when a pixel of the pair is keyed
        // Converted with a repeat of 1 into the two-pixel buffer; the loop below does the
        // repeating, for converted and layer pixels alike.
        if (pLayer[0] == ulKey || pLayer[1] == ulKey) ConvertYUY2Plain(c, pWords, 1, aulYUV, 1);
        for (int j = 0; j < 2; ++j)
            for (int r = 0; r < nRepeat; ++r) *pOut++ = pLayer[j] == ulKey ? aulYUV[j] : pLayer[j];
    }
}

// Neighbouring pixels mostly share their chroma (and often repeat outright), so the
// chroma terms are looked up only when the chroma changes.
void ConvertYUVXPlain(const MOX_YUVConverter& c, const uint32_t* pIn, int n, uint32_t* pOut) {
    // A 16-bit chroma pair can never equal this value, so the first pixel always looks its terms
    // up.
    uint32_t ulLastUV = ~0u;
    int32_t oB = 0, oG = 0, oR = 0;
    for (int i = 0; i < n; ++i) {
        // The pixel is read before its output is written, which lets pOut be pIn.
        const uint32_t p = pIn[i], uv = p >> 8 & 0xFFFF;
        if (uv != ulLastUV) {
            ulLastUV = uv;
            ChromaTerms(c, uv, &oB, &oG, &oR);
        }
        pOut[i] = TablePixel(c, int(p & 0xFF), oB, oG, oR);
    }
}

void PackPixels24Plain(const uint32_t* pIn, int n, uint8_t* pOut) {
    for (int i = 0; i < n; ++i, pOut += 3) {
        pOut[0] = uint8_t(pIn[i]);
        pOut[1] = uint8_t(pIn[i] >> 8);
        pOut[2] = uint8_t(pIn[i] >> 16);
    }
}

void Widen565RowPlain(const uint8_t* p, int n, uint32_t* pOut) {
    for (int i = 0; i < n; ++i, p += 2) {
        const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        // Blue moves to bits 3-7, green to 10-15 and red to 19-23: 0xFFFF becomes 0xF8FCF8.
        pOut[i] = (v & 0x1F) << 3 | (v & 0x7E0) << 5 | (v & 0xF800) << 8;
    }
}

void KeyOverPlain(uint32_t* pRow, uint8_t* pFlags, const uint32_t* pLayer, int n, uint32_t ulKey) {
    for (int i = 0; i < n; ++i) {
        // Where the flag is clear nothing lies beneath, so the layer colour is written even if it
        // is the key.
        if (!(pLayer[i] == ulKey && pFlags[i])) pRow[i] = pLayer[i];
        pFlags[i] = 1;
    }
}
}  // namespace

void MOX_UnpackPixels24(const uint8_t* pIn, int n, uint32_t* pOut) {
    for (int i = 0; i < n; ++i, pIn += 3)
        pOut[i] = uint32_t(pIn[0]) | uint32_t(pIn[1]) << 8 | uint32_t(pIn[2]) << 16;
}

#if defined(__SSE2__)
#include <emmintrin.h>

#include "mox_yuvConvert_simd.h"

namespace {
// The vector operations of the kernels on SSE2's 128-bit registers.
struct Ops128 {
    using V = __m128i;
    static constexpr int kPixels = 4;
    static V Load(const void* p) { return _mm_loadu_si128(static_cast<const V*>(p)); }
    static void Store(void* p, V v) { _mm_storeu_si128(static_cast<V*>(p), v); }
    // Reads exactly four flag bytes, at any alignment, and widens each to a 32-bit lane to match
    // the pixel masks.
    static V LoadFlags(const uint8_t* p) {
        int32_t n;
        std::memcpy(&n, p, 4);
        const V z = _mm_setzero_si128();
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(n), z), z);
    }
    static V Zero() { return _mm_setzero_si128(); }
    static V Set16(int n) { return _mm_set1_epi16(int16_t(n)); }
    static V Set32(int n) { return _mm_set1_epi32(n); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    // Inverts the first operand, not the second: ~a & b.
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V Min16(V a, V b) { return _mm_min_epi16(a, b); }
    static V Max16(V a, V b) { return _mm_max_epi16(a, b); }
    static V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static V Madd(V a, V b) { return _mm_madd_epi16(a, b); }
    static V Packs32(V a, V b) { return _mm_packs_epi32(a, b); }
    static V Packus16(V a, V b) { return _mm_packus_epi16(a, b); }
    static V UnpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V UnpackLo16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
    static V UnpackHi16(V a, V b) { return _mm_unpackhi_epi16(a, b); }
    static V UnpackLo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
    static V UnpackHi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
    static V UnpackLo64(V a, V b) { return _mm_unpacklo_epi64(a, b); }
    static V UnpackHi64(V a, V b) { return _mm_unpackhi_epi64(a, b); }
    static V HighHalfDown(V a) { return _mm_srli_si128(a, 8); }
    // Looks only at the top bit of each byte, so it suits comparison masks, whose lanes are all
    // ones or all zeros, and not arbitrary values.
    static bool AllZero(V a) { return _mm_movemask_epi8(a) == 0; }
    // A 128-bit register has a single half, so unpacked pixels are already in memory order.
    static void InOrder(V*, V*) {}
    template <int n> static V Srai32(V a) { return _mm_srai_epi32(a, n); }
    template <int n> static V Srli32(V a) { return _mm_srli_epi32(a, n); }
    template <int n> static V Slli32(V a) { return _mm_slli_epi32(a, n); }
    template <int n> static V Srli16(V a) { return _mm_srli_epi16(a, n); }
    template <int n> static V Slli16(V a) { return _mm_slli_epi16(a, n); }
};
using SSE2 = MOX_VectorKernels<Ops128>;

// Four pixels to 12 bytes: each 64-bit half closes its gap, then the upper half moves
// down next to the lower. A 16-byte store is used while two more pixels follow.
int PackPixels24_SSE2(const uint32_t* pIn, int n, uint8_t* pOut) {
    // lowDword selects the first pixel of each 64-bit half; low3 clears the top bytes, which would
    // otherwise be ORed into a neighbour's blue.
    const __m128i lowDword = _mm_set_epi32(0, -1, 0, -1), low3 = _mm_set1_epi32(0xFFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4, pOut += 12) {
        const __m128i v = _mm_and_si128(Ops128::Load(pIn + i), low3);
        const __m128i halves = _mm_or_si128(_mm_and_si128(v, lowDword),
                                            _mm_srli_epi64(_mm_andnot_si128(lowDword, v), 8));
        const __m128i x = _mm_or_si128(_mm_move_epi64(halves),
                                       _mm_slli_si128(_mm_srli_si128(halves, 8), 6));
        // The wide store writes 4 bytes past the 12 wanted. Two further pixels own 6 bytes there
        // and overwrite them later; with just one, the store would pass the end of a 3n-byte
        // buffer.
        if (i + 6 <= n) {
            Ops128::Store(pOut, x);
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pOut), x);
            const uint32_t ulLast = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(x, 8)));
            std::memcpy(pOut + 8, &ulLast, 4);
        }
    }
    return i;
}
}  // namespace
#endif

namespace {
// The kernels of one vector width; each does the longest whole-vector part of its job
// and returns how many words or pixels that was.
struct KernelSet {
    // The conversion kernels take the adjustments, not the converter, because they compute the
    // formulas directly and use no table.
    int (*convertYUY2)(const MOX_YUVAdjust&, const uint8_t*, int, uint32_t*, int);
    int (*convertYUY2Keyed)(const MOX_YUVAdjust&, const uint8_t*, int, int, const uint32_t*,
                            uint32_t, uint32_t*);
    int (*convertYUVX)(const MOX_YUVAdjust&, const uint32_t*, int, uint32_t*);
    int (*widen565)(const uint8_t*, int, uint32_t*);
    int (*keyOver)(uint32_t*, uint8_t*, const uint32_t*, int, uint32_t);
    int (*pack24)(const uint32_t*, int, uint8_t*);
};
// Widest first, then narrower ones, then an empty set: what a wider one leaves over
// goes to the next and finally to the tables.
const KernelSet s_aSets[] = {
#if defined(MOX_HAVE_AVX2_KERNELS)
    {MOX_ConvertYUY2_AVX2, MOX_ConvertYUY2Keyed_AVX2, MOX_ConvertYUVX_AVX2, MOX_Widen565Row_AVX2, MOX_KeyOver_AVX2,
     MOX_PackPixels24_AVX2},
#endif
#if defined(__SSE2__)
    {SSE2::ConvertYUY2, SSE2::ConvertYUY2Keyed, SSE2::ConvertYUVX, SSE2::Widen565, SSE2::KeyOver, PackPixels24_SSE2},
#endif
    {}};
// Counts the empty set too, which serves as the end mark of the kernel loops.
constexpr int kSets = sizeof s_aSets / sizeof s_aSets[0];

// Bits of the widest kernels in s_aSets, in order.
constexpr int s_anSetBits[] = {
#if defined(MOX_HAVE_AVX2_KERNELS)
    256,
#endif
#if defined(__SSE2__)
    128,
#endif
    0};

int WidestUsable() {
#if defined(MOX_HAVE_AVX2_KERNELS)
    // When built in, the AVX2 set is entry 0, so returning 1 skips to the next set, whichever that
    // is.
    if (!__builtin_cpu_supports("avx2")) return 1;
#endif
    return 0;
}
int s_nFirstSet = -1;  // index of the widest set in use; -1 before the first use

const KernelSet* Sets() {
    if (s_nFirstSet < 0) s_nFirstSet = WidestUsable();
    return s_aSets + s_nFirstSet;
}
}  // namespace

int MOX_YUVConvert_UseVectorBits(int nBits) {
    // Starting from the widest usable set means a large nBits cannot select kernels the processor
    // lacks. A limit between two widths takes the lower: 200 gives 128. s_anSetBits must keep the
    // order and length of s_aSets.
    int n = WidestUsable();
    while (n + 1 < kSets && s_anSetBits[n] > nBits) ++n;
    s_nFirstSet = n;
    return s_anSetBits[n];
}

void MOX_ConvertYUY2(const MOX_YUVConverter& c, const uint8_t* pWords, int nWords,
                     uint32_t* pOut, int nRepeat) {
    int i = 0;
    // Each set continues where the last stopped, until the empty set's null pointer. For 23 words
    // with AVX2 and SSE2 sets, 16 go to the first, 4 to the second and 3 to the tables.
    for (const KernelSet* k = Sets(); k->convertYUY2; ++k)
        i += k->convertYUY2(c.adjust, pWords + 4 * i, nWords - i, pOut + 2 * i * nRepeat, nRepeat);
    ConvertYUY2Plain(c, pWords + 4 * i, nWords - i, pOut + 2 * i * nRepeat, nRepeat);
}

void MOX_ConvertYUY2Keyed(const MOX_YUVConverter& c, const uint8_t* pWords, int nWords,
                          int nRepeat, const uint32_t* pLayer, uint32_t ulKey, uint32_t* pOut) {
    int i = 0;
    // The layer advances 2 pixels a word whatever nRepeat is; only the output is multiplied.
    for (const KernelSet* k = Sets(); k->convertYUY2Keyed; ++k)
        i += k->convertYUY2Keyed(c.adjust, pWords + 4 * i, nWords - i, nRepeat, pLayer + 2 * i,
                                 ulKey, pOut + 2 * i * nRepeat);
    ConvertYUY2KeyedPlain(c, pWords + 4 * i, nWords - i, nRepeat, pLayer + 2 * i, ulKey,
                                  pOut + 2 * i * nRepeat);
}

void MOX_ConvertYUVX(const MOX_YUVConverter& c, const uint32_t* pIn, int n, uint32_t* pOut) {
    int i = 0;
    // The vector forms take two vectors at a time: 30 pixels split into 16, 8 and 6.
    for (const KernelSet* k = Sets(); k->convertYUVX; ++k)
        i += k->convertYUVX(c.adjust, pIn + i, n - i, pOut + i);
    ConvertYUVXPlain(c, pIn + i, n - i, pOut + i);
}

void MOX_Widen565Row(const uint8_t* p, int n, uint32_t* pOut) {
    int i = 0;
    for (const KernelSet* k = Sets(); k->widen565; ++k) i += k->widen565(p + 2 * i, n - i, pOut + i);
    Widen565RowPlain(p + 2 * i, n - i, pOut + i);
}

void MOX_KeyOver(uint32_t* pRow, uint8_t* pFlags, const uint32_t* pLayer, int n, uint32_t ulKey) {
    int i = 0;
    // Row, flags and layer advance together, and each kernel sets the flags of just the pixels it
    // handled.
    for (const KernelSet* k = Sets(); k->keyOver; ++k)
        i += k->keyOver(pRow + i, pFlags + i, pLayer + i, n - i, ulKey);
    KeyOverPlain(pRow + i, pFlags + i, pLayer + i, n - i, ulKey);
}

void MOX_PackPixels24(const uint32_t* pIn, int n, uint8_t* pOut) {
    int i = 0;
    // The AVX2 form stops while at least three pixels remain, to leave room for its wide store, so
    // a row of 8 is done wholly by the SSE2 form where that is built.
    for (const KernelSet* k = Sets(); k->pack24; ++k) i += k->pack24(pIn + i, n - i, pOut + 3 * i);
    PackPixels24Plain(pIn + i, n - i, pOut + 3 * i);
}
