// Pictures of the demo parts, generated at build time by the programs in tools/.
#ifndef ASSETS_PICTURES_H
#define ASSETS_PICTURES_H

// Splash logo: a stream of 16-bit codes over lines of 360 pixels, ended by a code 0.
// A code up to 1535 skips that many pixels; a larger one is a pixel: colour-strip
// position in bits 0-7, band 6..15 in bits 8-11, intensity 0..15 in bits 12-15.
extern const unsigned short g_pMoxLogo[];

// Dot-morph pictures, one set for every output: records of 4 bytes (x 0..239, y 0..139,
// RGB565 high byte first), framed so that the dot morph centres them on the LCD.
extern const unsigned char g_ucPIXEL_GFX_A[10273 * 4];
extern const unsigned char g_ucPIXEL_GFX_B[10281 * 4];
extern const unsigned char g_ucPIXEL_GFX_C[10219 * 4];

// Backgrounds of the plasma, curlicue and scroller parts: 360 x 288 YUY2.
extern const unsigned char BMP_YUV_AMIGA[360 * 288 * 2];
extern const unsigned char BMP_CURLIFRACT_BKG[360 * 288 * 2];
extern const unsigned char BMP_YUV_POTATO[360 * 288 * 2];

// Rotozoomer texture: 128 x 128 RGB565, row-major, tiling seamlessly.
extern const unsigned short BMP_ROTOZ[128 * 128];

// Scroller glyphs: 32 x 32 RGB565, white (0xFFFF) background; A_1..A_9 are a..i,
// B_1..B_9 j..r, C_1..C_8 s..z and C_9 the space.
extern const unsigned short BMP_SCROLLFONTA_1[1024], BMP_SCROLLFONTA_2[1024],
    BMP_SCROLLFONTA_3[1024], BMP_SCROLLFONTA_4[1024], BMP_SCROLLFONTA_5[1024],
    BMP_SCROLLFONTA_6[1024], BMP_SCROLLFONTA_7[1024], BMP_SCROLLFONTA_8[1024],
    BMP_SCROLLFONTA_9[1024];
extern const unsigned short BMP_SCROLLFONTB_1[1024], BMP_SCROLLFONTB_2[1024],
    BMP_SCROLLFONTB_3[1024], BMP_SCROLLFONTB_4[1024], BMP_SCROLLFONTB_5[1024],
    BMP_SCROLLFONTB_6[1024], BMP_SCROLLFONTB_7[1024], BMP_SCROLLFONTB_8[1024],
    BMP_SCROLLFONTB_9[1024];
extern const unsigned short BMP_SCROLLFONTC_1[1024], BMP_SCROLLFONTC_2[1024],
    BMP_SCROLLFONTC_3[1024], BMP_SCROLLFONTC_4[1024], BMP_SCROLLFONTC_5[1024],
    BMP_SCROLLFONTC_6[1024], BMP_SCROLLFONTC_7[1024], BMP_SCROLLFONTC_8[1024],
    BMP_SCROLLFONTC_9[1024];

#endif  // ASSETS_PICTURES_H
