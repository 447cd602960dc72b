// The row kernels on AVX2's 256-bit registers. This unit alone is built for AVX2, and
// mox_yuvConvert calls it only after asking the processor; it defines no inline function
// that another unit could share. Built without AVX2 (a build that takes every file of
// this folder), it is empty.
#if defined(__AVX2__)
#include <immintrin.h>

#include "mox_yuvConvert_simd.h"

namespace {
struct Ops256 {
    using V = __m256i;
    static constexpr int kPixels = 8;
    static V Load(const void* p) { return _mm256_loadu_si256(static_cast<const V*>(p)); }
    static void Store(void* p, V v) { _mm256_storeu_si256(static_cast<V*>(p), v); }
    static V LoadFlags(const uint8_t* p) {
        return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Set16(int n) { return _mm256_set1_epi16(int16_t(n)); }
    static V Set32(int n) { return _mm256_set1_epi32(n); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Min16(V a, V b) { return _mm256_min_epi16(a, b); }
    static V Max16(V a, V b) { return _mm256_max_epi16(a, b); }
    static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static V Madd(V a, V b) { return _mm256_madd_epi16(a, b); }
    static V Packs32(V a, V b) { return _mm256_packs_epi32(a, b); }
    static V Packus16(V a, V b) { return _mm256_packus_epi16(a, b); }
    static V UnpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V UnpackLo16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
    static V UnpackHi16(V a, V b) { return _mm256_unpackhi_epi16(a, b); }
    static V UnpackLo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
    static V UnpackHi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
    static V UnpackLo64(V a, V b) { return _mm256_unpacklo_epi64(a, b); }
    static V UnpackHi64(V a, V b) { return _mm256_unpackhi_epi64(a, b); }
    static V HighHalfDown(V a) { return _mm256_srli_si256(a, 8); }
    static bool AllZero(V a) { return _mm256_testz_si256(a, a) != 0; }
    // (a0 | a1), (b0 | b1) by 128-bit halves to (a0 | b0), (a1 | b1).
    static void InOrder(V* pA, V* pB) {
        const V a = *pA;
        *pA = _mm256_permute2x128_si256(a, *pB, 0x20);
        *pB = _mm256_permute2x128_si256(a, *pB, 0x31);
    }
    template <int n> static V Srai32(V a) { return _mm256_srai_epi32(a, n); }
    template <int n> static V Srli32(V a) { return _mm256_srli_epi32(a, n); }
    template <int n> static V Slli32(V a) { return _mm256_slli_epi32(a, n); }
    template <int n> static V Srli16(V a) { return _mm256_srli_epi16(a, n); }
    template <int n> static V Slli16(V a) { return _mm256_slli_epi16(a, n); }
};
using AVX2 = MOX_VectorKernels<Ops256>;
}  // namespace

int MOX_ConvertYUY2_AVX2(const MOX_YUVAdjust& a, const uint8_t* pWords, int nWords,
                         uint32_t* pOut, int nRepeat) {
    return AVX2::ConvertYUY2(a, pWords, nWords, pOut, nRepeat);
}
int MOX_ConvertYUY2Keyed_AVX2(const MOX_YUVAdjust& a, const uint8_t* pWords, int nWords,
                              int nRepeat, const uint32_t* pLayer, uint32_t ulKey,
                              uint32_t* pOut) {
    return AVX2::ConvertYUY2Keyed(a, pWords, nWords, nRepeat, pLayer, ulKey, pOut);
}
int MOX_ConvertYUVX_AVX2(const MOX_YUVAdjust& a, const uint32_t* pIn, int n, uint32_t* pOut) {
    return AVX2::ConvertYUVX(a, pIn, n, pOut);
}
int MOX_Widen565Row_AVX2(const uint8_t* p, int n, uint32_t* pOut) {
    return AVX2::Widen565(p, n, pOut);
}
int MOX_KeyOver_AVX2(uint32_t* pRow, uint8_t* pFlags, const uint32_t* pLayer, int n,
                     uint32_t ulKey) {
    return AVX2::KeyOver(pRow, pFlags, pLayer, n, ulKey);
}

// Eight pixels to 24 bytes: each 128-bit half drops its four top bytes, then the halves'
// twelve bytes close up. A 32-bit store is used while three more pixels follow.
int MOX_PackPixels24_AVX2(const uint32_t* pIn, int n, uint8_t* pOut) {
    const __m256i drop = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,
                                          0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i close = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    int i = 0;
    for (; i + 11 <= n; i += 8, pOut += 24) {
        const __m256i v = _mm256_shuffle_epi8(Ops256::Load(pIn + i), drop);
        Ops256::Store(pOut, _mm256_permutevar8x32_epi32(v, close));
    }
    return i;
}

#endif  // __AVX2__
