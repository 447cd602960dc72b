// The 2-bit pictures of the cursor layer: pixel access and bitmap placement.
#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "mox_tinymenu_vol_internal.h"

namespace {
constexpr uint32_t kLcdRowBits = 32 * 2;
constexpr uint32_t kTvRowBits = 64 * 2;
constexpr uint32_t kTvFieldBytes = MOX_TMV_PICTURE_SIZE / 2;

// Bit index of pixel (x, y) counted from the picture's first byte.
uint32_t PixelBit(bool bLcd, uint32_t x, uint32_t y) {
    if (bLcd) return y * kLcdRowBits + 2 * x;
    return (y & 1) * kTvFieldBytes * 8 + (y / 2) * kTvRowBits + 2 * x;
}
}  // namespace

uint32_t MOX_TMV_Now() {
    uint32_t t = 0;
    MOX_GetTime(&t);
    return t;
}

uint16_t MOX_TMV_CursorSize() { return g_TMV_Volume_LCD ? 32 : 64; }

uint8_t* MOX_TMV_VideoPicture(uint32_t ulOffset) {
    uint8_t* pBase = nullptr;
    if (MOX_GetVideoBasePtr(&pBase) != MOX_OK || !pBase) return nullptr;
    return pBase + ulOffset;
}

int MOX_TMV_GetPixel(const uint8_t* pPicture, bool bLcd, uint32_t x, uint32_t y) {
    const uint32_t n = PixelBit(bLcd, x, y);
    return (pPicture[n / 8] >> (n % 8)) & 3;
}

void MOX_TMV_SetPixel(uint8_t* pPicture, bool bLcd, uint32_t x, uint32_t y, int nValue) {
    const uint32_t n = PixelBit(bLcd, x, y);
    uint8_t& b = pPicture[n / 8];
    b = uint8_t((b & ~(3u << (n % 8))) | (unsigned(nValue & 3) << (n % 8)));
}

void MOX_TMV_PutBitmap(uint8_t* pPicture, bool bLcd, uint32_t x, uint32_t y,
                       const uint8_t* pBitmap, uint32_t w, uint32_t h) {
    if (bLcd) {
        MOX_BLKMEMCPY(pPicture, PixelBit(true, x, y), kLcdRowBits, pBitmap, 2 * w, h);
        return;
    }
    // Bitmap row 0 lands in the field of row y, row 1 in the other one; the byte of each
    // field's first line goes into the two destination pointers.
    uint8_t* pFirst = pPicture + PixelBit(false, 0, y) / 8;
    uint8_t* pSecond = pPicture + PixelBit(false, 0, y + 1) / 8;
    MOX_BLKMEMCPY_INTERLACE(pFirst, pSecond, 2 * x, kTvRowBits, pBitmap, 2 * w, h);
}

int MOX_TMV_BitmapPixel(const uint8_t* pBitmap, uint32_t w, uint32_t x, uint32_t y) {
    const uint32_t n = y * ((2 * w + 7) / 8) * 8 + 2 * x;
    return (pBitmap[n / 8] >> (n % 8)) & 3;
}
