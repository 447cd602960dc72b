// The vector kernels of mox_yuvConvert, written once over a set of vector operations O:
// 128-bit SSE2 (mox_yuvConvert.cpp) and 256-bit AVX2 (mox_yuvConvert_avx2.cpp, built for
// that unit alone and called only when the processor has it). Private to those files.
//
// The formulas run in 16-bit lanes, with 32-bit products (madd) where a product can pass
// 16 bits; packing with saturation does the clamps. 256-bit unpacks and packs work within
// each 128-bit half, so O::InOrder puts pixels that a kernel's steps left half-split
// back into memory order.
#ifndef MOX_YUVCONVERT_SIMD_H
#define MOX_YUVCONVERT_SIMD_H

#include <cstdint>
#include <cstring>

#include "mox_yuvConvert.h"

// The AVX2 kernels: each does the longest whole-vector part of its job and returns how
// many words or pixels it did.
int MOX_ConvertYUY2_AVX2(const MOX_YUVAdjust& a, const uint8_t* pWords, int nWords,
                         uint32_t* pOut, int nRepeat);
int MOX_ConvertYUY2Keyed_AVX2(const MOX_YUVAdjust& a, const uint8_t* pWords, int nWords,
                              int nRepeat, const uint32_t* pLayer, uint32_t ulKey,
                              uint32_t* pOut);
int MOX_ConvertYUVX_AVX2(const MOX_YUVAdjust& a, const uint32_t* pIn, int n, uint32_t* pOut);
int MOX_Widen565Row_AVX2(const uint8_t* p, int n, uint32_t* pOut);
int MOX_KeyOver_AVX2(uint32_t* pRow, uint8_t* pFlags, const uint32_t* pLayer, int n,
                     uint32_t ulKey);
int MOX_PackPixels24_AVX2(const uint32_t* pIn, int n, uint8_t* pOut);

namespace {
template <class O>
struct MOX_VectorKernels {
    using V = typename O::V;
    static constexpr int kPixels = O::kPixels;  // 32-bit pixels in one vector

    struct Consts {
        V cbCoef[4], crCoef[4];  // per quadrant: A | B << 16, as madd takes them
        V lumaOffset, lumaGain;  // brightness - 128, contrast + 8
        bool bLumaAdjusted;
        bool bOneQuadrant;  // all four quadrants have the same coefficients
    };

    static Consts Make(const MOX_YUVAdjust& a) {
        Consts k;
        k.bOneQuadrant = true;
        for (int q = 0; q < 4; ++q) {
            k.cbCoef[q] = O::Set32(int(uint16_t(a.scCbA[q]) | uint32_t(uint16_t(a.scCbB[q])) << 16));
            k.crCoef[q] = O::Set32(int(uint16_t(a.scCrA[q]) | uint32_t(uint16_t(a.scCrB[q])) << 16));
            k.bOneQuadrant &= a.scCbA[q] == a.scCbA[0] && a.scCbB[q] == a.scCbB[0] &&
                              a.scCrA[q] == a.scCrA[0] && a.scCrB[q] == a.scCrB[0];
        }
        k.lumaOffset = O::Set16(a.scBrightness - 128);
        k.lumaGain = O::Set32(a.ucContrast + 8);
        k.bLumaAdjusted = a.scBrightness != 0 || a.ucContrast != 0;
        return k;
    }

    static V Select(V m, V a, V b) { return O::Or(O::And(m, a), O::AndNot(m, b)); }
    // 32-bit lanes divided by 2^n, rounding toward zero.
    template <int n>
    static V DivPow2(V x) {
        return O::template Srai32<n>(O::Add32(x, O::template Srli32<32 - n>(O::template Srai32<31>(x))));
    }
    static V Clamp16(V x, int nLow, int nHigh) {
        return O::Min16(O::Max16(x, O::Set16(nLow)), O::Set16(nHigh));
    }

    // Chroma pairs (U | V << 16 in each 32-bit lane) to 16-bit lanes holding, per 128-bit
    // half, d0..d3 then e0..e3, with d = Cb' - 128 and e = Cr' - 128.
    static V ChromaDE(const Consts& k, V uv) {
        const V cbcr = O::Sub16(uv, O::Set16(128));
        V cbCoef = k.cbCoef[0], crCoef = k.crCoef[0];
        if (!k.bOneQuadrant) {
            const V negCb = O::template Srai32<31>(O::template Slli32<16>(cbcr));
            const V negCr = O::template Srai32<31>(cbcr);
            cbCoef = Select(negCr, Select(negCb, k.cbCoef[2], k.cbCoef[3]),
                            Select(negCb, k.cbCoef[1], cbCoef));
            crCoef = Select(negCr, Select(negCb, k.crCoef[2], k.crCoef[3]),
                            Select(negCb, k.crCoef[1], crCoef));
        }
        const V cb = DivPow2<6>(O::Madd(cbcr, cbCoef));
        const V cr = DivPow2<6>(O::Madd(cbcr, crCoef));
        // Adding 128, clamping to 0..255 and taking 128 off again is a clamp to -128..127.
        return Clamp16(O::Packs32(cb, cr), -128, 127);
    }

