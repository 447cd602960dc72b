// The toolkit's general routines that no part of the show calls: a clipped line, a flat
// triangle, 8-bit sprite copies and the rotation-matrix helpers.
#include <algorithm>
#include <climits>
#include <cmath>

#include "dp_effects.h"
#include "spriteCopy.h"

namespace {
// v in 16.16 fixed point (a multiplication: shifting a negative value left is undefined).
inline int64_t Fix(int64_t v) { return v * 65536; }

// 16.16 slope of a run of dMinor over dMajor (dMajor != 0).
inline int64_t Slope(int64_t dMinor, int64_t dMajor) { return Fix(dMinor) / dMajor; }

// The ends may come in either order and both are filled. A span wholly outside the row is left
// with a > b after clamping (330..400 on a row of 320 becomes 330..319), so nothing is drawn.
inline void FillSpan(uint16_t* pRow, int64_t a, int64_t b, int nWidth, uint16_t usColor) {
    if (a > b) std::swap(a, b);
    a = std::max<int64_t>(a, 0);
    b = std::min<int64_t>(b, nWidth - 1);
    for (int64_t x = a; x <= b; ++x) pRow[x] = usColor;
}

inline bool Usable(const void* p, int nWidth, int nHeight) {
    return p && nWidth > 0 && nHeight > 0;
}

// Saturates, because converting an out-of-range float to int is undefined. The tests are negated
// so that a NaN enters the first branch and gives 0.
inline int Truncate(float f) {
    if (!(f > float(INT_MIN))) return f != f ? 0 : INT_MIN;
    if (!(f < float(INT_MAX))) return INT_MAX;
    return int(f);
}
}  // namespace

void DrawLine16(uint16_t* pBuffer, int nWidth, int nHeight, int x1, int y1, int x2, int y2,
                uint16_t usColor) {
    if (!Usable(pBuffer, nWidth, nHeight)) return;
    if (y1 == y2) {
        // The row is tested here because FillSpan clips only the columns.
        if (y1 >= 0 && y1 < nHeight)
            FillSpan(pBuffer + int64_t(y1) * nWidth, x1, x2, nWidth, usColor);
        return;
    }
    if (x1 == x2) {
        if (x1 < 0 || x1 >= nWidth) return;
        const int64_t a = std::max(std::min(y1, y2), 0);
        const int64_t b = std::min(std::max(y1, y2), nHeight - 1);
        for (int64_t y = a; y <= b; ++y) pBuffer[y * nWidth + x1] = usColor;
        return;
    }
    // Stepping along the longer axis moves the other by at most one pixel a step, so the line has
    // no gaps. Level and upright lines have already returned, so the divisor of Slope is not 0.
    const bool bAlongX = std::abs(int64_t(x2) - x1) >= std::abs(int64_t(y2) - y1);
    // Major axis m (clipped to nMajor), minor axis n carried in 16.16.
    int64_t m1 = bAlongX ? x1 : y1, m2 = bAlongX ? x2 : y2;
    int64_t n1 = bAlongX ? y1 : x1, n2 = bAlongX ? y2 : x2;
    const int64_t nMajor = bAlongX ? nWidth : nHeight, nMinor = bAlongX ? nHeight : nWidth;
    if (m1 > m2) {
        std::swap(m1, m2);
        std::swap(n1, n2);
    }
    const int64_t slope = Slope(n2 - n1, m2 - m1);
    // Steps before the buffer are skipped but still counted in n, so the visible part lies where
    // the whole line would. From (0,0) to (4,2) the slope is 0x8000 and the rows are 0, 1, 1, 2,
    // 2.
    const int64_t mStart = std::max<int64_t>(m1, 0), mEnd = std::min(m2, nMajor - 1);
    // Half a pixel added so the minor coordinate rounds and the far end is met.
    int64_t n = Fix(n1) + 0x8000 + slope * (mStart - m1);
    for (int64_t m = mStart; m <= mEnd; ++m, n += slope) {
        const int64_t k = n >> 16;
        if (k < 0 || k >= nMinor) continue;
        pBuffer[bAlongX ? k * nWidth + m : m * nWidth + k] = usColor;
    }
}

