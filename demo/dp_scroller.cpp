// A line of large letters scrolls from right to left over a background picture, swinging
// up and down and zooming in and out. The letters are drawn into a white picture and white
// is keyed out, so only the letters cover the background.
#include "dp_scroller.h"

#include <cstdlib>

#include "demo_parts.h"
#include "dp_effects.h"
#include "dp_partsetup.h"
#include "mox_lowLevel.h"
#include "pictures.h"
#include "trig.h"

char g_szScroll[DP_SCROLL_CAPACITY];
int g_nScrollLen = 0;
int g_bScrollerPaint = 0;

namespace {
// Kept between frames for the whole show (the part is shown once); Reset clears them for
// the next show in the same process.
int s_nScrollPos = 0;            // milliseconds scrolled
uint32_t s_ulLastAbsTime = 0;    // elapsed time of the previous frame
constexpr uint32_t kBackground = DEMO_VM_SCROLLER_BACKGROUND;
// The text lets a little of the background through.
constexpr uint16_t kTextAlpha = 13;
constexpr char kText[] = "kestrivon brought to you vorlane on this fast democompo";
constexpr uint32_t kGlyphBytes = DP_GLYPH_SIZE * DP_GLYPH_SIZE * 2;

// Glyph pictures in font order: a..z, then the space.
const unsigned short* const kGlyphPictures[DP_FONT_GLYPHS] = {
    BMP_SCROLLFONTA_1, BMP_SCROLLFONTA_2, BMP_SCROLLFONTA_3, BMP_SCROLLFONTA_4,
    BMP_SCROLLFONTA_5, BMP_SCROLLFONTA_6, BMP_SCROLLFONTA_7, BMP_SCROLLFONTA_8,
    BMP_SCROLLFONTA_9, BMP_SCROLLFONTB_1, BMP_SCROLLFONTB_2, BMP_SCROLLFONTB_3,
    BMP_SCROLLFONTB_4, BMP_SCROLLFONTB_5, BMP_SCROLLFONTB_6, BMP_SCROLLFONTB_7,
    BMP_SCROLLFONTB_8, BMP_SCROLLFONTB_9, BMP_SCROLLFONTC_1, BMP_SCROLLFONTC_2,
    BMP_SCROLLFONTC_3, BMP_SCROLLFONTC_4, BMP_SCROLLFONTC_5, BMP_SCROLLFONTC_6,
    BMP_SCROLLFONTC_7, BMP_SCROLLFONTC_8, BMP_SCROLLFONTC_9};
}  // namespace

int MOX_DP_Scroller_Reset() {
    g_bScrollerPaint = 0;
    s_nScrollPos = 0;
    s_ulLastAbsTime = 0;
    return 1;  // the font stays: it is built once and kept for the whole run
}

int MOX_DP_Scroller_Init(int nDisplayMode) {
    g_bScrollerPaint = 0;
    g_nScrollLen = GetScrollerString(kText, g_szScroll, DP_SCROLL_CAPACITY);
    if (!g_usFontTable)
        g_usFontTable = static_cast<uint16_t*>(std::malloc(kGlyphBytes * DP_FONT_GLYPHS));
    if (g_usFontTable)
        for (int k = 0; k < DP_FONT_GLYPHS; ++k)
            MOX_MEMORY_XFER_32BIT_FUNC(kGlyphPictures[k],
                                       g_usFontTable + k * DP_GLYPH_SIZE * DP_GLYPH_SIZE,
                                       kGlyphBytes);
    DP_UploadBackground(BMP_YUV_POTATO, kBackground, nDisplayMode, 15, 64);
    return 1;
}

int MOX_DP_Scroller_Paint(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode) {
    const int bFirst = DP_ConfigureLayersOnce(&g_bScrollerPaint, nDisplayMode,
                                              DP_OverBackground(kBackground, DP_KEY_WHITE, kTextAlpha));
    if (bFirst) {
        // The picture of the frame before (see DP_PaintLagged) leaves the scroll position
        // as it found it: the text moves by the time between the frames the part plays.
        const int nScrollPos = s_nScrollPos;
        const uint32_t ulLastAbsTime = s_ulLastAbsTime;
        Do_Scroller(g_szScroll, g_nScrollLen, uint32_t(DP_FrameBefore(ulElapsedMs)),
                    ulDurationMs, nDisplayMode);
        s_nScrollPos = nScrollPos;
        s_ulLastAbsTime = ulLastAbsTime;
    }
    return Do_Scroller(g_szScroll, g_nScrollLen, ulElapsedMs, ulDurationMs, nDisplayMode);
}

void DP_Scroller_StartAt(uint32_t ulElapsedMs) {
    // Played from the part's start, the first frame (elapsed 0) moves nothing and the
    // second restarts the count, so the position is the time since the second frame.
    const int32_t nBefore = DP_FrameBefore(ulElapsedMs);
    const bool bMoved = nBefore > 0;
    s_nScrollPos = bMoved ? nBefore - DP_FrameGridMs(1) : 0;
    s_ulLastAbsTime = bMoved ? uint32_t(nBefore) : 0;
}

int Do_Scroller(const char* pGlyphs, int nGlyphs, uint32_t ulElapsedMs, uint32_t,
                int nDisplayMode) {
    const uint32_t a = ulElapsedMs;
    const DP_PartSize size = DP_GetPartSize(nDisplayMode);
    const int W = size.nWidth, H = size.nHeight;

    const int nBuffer = SetRGBBuffer();
    MOX_HwBitBlt(uint32_t(nBuffer), uint32_t(W), uint16_t(W), uint16_t(H), 0, 0, 15, 0, 0, 0);
    uint16_t* pPixels = DP_PixelsAt(uint32_t(nBuffer));

    const uint32_t ulLast = s_ulLastAbsTime ? s_ulLastAbsTime : a;
    s_nScrollPos = int(uint32_t(s_nScrollPos) + (a - ulLast));
    s_ulLastAbsTime = a;
    const int nStep = 256 + _intsin(100, int(a), 8000);
    MOX_WaitHwBlitter(0);
    const int nY = 80 + _intcos(80, int(a), 5000);
    // Half glyph pixels: starts off the right edge, moves left 0.1875 per millisecond.
    const int nX = (int(uint32_t(s_nScrollPos) * 24u) >> 7) - W - 400;
    DrawText16(pPixels, W, H, pGlyphs, nGlyphs, nX, nY, nStep);
    return 0;
}