    // Lumas (16-bit lanes) to Y' - 16.
    static V LumaY(const Consts& k, V y) {
        if (k.bLumaAdjusted) {
            const V t = O::Add16(y, k.lumaOffset);
            // (t, 0) pairs times (gain, 0): t x gain in 32 bits.
            const V lo = DivPow2<3>(O::Madd(O::UnpackLo16(t, O::Zero()), k.lumaGain));
            const V hi = DivPow2<3>(O::Madd(O::UnpackHi16(t, O::Zero()), k.lumaGain));
            y = Clamp16(O::Add16(O::Packs32(lo, hi), O::Set16(128)), 0, 255);
        }
        return O::Sub16(y, O::Set16(16));
    }

    // Pixels from Y' - 16, d and e (16-bit lanes) to BGRX: lo gets the first four of
    // each 128-bit half, hi the last four.
    static void PixelsBGRX(V y, V d, V e, V* pLo, V* pHi) {
        const V ye0 = O::UnpackLo16(y, e), ye1 = O::UnpackHi16(y, e);
        const V yd0 = O::UnpackLo16(y, d), yd1 = O::UnpackHi16(y, d);
        const V kR = O::Set32(298 | 409 << 16), kB = O::Set32(298 | 517 << 16);
        const V kGd = O::Set32(int(298u | uint32_t(uint16_t(-100)) << 16));
        const V kGe = O::Set32(int(uint32_t(uint16_t(-208)) << 16));
        const V r = O::Packs32(O::template Srai32<8>(O::Madd(ye0, kR)),
                               O::template Srai32<8>(O::Madd(ye1, kR)));
        const V b = O::Packs32(O::template Srai32<8>(O::Madd(yd0, kB)),
                               O::template Srai32<8>(O::Madd(yd1, kB)));
        const V g0 = O::Add32(O::Madd(yd0, kGd), O::Madd(ye0, kGe));
        const V g1 = O::Add32(O::Madd(yd1, kGd), O::Madd(ye1, kGe));
        const V g = O::Packs32(O::template Srai32<8>(g0), O::template Srai32<8>(g1));
        const V bg = O::Packus16(b, g);  // clamps to 0..255
        const V rz = O::UnpackLo8(O::Packus16(r, r), O::Zero());
        const V bgPairs = O::UnpackLo8(bg, O::HighHalfDown(bg));
        *pLo = O::UnpackLo16(bgPairs, rz);
        *pHi = O::UnpackHi16(bgPairs, rz);
    }

    // 2 kPixels pixels, lo and hi split by 128-bit halves as PixelsBGRX leaves them when
    // each half held consecutive pixels, each repeated kRepeat (1 or 2) times, into out
    // (2 kRepeat vectors) in memory order.
    template <int kRepeat>
    static void OrderPixels(V lo, V hi, V out[2 * kRepeat]) {
        if constexpr (kRepeat == 1) {
            O::InOrder(&lo, &hi);
            out[0] = lo;
            out[1] = hi;
        } else {
            // Doubled within each half first, then the halves sorted: with two halves the
            // second vector holds the second half's first pixels and goes third.
            V a = O::UnpackLo32(lo, lo), b = O::UnpackHi32(lo, lo);
            V c = O::UnpackLo32(hi, hi), d = O::UnpackHi32(hi, hi);
            O::InOrder(&a, &b);
            O::InOrder(&c, &d);
            const bool bHalves = kPixels == 8;
            out[0] = a, out[1] = bHalves ? c : b, out[2] = bHalves ? b : c, out[3] = d;
        }
    }

    // kPixels YUY2 words to BGRX pixels as OrderPixels leaves them.
    template <int kRepeat>
    static void WordPixels(const Consts& k, const uint8_t* pWords, V out[2 * kRepeat]) {
        const V w = O::Load(pWords);
        const V y = LumaY(k, O::And(w, O::Set16(0xFF)));
        const V de = ChromaDE(k, O::template Srli16<8>(w));
        // Each word's chroma serves its two pixels.
        V lo, hi;
        PixelsBGRX(y, O::UnpackLo16(de, de), O::UnpackHi16(de, de), &lo, &hi);
        OrderPixels<kRepeat>(lo, hi, out);
    }

    template <int kRepeat>
    static int ConvertYUY2At(const Consts& k, const uint8_t* pWords, int nWords, uint32_t* pOut) {
        int i = 0;
        for (; i + kPixels <= nWords; i += kPixels, pWords += 4 * kPixels) {
            V px[2 * kRepeat];
            WordPixels<kRepeat>(k, pWords, px);
            for (int j = 0; j < 2 * kRepeat; ++j, pOut += kPixels) O::Store(pOut, px[j]);
        }
        return i;
    }
    static int ConvertYUY2(const MOX_YUVAdjust& a, const uint8_t* pWords, int nWords,
                           uint32_t* pOut, int nRepeat) {
        const Consts k = Make(a);
        return nRepeat == 2 ? ConvertYUY2At<2>(k, pWords, nWords, pOut)
                            : ConvertYUY2At<1>(k, pWords, nWords, pOut);
    }

