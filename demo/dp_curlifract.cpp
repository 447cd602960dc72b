// Five curlicue walkers trace curling paths over a background picture: each frame starts
// from white, which the colour key makes transparent, and the walkers darken what they
// pass with colour masks, so their paths appear in five tints.
#include "dp_curlifract.h"

#include "demo_parts.h"
#include "dp_effects.h"
#include "dp_partsetup.h"
#include "mox_lowLevel.h"
#include "pictures.h"

int g_bCurliFractPaint = 0;

namespace {
constexpr uint32_t kBackground = DEMO_VM_CURLIFRACT_BACKGROUND;

struct Walker {
    int nStartX, nStartY;  // percent of W and H
    int nStepsPerN;
    uint16_t usCenterMask, usNeighbourMask;
    int nStartAngle;  // 1/32768 turn
    int nPeriod;
};
constexpr Walker kWalkers[5] = {
    {50, 70, 3, 0x70A4, 0xD1F3, 0x4000, 5000}, {60, 60, 6, 0x4B23, 0x7D42, 0, 7000},
    {30, 50, 4, 0x6993, 0x923B, 0x6000, 6000}, {73, 37, 2, 0x232B, 0x5E75, 0x3400, 4500},
    {47, 41, 2, 0x78A7, 0xDA30, 0x1000, 3500}};
}  // namespace

int MOX_DP_CurliFract_Reset() {
    g_bCurliFractPaint = 0;
    return 1;
}

int MOX_DP_CurliFract_Init(int nDisplayMode) {
    g_bCurliFractPaint = 0;
    DP_UploadBackground(BMP_CURLIFRACT_BKG, kBackground, nDisplayMode, 15, 0);
    return 1;
}

int MOX_DP_CurliFract_Paint(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode) {
    const int bFirst = DP_ConfigureLayersOnce(&g_bCurliFractPaint, nDisplayMode,
                                              DP_OverBackground(kBackground, DP_KEY_WHITE));
    return DP_PaintLagged(bFirst, Do_Curliecue, ulElapsedMs, ulDurationMs, nDisplayMode);
}

int Do_Curliecue(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode) {
    const uint32_t a = ulElapsedMs, b = ulDurationMs;
    if (b == 0) return 1;
    const DP_PartSize size = DP_GetPartSize(nDisplayMode);
    const int W = size.nWidth, H = size.nHeight;
    // Step length in 1/8192 pixel and path length both reach their limits at a = b / 2.
    // Before the part's start (the frame before its first) the figure is as at its start.
    const bool bBefore = int32_t(a) < 0;
    uint32_t r = bBefore ? 0 : (27648u * a) / b;
    if (r > 13824) r = 13824;
    uint32_t n = bBefore ? 20 : (160u * a) / b + 20;
    if (n > 100) n = 100;

    const int nBuffer = SetRGBBuffer();
    MOX_HwBitBlt(uint32_t(nBuffer), uint32_t(W), uint16_t(W), uint16_t(H), 0, 0, 15, 0, 0, 0);
    uint16_t* pPixels = DP_PixelsAt(uint32_t(nBuffer));
    MOX_WaitHwBlitter(0);

    // Starts in percent of the size (W / 2 and H / 2 equal 50 percent for even sizes).
    for (const Walker& w : kWalkers)
        DrawCurlicueFractal(int(a), pPixels, W, H, w.nStartX * W / 100, w.nStartY * H / 100,
                            w.nStepsPerN * int(n), uint16_t(r), w.usCenterMask,
                            w.usNeighbourMask, w.nStartAngle, w.nPeriod);
    return 0;
}
