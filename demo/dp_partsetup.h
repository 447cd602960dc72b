// What the full-screen parts share besides drawing: their picture size per display mode,
// the one recipe by which they configure the display layers, and the upload of their
// YUY2 background pictures.
#ifndef DP_PARTSETUP_H
#define DP_PARTSETUP_H

#include <cstdint>

#include "show_sheet.h"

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
// The recipes by what they show: the RGB picture keyed over the background uploaded at
// ulBackground, or the RGB picture alone with the partial regions off.
constexpr uint16_t DP_ALPHA_OPAQUE = 15;
constexpr uint32_t DP_KEY_BLACK = 0x000000;
constexpr uint32_t DP_KEY_WHITE = 0xFFFFFF;
constexpr uint32_t DP_KEY_MAGENTA = 0xFF00FF;
constexpr DP_LayerRecipe DP_OverBackground(uint32_t ulBackground, uint32_t ulColorKey,
                                           uint16_t usAlpha = DP_ALPHA_OPAQUE) {
    DP_LayerRecipe r{};
    r.bBackground = 1;
    r.ulBackground = ulBackground;
    r.usAlpha = usAlpha;
    r.ulColorKey = ulColorKey;
    return r;
}
constexpr DP_LayerRecipe DP_WithoutBackground(uint32_t ulColorKey) {
    DP_LayerRecipe r{};
    r.bPartialOff = 1;
    r.usAlpha = DP_ALPHA_OPAQUE;
    r.ulColorKey = ulColorKey;
    return r;
}
void DP_ConfigureLayers(int nDisplayMode, const DP_LayerRecipe& recipe);
// A part configures its layers on its first Paint: when *pbConfigured is 0, configure and
// set it to 1. Returns 1 when the layers were configured by this call.
int DP_ConfigureLayersOnce(int* pbConfigured, int nDisplayMode, const DP_LayerRecipe& recipe);

// The show's frame grid: frame n starts at n * 1000 / 60 ms (rounded down) of the clock, the
// pace of the LCD, of the web page and of a recording. Every part starts on a whole second,
// so the grid is the same counted from a part's start.
constexpr int DP_FRAME_RATE = 60;
int32_t DP_FrameGridMs(int64_t llFrame);
// The last moment of the grid before ulElapsedMs (negative before the first frame).
int32_t DP_FrameBefore(uint32_t ulElapsedMs);

// A part shows each picture one frame after drawing it. On its first Paint (when
// DP_ConfigureLayersOnce configured the layers) it therefore draws the moment of the frame
// before first, into the buffer that is shown now, and then the current moment: its first
// frame shows its own picture and the next one the current moment, with no frame repeated.
// pfnDraw takes the elapsed time (a moment before the part's start as a negative value
// cast to unsigned), the duration and the display mode.
int DP_PaintLagged(int bFirst, int (*pfnDraw)(uint32_t, uint32_t, int), uint32_t ulElapsedMs,
                   uint32_t ulDurationMs, int nDisplayMode);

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
