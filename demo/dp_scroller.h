// The scroller part's text, font and frame worker.
#ifndef DP_SCROLLER_H
#define DP_SCROLLER_H

#include <cstdint>

constexpr int DP_SCROLL_CAPACITY = 256;
extern char g_szScroll[DP_SCROLL_CAPACITY];  // the text as glyph indices
extern int g_nScrollLen;
extern int g_bScrollerPaint;

// One frame: the glyphs scrolled by the time since the part's first frame, swinging and
// zooming, over a white picture that the colour key makes transparent.
int Do_Scroller(const char* pGlyphs, int nGlyphs, uint32_t ulElapsedMs, uint32_t ulDurationMs,
                int nDisplayMode);

// For a show started inside the part: the text stands where it would be had the part
// played from its start on the show's frame grid.
void DP_Scroller_StartAt(uint32_t ulElapsedMs);

#endif  // DP_SCROLLER_H
