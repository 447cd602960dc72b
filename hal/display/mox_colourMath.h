// The integer colour equations in one place: the converters of mox_colourMath.cpp and the
// compositor's tables are both built from these terms, so they agree bit for bit.
#ifndef MOX_COLOURMATH_H
#define MOX_COLOURMATH_H

#include <cstdint>

// RGB to studio-range YUV; inputs 0..255 give Y 16..235, U and V 16..240.
inline int MOX_LumaOf(int r, int g, int b) { return ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16; }
inline int MOX_CbOf(int r, int g, int b) { return ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128; }
inline int MOX_CrOf(int r, int g, int b) { return ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128; }

// YUV to RGB as the sum of a luma term and chroma terms, shifted without a rounding term.
inline int MOX_LumaTerm(int y) { return 298 * (y - 16); }
inline int MOX_RedTerm(int v) { return 409 * (v - 128); }
inline int MOX_GreenTermU(int u) { return -100 * (u - 128); }
inline int MOX_GreenTermV(int v) { return -208 * (v - 128); }
inline int MOX_BlueTerm(int u) { return 517 * (u - 128); }

inline int MOX_Clamp255(int n) { return n < 0 ? 0 : n > 255 ? 255 : n; }

inline void MOX_YUVtoRGB(int y, int u, int v, int* pnR, int* pnG, int* pnB) {
    const int c = MOX_LumaTerm(y);
    *pnR = MOX_Clamp255((c + MOX_RedTerm(v)) >> 8);
    *pnG = MOX_Clamp255((c + MOX_GreenTermU(u) + MOX_GreenTermV(v)) >> 8);
    *pnB = MOX_Clamp255((c + MOX_BlueTerm(u)) >> 8);
}

#endif  // MOX_COLOURMATH_H
