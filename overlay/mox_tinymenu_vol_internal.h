// Shared by the overlay's modules: the time base and the 2-bit cursor pictures.
#ifndef MOX_TINYMENU_VOL_INTERNAL_H
#define MOX_TINYMENU_VOL_INTERNAL_H

#include <cstdint>

#include "mox_lowLevel.h"

// One reading of MOX_GetTime.
uint32_t MOX_TMV_Now();
// Cursor size for MOX_SetCursorParams: 32 on the LCD, 64 on TV.
uint16_t MOX_TMV_CursorSize();
// The video memory at an offset of the overlay's picture area; null while the library
// has no video memory.
uint8_t* MOX_TMV_VideoPicture(uint32_t ulOffset);

// Pixels of a picture in the cursor layout (LCD: 32 wide, 8 bytes a row; TV: 64 wide,
// even rows in the first 1024 bytes, odd rows in the next, 16 bytes a row).
int MOX_TMV_GetPixel(const uint8_t* pPicture, bool bLcd, uint32_t x, uint32_t y);
void MOX_TMV_SetPixel(uint8_t* pPicture, bool bLcd, uint32_t x, uint32_t y, int nValue);
// Copies all pixels of a w x h bitmap (rows packed to whole bytes) to (x, y).
void MOX_TMV_PutBitmap(uint8_t* pPicture, bool bLcd, uint32_t x, uint32_t y,
                       const uint8_t* pBitmap, uint32_t w, uint32_t h);
// Pixel (x, y) of a w-wide bitmap.
int MOX_TMV_BitmapPixel(const uint8_t* pBitmap, uint32_t w, uint32_t x, uint32_t y);

#endif  // MOX_TINYMENU_VOL_INTERNAL_H
