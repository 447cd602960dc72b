// The fixed-point sine and cosine tables and the lookups that round or interpolate them.
#include "trig.h"

#include <cmath>

uint32_t g_SIN[4096];
uint32_t g_COS[4096];

void precalc_sincos() {
    // The second and fourth quarters mirror at 2047 - i (not 2048 - i), so entries
    // 1023/1024, 2047/2048 and 3071/3072 repeat each other.
    for (int i = 0; i < 1024; ++i) {
        const int32_t s = int32_t(32768.0 * std::sin(i * 6.28318530718 * 0.000244140625));
        g_SIN[i] = uint32_t(32768 + s);
        g_SIN[2047 - i] = uint32_t(32768 + s);
        g_SIN[2048 + i] = uint32_t(32768 - s);
        g_SIN[4095 - i] = uint32_t(32768 - s);
    }
    for (int k = 0; k < 4096; ++k) g_COS[k] = g_SIN[(k + 1024) & 0xFFF];
}

namespace {
// The shifts of negative angles are done on the unsigned pattern (two's complement), which
// is what a left shift of a negative int does on the target without being undefined.
inline int32_t Shl12(int32_t v) { return int32_t(uint32_t(v) << 12); }

inline int32_t Rounded(const uint32_t* table, int32_t amplitude, int32_t angle, int32_t period) {
    const uint32_t index = uint32_t((Shl12(angle) + (period >> 1)) / period) & 0xFFF;
    return int32_t((uint32_t(2 * amplitude) * table[index] + 32768u) >> 16) - amplitude;
}

inline int32_t Truncated(const uint32_t* table, int32_t amplitude, int32_t angle,
                         int32_t period) {
    const uint32_t index = uint32_t(Shl12(angle) / period) & 0xFFF;
    return int32_t((uint32_t(2 * amplitude) * table[index]) >> 16) - amplitude;
}
}  // namespace

int32_t _intsin(int32_t amplitude, int32_t angle, int32_t period) {
    return Rounded(g_SIN, amplitude, angle, period);
}

int32_t _intsinFast(int32_t amplitude, int32_t angle, int32_t period) {
    return Truncated(g_SIN, amplitude, angle, period);
}

int32_t _intcos(int32_t amplitude, int32_t angle, int32_t period) {
    return Rounded(g_COS, amplitude, angle, period);
}

int32_t _intcosFast(int32_t amplitude, int32_t angle, int32_t period) {
    return Truncated(g_COS, amplitude, angle, period);
}

int32_t _intcosFast1024(int32_t angle, int32_t period) {
    const uint32_t index = uint32_t(Shl12(angle) / period) & 0xFFF;
    return int32_t(g_COS[index] >> 5) - 1024;
}
