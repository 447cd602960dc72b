// Pictures of the volume overlay and the tiny menu, generated at build time: 2 bits per
// pixel (0 background colour, 1 foreground colour, 2 transparent, 3 inverted), pixel x of
// a row in bits 2*(x%4) of byte x/4, rows packed to whole bytes, top row first.
#ifndef ASSETS_OVERLAY_BITMAPS_H
#define ASSETS_OVERLAY_BITMAPS_H

// Volume pictures: caption and bar frame (32 x 19 on the LCD, 64 x 30 on TV) and the
// muted pictures of the same sizes.
extern const unsigned char BMP_VOLUMEBKG_SMALL[152];
extern const unsigned char BMP_VOLUMEBKG_MUTED_SMALL[152];
extern const unsigned char BMP_VOLUMEBKG_BIG[480];
extern const unsigned char BMP_VOLUMEBKG_MUTED_BIG[480];

// Digits 11 x 13: BMP_VOLUME_NUMBER_n shows the digit n - 1.
extern const unsigned char BMP_VOLUME_NUMBER_1[39], BMP_VOLUME_NUMBER_2[39],
    BMP_VOLUME_NUMBER_3[39], BMP_VOLUME_NUMBER_4[39], BMP_VOLUME_NUMBER_5[39],
    BMP_VOLUME_NUMBER_6[39], BMP_VOLUME_NUMBER_7[39], BMP_VOLUME_NUMBER_8[39],
    BMP_VOLUME_NUMBER_9[39], BMP_VOLUME_NUMBER_10[39];

// Tiny menu icons (1 Play, 2 Exit, 3 Camera), their captions, and the arrows
// (1 left, 2 right, 3 left pressed, 4 right pressed): LCD and TV sizes.
extern const unsigned char BMP_TINYMENU_ICON_SMALL_1[100], BMP_TINYMENU_ICON_SMALL_2[100],
    BMP_TINYMENU_ICON_SMALL_3[100];
extern const unsigned char BMP_TINYMENU_LABEL_SMALL_1[96], BMP_TINYMENU_LABEL_SMALL_2[96],
    BMP_TINYMENU_LABEL_SMALL_3[96];
extern const unsigned char BMP_TINYMENU_ARROWS_SMALL_1[40], BMP_TINYMENU_ARROWS_SMALL_2[40],
    BMP_TINYMENU_ARROWS_SMALL_3[40], BMP_TINYMENU_ARROWS_SMALL_4[40];
extern const unsigned char BMP_TINYMENU_ICON_BIG_1[400], BMP_TINYMENU_ICON_BIG_2[400],
    BMP_TINYMENU_ICON_BIG_3[400];
extern const unsigned char BMP_TINYMENU_LABEL_BIG_1[384], BMP_TINYMENU_LABEL_BIG_2[384],
    BMP_TINYMENU_LABEL_BIG_3[384];
extern const unsigned char BMP_TINYMENU_ARROWS_BIG_1[120], BMP_TINYMENU_ARROWS_BIG_2[120],
    BMP_TINYMENU_ARROWS_BIG_3[120], BMP_TINYMENU_ARROWS_BIG_4[120];

#endif  // ASSETS_OVERLAY_BITMAPS_H
