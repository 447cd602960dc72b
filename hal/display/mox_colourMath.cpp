// Conversions between RGB, RGB565 pairs, YUY2 pixel pairs and YUVA palette colours: the
// interface's colour helpers, built from the same terms as the compositor's tables.
#include "mox_colourMath.h"
#include "mox_lowLevel.h"

namespace {
// RGB565 widened to 8-bit components (low bits 0).
void Widen565(uint32_t ulPixel, int* pnR, int* pnG, int* pnB) {
    *pnR = int((ulPixel >> 11) & 0x1F) << 3;
    *pnG = int((ulPixel >> 5) & 0x3F) << 2;
    *pnB = int(ulPixel & 0x1F) << 3;
}

// Drops the low bits without rounding. Components must already lie in 0..255, since a larger blue
// would spill into green; MOX_YUVtoRGB clamps its results to that range.
uint32_t Narrow565(int r, int g, int b) {
    return uint32_t(r & 0xF8) << 8 | uint32_t(g & 0xFC) << 3 | uint32_t(b) >> 3;
}

uint32_t Byte(uint32_t ul) { return ul & 0xFF; }
}  // namespace

// Both pixels of the pair get the same luma, so white (255, 255, 255) gives Y 235, U and V 128:
// 0x80EB80EB.
uint32_t MOX_RGBtoYUY2Color(uint32_t ulR, uint32_t ulG, uint32_t ulB) {
    const int r = int(Byte(ulR)), g = int(Byte(ulG)), b = int(Byte(ulB));
    const uint32_t y = uint32_t(MOX_LumaOf(r, g, b));
    return y | uint32_t(MOX_CbOf(r, g, b)) << 8 | y << 16 | uint32_t(MOX_CrOf(r, g, b)) << 24;
}

int MOX_YUY2toRGBColor(uint32_t ulYUY2, int* pnR, int* pnG, int* pnB) {
    if (!pnR || !pnG || !pnB) return MOX_ERR_FAILED;
    // Only the first pixel's luma is used; the second, in bits 16-23, is ignored.
    MOX_YUVtoRGB(int(Byte(ulYUY2)), int(Byte(ulYUY2 >> 8)), int(ulYUY2 >> 24), pnR, pnG, pnB);
    return MOX_OK;
}

// The pair has one U and one V: U comes from the first pixel (low half), V from the second.
// Widening leaves the low bits 0, so a white 0xFFFF enters as (248, 252, 248) and gets Y 231, not
// 235.
uint32_t MOX_Dual16bitRGBtoYUY2Color(uint32_t ulDualRGB565) {
    int r0, g0, b0, r1, g1, b1;
    Widen565(ulDualRGB565 & 0xFFFF, &r0, &g0, &b0);
    Widen565(ulDualRGB565 >> 16, &r1, &g1, &b1);
    return uint32_t(MOX_LumaOf(r0, g0, b0)) | uint32_t(MOX_CbOf(r0, g0, b0)) << 8 |
           uint32_t(MOX_LumaOf(r1, g1, b1)) << 16 | uint32_t(MOX_CrOf(r1, g1, b1)) << 24;
}

int MOX_YUY2ColortoDual16bitRGB(uint32_t ulYUY2, uint32_t* pulDualRGB565) {
    if (!pulDualRGB565) return MOX_ERR_FAILED;
    const int u = int(Byte(ulYUY2 >> 8)), v = int(ulYUY2 >> 24);
    int r, g, b;
    MOX_YUVtoRGB(int(Byte(ulYUY2)), u, v, &r, &g, &b);
    // Packed before the second conversion reuses r, g and b.
    const uint32_t ulFirst = Narrow565(r, g, b);
    MOX_YUVtoRGB(int(Byte(ulYUY2 >> 16)), u, v, &r, &g, &b);
    *pulDualRGB565 = ulFirst | Narrow565(r, g, b) << 16;
    return MOX_OK;
}

// Here V sits in bits 16-23, where YUY2 has its second luma, and alpha passes through unscaled on
// top: opaque white is 0xFF8080EB.
uint32_t MOX_RGBAtoYUVAColor(uint32_t ulR, uint32_t ulG, uint32_t ulB, uint32_t ulA) {
    const int r = int(Byte(ulR)), g = int(Byte(ulG)), b = int(Byte(ulB));
    return uint32_t(MOX_LumaOf(r, g, b)) | uint32_t(MOX_CbOf(r, g, b)) << 8 |
           uint32_t(MOX_CrOf(r, g, b)) << 16 | Byte(ulA) << 24;
}

int MOX_YUVAtoRGBAColor(uint32_t ulYUVA, int* pnR, int* pnG, int* pnB, int* pnA) {
    if (!pnR || !pnG || !pnB || !pnA) return MOX_ERR_FAILED;
    // V needs the mask here because alpha lies above it.
    MOX_YUVtoRGB(int(Byte(ulYUVA)), int(Byte(ulYUVA >> 8)), int(Byte(ulYUVA >> 16)), pnR, pnG,
                 pnB);
    *pnA = int(ulYUVA >> 24);
    return MOX_OK;
}