void DrawFillTri(uint16_t* pBuffer, int nWidth, int nHeight, int x1, int y1, int x2, int y2,
                 int x3, int y3, uint16_t usColor) {
    if (!Usable(pBuffer, nWidth, nHeight)) return;
    struct Corner {
        int64_t x, y;
    } c[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    std::sort(c, c + 3, [](const Corner& a, const Corner& b) { return a.y < b.y; });
    if (c[0].y > nHeight || c[2].y < 0) return;
    // 16.16 edge slopes; a flat edge keeps its run undivided.
    auto edge = [](const Corner& a, const Corner& b) {
        // The undivided run shifts nothing: a flat edge's value is either unused or multiplied by
        // 0 rows.
        return b.y != a.y ? Slope(b.x - a.x, b.y - a.y) : Fix(b.x - a.x);
    };
    const int64_t sLong = edge(c[0], c[2]), sTop = edge(c[0], c[1]), sBottom = edge(c[1], c[2]);
    const int64_t yTop = std::max<int64_t>(c[0].y, 0);
    const int64_t yBottom = std::min<int64_t>(c[2].y, nHeight - 1);
    for (int64_t y = yTop; y <= yBottom; ++y) {
        const int64_t xLong = Fix(c[0].x) + sLong * (y - c[0].y);
        // The short side changes edge at the middle corner. Corners (0,0), (10,4), (0,8) give x =
        // 5 at row 2, 10 at row 4 and 5 at row 6.
        const int64_t xShort = y < c[1].y ? Fix(c[0].x) + sTop * (y - c[0].y)
                                        : Fix(c[1].x) + sBottom * (y - c[1].y);
        FillSpan(pBuffer + y * nWidth, xLong >> 16, xShort >> 16, nWidth, usColor);
    }
}

// Angles are in tenths of a degree, 3600 to a turn. The matrix is stored row by row and turns a
// point by b about x, then a about y, then c about z. With c = 900 alone, (10,0,0) becomes
// (0,-10,0).
void compute_rotation_matrix(int a, int b, int c, float* m) {
    const float fa = float(a) * 6.2831855f / 3600.0f;
    const float fb = float(b) * 6.2831855f / 3600.0f;
    const float fc = float(c) * 6.2831855f / 3600.0f;
    const float ca = std::cos(fa), sa = std::sin(fa);
    const float cb = std::cos(fb), sb = std::sin(fb);
    const float cc = std::cos(fc), sc = std::sin(fc);
    m[0] = ca * cc;
    m[1] = cc * sb * sa + sc * cb;
    m[2] = sb * sc - cc * sa * cb;
    m[3] = -sc * ca;
    m[4] = cc * cb - sb * sa * sc;
    m[5] = sc * sa * cb + sb * cc;
    m[6] = sa;
    m[7] = -ca * sb;
    m[8] = ca * cb;
}

void apply_rotation_matrix(int* px, int* py, int* pz, const float* m) {
    // All three inputs are read before the first is overwritten. Results are cut towards zero, so
    // turning the same point again and again loses length.
    const float x = float(*px), y = float(*py), z = float(*pz);
    *px = Truncate(x * m[0] + y * m[1] + z * m[2]);
    *py = Truncate(x * m[3] + y * m[4] + z * m[5]);
    *pz = Truncate(x * m[6] + y * m[7] + z * m[8]);
}

// Leaves m times n in m: applied to a point, the result turns by n first and then by the old m.
// The product is built in t because each row of m is read three times.
void combine_rotation(float* m, const float* n) {
    float t[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[3 * i + j] = m[3 * i] * n[j] + m[3 * i + 1] * n[3 + j] + m[3 * i + 2] * n[6 + j];
    std::copy(t, t + 9, m);
}

void compute_translation(int* px, int* py, int* pz, int dx, int dy, int dz) {
    *px += dx;
    *py += dy;
    *pz += dz;
}

void DrawSprite8(uint8_t* pDst, int nDstW, int nDstH, int x, int y, const uint8_t* pSrc,
                 int nSrcW, int nSrcH, int bKeyed, uint8_t ucKey) {
    if (!Usable(pDst, nDstW, nDstH) || !Usable(pSrc, nSrcW, nSrcH)) return;
    sprite_copy::CopySprite8(pDst, nDstW, nDstH, x, y, pSrc, nSrcW, nSrcH, bKeyed, ucKey);
}

// Differs from DrawSprite8 only in its 16-bit destination; the source stays at 8 bits a pixel.
void DrawSpriteW8(uint16_t* pDst, int nDstW, int nDstH, int x, int y, const uint8_t* pSrc,
                  int nSrcW, int nSrcH, int bKeyed, uint8_t ucKey) {
    if (!Usable(pDst, nDstW, nDstH) || !Usable(pSrc, nSrcW, nSrcH)) return;
    sprite_copy::CopySprite8(pDst, nDstW, nDstH, x, y, pSrc, nSrcW, nSrcH, bKeyed, ucKey);
}

void DrawSprite16() {}