    // Where no pixel of a step's layer colours is the key, the words are not converted.
    template <int kRepeat>
    static int ConvertYUY2KeyedAt(const Consts& k, const uint8_t* pWords, int nWords,
                                  const uint32_t* pLayer, uint32_t ulKey, uint32_t* pOut) {
        const V key = O::Set32(int(ulKey));
        int i = 0;
        for (; i + kPixels <= nWords; i += kPixels, pWords += 4 * kPixels, pLayer += 2 * kPixels) {
            V lo = O::Load(pLayer), hi = O::Load(pLayer + kPixels);
            const V keyedLo = O::CmpEq32(lo, key), keyedHi = O::CmpEq32(hi, key);
            if (!O::AllZero(O::Or(keyedLo, keyedHi))) {
                V px[2];
                WordPixels<1>(k, pWords, px);
                lo = Select(keyedLo, px[0], lo);
                hi = Select(keyedHi, px[1], hi);
            }
            const V aPixels[2] = {lo, hi};
            for (V v : aPixels) {
                if constexpr (kRepeat == 1) {
                    O::Store(pOut, v);
                } else {
                    V a = O::UnpackLo32(v, v), b = O::UnpackHi32(v, v);
                    O::InOrder(&a, &b);
                    O::Store(pOut, a);
                    O::Store(pOut + kPixels, b);
                }
                pOut += kRepeat * kPixels;
            }
        }
        return i;
    }
    static int ConvertYUY2Keyed(const MOX_YUVAdjust& a, const uint8_t* pWords, int nWords,
                                int nRepeat, const uint32_t* pLayer, uint32_t ulKey,
                                uint32_t* pOut) {
        const Consts k = Make(a);
        return nRepeat == 2 ? ConvertYUY2KeyedAt<2>(k, pWords, nWords, pLayer, ulKey, pOut)
                            : ConvertYUY2KeyedAt<1>(k, pWords, nWords, pLayer, ulKey, pOut);
    }

    static int ConvertYUVX(const MOX_YUVAdjust& a, const uint32_t* pIn, int n, uint32_t* pOut) {
        const Consts k = Make(a);
        const V lowByte = O::Set32(0xFF), vMask = O::Set32(0xFF0000);
        int i = 0;
        for (; i + 2 * kPixels <= n; i += 2 * kPixels) {
            const V p = O::Load(pIn + i), q = O::Load(pIn + i + kPixels);
            const V y = LumaY(k, O::Packs32(O::And(p, lowByte), O::And(q, lowByte)));
            // U | V << 16 in each lane: U moves down a byte, V stays.
            const V deP = ChromaDE(k, O::Or(O::And(O::template Srli32<8>(p), lowByte), O::And(p, vMask)));
            const V deQ = ChromaDE(k, O::Or(O::And(O::template Srli32<8>(q), lowByte), O::And(q, vMask)));
            V lo, hi;
            PixelsBGRX(y, O::UnpackLo64(deP, deQ), O::UnpackHi64(deP, deQ), &lo, &hi);
            // Here each half held p's pixels, then q's: lo and hi are in memory order.
            O::Store(pOut + i, lo);
            O::Store(pOut + i + kPixels, hi);
        }
        return i;
    }

    static int Widen565(const uint8_t* p, int n, uint32_t* pOut) {
        int i = 0;
        for (; i + 2 * kPixels <= n; i += 2 * kPixels, p += 4 * kPixels) {
            const V v = O::Load(p);
            const V bg = O::Or(O::template Slli16<3>(O::And(v, O::Set16(0x1F))),
                               O::template Slli16<5>(O::And(v, O::Set16(0x7E0))));
            const V r = O::template Srli16<8>(O::And(v, O::Set16(int16_t(0xF800))));
            V px[2];
            OrderPixels<1>(O::UnpackLo16(bg, r), O::UnpackHi16(bg, r), px);
            O::Store(pOut + i, px[0]);
            O::Store(pOut + i + kPixels, px[1]);
        }
        return i;
    }

    static int KeyOver(uint32_t* pRow, uint8_t* pFlags, const uint32_t* pLayer, int n,
                       uint32_t ulKey) {
        const V key = O::Set32(int(ulKey)), z = O::Zero();
        int i = 0;
        for (; i + kPixels <= n; i += kPixels) {
            const V c = O::Load(pLayer + i);
            const V keep = O::AndNot(O::CmpEq32(O::LoadFlags(pFlags + i), z), O::CmpEq32(c, key));
            O::Store(pRow + i, Select(keep, O::Load(pRow + i), c));
            std::memset(pFlags + i, 1, kPixels);
        }
        return i;
    }
};
}  // namespace

#endif  // MOX_YUVCONVERT_SIMD_H
