// What the full-screen parts share besides drawing: their picture size per display mode,
// the one recipe by which they configure the display layers, and the upload of their
// YUY2 background pictures.
#ifndef DP_PARTSETUP_H
#define DP_PARTSETUP_H

#include <cstdint>

struct DP_PartSize {
    int nWidth;    // W: 320 on the LCD (mode 0), 360 on TV
    int nHeight;   // H: 288 in mode 26 (PAL), 240 otherwise
    int nOutputX;  // output columns: 320 on the LCD, 720 on TV
};
DP_PartSize DP_GetPartSize(int nDisplayMode);

// Layer settings of a part: YUV region A showing the background at ulBackground when
// bBackground is set (disabled otherwise), RGB region 5 over the whole picture in
// colour-key mode with usAlpha and ulColorKey (0x00BBGGRR), 1:1 vertical scaling and
// 2:1 horizontal on TV, region A on top. bPartialOff also switches RGB regions 1-4 off.
struct DP_LayerRecipe {
    int bBackground;
    uint32_t ulBackground;
    int bPartialOff;
    uint16_t usAlpha;
    uint32_t ulColorKey;
};
void DP_ConfigureLayers(int nDisplayMode, const DP_LayerRecipe& recipe);
// A part configures its layers on its first Paint: when *pbConfigured is 0, configure and
// set it to 1. Returns 1 when the layers were configured by this call.
int DP_ConfigureLayersOnce(int* pbConfigured, int nDisplayMode, const DP_LayerRecipe& recipe);

// Size of a background picture: 360 x 288 YUY2.
constexpr uint32_t DP_BACKGROUND_PITCH = 720;
constexpr uint32_t DP_BACKGROUND_BYTES = 720 * 288;

// Uploads a background to video memory at ulDst. Except in mode 26 the window starts
// ulSkipLines lines down. On the LCD (mode 0) 240 lines of 640 bytes starting
// ulLcdColumnBytes into each line; on TV H lines of 720 bytes, each written twice (pitch
// 1440) because the TV frame has twice the lines.
void DP_UploadBackground(const unsigned char* pPicture, uint32_t ulDst, int nDisplayMode,
                         uint32_t ulSkipLines, uint32_t ulLcdColumnBytes);

#endif  // DP_PARTSETUP_H
