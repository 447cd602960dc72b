// Three pictures of about ten thousand dots morphed into one another: each dot moves on a
// straight line between its places in two pictures while its colour blends.
#include "dp_dotmorph.h"

#include "demo_parts.h"
#include "dp_effects.h"
#include "dp_partsetup.h"
#include "mox_lowLevel.h"
#include "pictures.h"
#include "trig.h"

// Init unpacks three stored pictures into arrays of packed positions and spread colours, Reset
// frees them, and Paint draws one frame from them. Paint sets the layers up once, then has
// Do_MorphDots clear the next draw buffer and plot a weighted mix of picture A and either B or C.
// Dot i of A is paired with dot i of the other picture, so all arrays must hold g_nMorphPixelSize
// entries. Init must come before Paint, since null arrays leave the frame without dots.
int g_nMorphPixelSize = 0;
uint32_t* g_dwMorphPixel_A = nullptr;
uint32_t* g_dwMorphPixel_B = nullptr;
uint32_t* g_dwMorphPixel_C = nullptr;
uint32_t* g_dwMorphPixel_Color_A = nullptr;
uint32_t* g_dwMorphPixel_Color_B = nullptr;
uint32_t* g_dwMorphPixel_Color_C = nullptr;
int g_bDotMorphPaint = 0;

namespace {
// Records stored per picture. Each is filled up to 10281 dots, so A uses its first 8 records twice
// and C its first 62.
constexpr int kRecordsA = 10273, kRecordsB = 10281, kRecordsC = 10219;

void FreePictures() {
    MorphPixels_UnPrepare(&g_dwMorphPixel_A, &g_dwMorphPixel_Color_A);
    MorphPixels_UnPrepare(&g_dwMorphPixel_B, &g_dwMorphPixel_Color_B);
    MorphPixels_UnPrepare(&g_dwMorphPixel_C, &g_dwMorphPixel_Color_C);
}
}  // namespace

int MOX_DP_DotMorph_Reset() {
    g_bDotMorphPaint = 0;
    FreePictures();
    return 1;
}

int MOX_DP_DotMorph_Init(int) {
    g_bDotMorphPaint = 0;
    FreePictures();  // a second Init replaces the pictures instead of leaking them
    g_nMorphPixelSize = DP_MORPH_DOTS;
    MorphPixels_Prepare(g_ucPIXEL_GFX_A, kRecordsA, &g_dwMorphPixel_A, &g_dwMorphPixel_Color_A,
                        DP_MORPH_DOTS);
    MorphPixels_Prepare(g_ucPIXEL_GFX_B, kRecordsB, &g_dwMorphPixel_B, &g_dwMorphPixel_Color_B,
                        DP_MORPH_DOTS);
    MorphPixels_Prepare(g_ucPIXEL_GFX_C, kRecordsC, &g_dwMorphPixel_C, &g_dwMorphPixel_Color_C,
                        DP_MORPH_DOTS);
    return 1;
}

int MOX_DP_DotMorph_Paint(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode) {
    const int bFirst = DP_ConfigureLayersOnce(&g_bDotMorphPaint, nDisplayMode,
                                              DP_WithoutBackground(DP_KEY_MAGENTA));
    return DP_PaintLagged(bFirst, Do_MorphDots, ulElapsedMs, ulDurationMs, nDisplayMode);
}

int Do_MorphDots(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode) {
    const uint32_t a = ulElapsedMs, b = ulDurationMs;
    if (b < 4) return 1;  // the bob's period b / 4 would be 0
    const DP_PartSize size = DP_GetPartSize(nDisplayMode);
    const int W = size.nWidth, H = size.nHeight;

    const int nBuffer = SetRGBBuffer();
    MOX_HwBitBlt(uint32_t(nBuffer), uint32_t(W), uint16_t(W), uint16_t(H), 0, 0, 0, 0, 0, 0);
    uint16_t* pPixels = DP_PixelsAt(uint32_t(nBuffer));

    // Weight of the second picture. The swing of 180 is clamped to 0..255, which holds each
    // picture for a while. With b = 16000 the period is 13000: a = 2000 gives w = 255, all B; at a
    // = 8000, where C replaces B, the cosine is near -175, so w = 0 and the swap goes unseen.
    const int32_t h = _intcos(180, int32_t(a - b / 8), int32_t(b - b / 8 - b / 16));
    const uint32_t w = uint32_t(h + 128 < 0 ? 0 : h + 128 > 255 ? 255 : h + 128);
    const uint32_t k = w >> 3;
    const int32_t nTop = 50 - _intsin(10, int32_t(a), int32_t(b / 4));
    // The clear must have ended before the first dot is written, or it would wipe dots already
    // drawn.
    MOX_WaitHwBlitter(0);

    // Signed, so that the frame before the part's start belongs to its first half.
    const bool bToB = int64_t(b / 2) > int64_t(int32_t(a));
    const uint32_t* pPosA = g_dwMorphPixel_A;
    const uint32_t* pColA = g_dwMorphPixel_Color_A;
    const uint32_t* pPosX = bToB ? g_dwMorphPixel_B : g_dwMorphPixel_C;
    const uint32_t* pColX = bToB ? g_dwMorphPixel_Color_B : g_dwMorphPixel_Color_C;
    if (!pPosA || !pColA || !pPosX || !pColX) return 0;

    for (int i = 0; i < g_nMorphPixelSize; ++i) {
        // Packed fields interpolate independently: x * 255 stays below 65536.
        const uint32_t p = (pPosA[i] * (255 - w) + pPosX[i] * w) >> 8;
        const int x = int(p & 0xFF) + 40;
        const int y = int(p >> 16) + nTop;
        if (x >= W || y < 0 || y >= H) continue;
        // The weights add up to 31, so a green of 63 sums to at most 1953 and stays below red's
        // lowest bit.
        const uint32_t t = (pColA[i] * (31 - k) + pColX[i] * k) >> 5;
        pPixels[y * W + x] =
            uint16_t(((t >> 10) & 0xF800) | ((t >> 5) & 0x07E0) | (t & 0x001F));
    }
    return 0;
}
