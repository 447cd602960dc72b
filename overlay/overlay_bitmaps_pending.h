// Temporary: the overlay's embedded 2-bit pictures until the generated artwork is
// available, as placeholder patterns of the right geometry. Rows are packed to whole
// bytes, least significant bits first.
#ifndef OVERLAY_BITMAPS_PENDING_H
#define OVERLAY_BITMAPS_PENDING_H

#include <cstdint>

// Volume pictures: 32 x 19 (LCD) and 64 x 30 (TV).
extern const uint8_t (&BMP_VOLUMEBKG_SMALL)[152];
extern const uint8_t (&BMP_VOLUMEBKG_MUTED_SMALL)[152];
extern const uint8_t (&BMP_VOLUMEBKG_BIG)[480];
extern const uint8_t (&BMP_VOLUMEBKG_MUTED_BIG)[480];
// Digits 0..9 (BMP_VOLUME_NUMBER_n shows n - 1), 11 x 13.
extern const uint8_t (&BMP_VOLUME_NUMBER_1)[39];
extern const uint8_t (&BMP_VOLUME_NUMBER_2)[39];
extern const uint8_t (&BMP_VOLUME_NUMBER_3)[39];
extern const uint8_t (&BMP_VOLUME_NUMBER_4)[39];
extern const uint8_t (&BMP_VOLUME_NUMBER_5)[39];
extern const uint8_t (&BMP_VOLUME_NUMBER_6)[39];
extern const uint8_t (&BMP_VOLUME_NUMBER_7)[39];
extern const uint8_t (&BMP_VOLUME_NUMBER_8)[39];
extern const uint8_t (&BMP_VOLUME_NUMBER_9)[39];
extern const uint8_t (&BMP_VOLUME_NUMBER_10)[39];

// Menu pictures, LCD: icons 20 x 20, captions 32 x 12, arrows 6 x 20.
extern const uint8_t (&BMP_TINYMENU_ICON_SMALL_1)[100];
extern const uint8_t (&BMP_TINYMENU_ICON_SMALL_2)[100];
extern const uint8_t (&BMP_TINYMENU_ICON_SMALL_3)[100];
extern const uint8_t (&BMP_TINYMENU_LABEL_SMALL_1)[96];
extern const uint8_t (&BMP_TINYMENU_LABEL_SMALL_2)[96];
extern const uint8_t (&BMP_TINYMENU_LABEL_SMALL_3)[96];
extern const uint8_t (&BMP_TINYMENU_ARROWS_SMALL_1)[40];
extern const uint8_t (&BMP_TINYMENU_ARROWS_SMALL_2)[40];
extern const uint8_t (&BMP_TINYMENU_ARROWS_SMALL_3)[40];
extern const uint8_t (&BMP_TINYMENU_ARROWS_SMALL_4)[40];
// Menu pictures, TV: icons 40 x 40, captions 64 x 24, arrows 12 x 40.
extern const uint8_t (&BMP_TINYMENU_ICON_BIG_1)[400];
extern const uint8_t (&BMP_TINYMENU_ICON_BIG_2)[400];
extern const uint8_t (&BMP_TINYMENU_ICON_BIG_3)[400];
extern const uint8_t (&BMP_TINYMENU_LABEL_BIG_1)[384];
extern const uint8_t (&BMP_TINYMENU_LABEL_BIG_2)[384];
extern const uint8_t (&BMP_TINYMENU_LABEL_BIG_3)[384];
extern const uint8_t (&BMP_TINYMENU_ARROWS_BIG_1)[120];
extern const uint8_t (&BMP_TINYMENU_ARROWS_BIG_2)[120];
extern const uint8_t (&BMP_TINYMENU_ARROWS_BIG_3)[120];
extern const uint8_t (&BMP_TINYMENU_ARROWS_BIG_4)[120];

#endif  // OVERLAY_BITMAPS_PENDING_H
