// The dot-morph part's pictures and frame worker.
#ifndef DP_DOTMORPH_H
#define DP_DOTMORPH_H

#include <cstdint>

constexpr int DP_MORPH_DOTS = 10281;

extern int g_nMorphPixelSize;
// Packed positions and spread colours of pictures A, B and C; null until Init.
extern uint32_t* g_dwMorphPixel_A;
extern uint32_t* g_dwMorphPixel_B;
extern uint32_t* g_dwMorphPixel_C;
extern uint32_t* g_dwMorphPixel_Color_A;
extern uint32_t* g_dwMorphPixel_Color_B;
extern uint32_t* g_dwMorphPixel_Color_C;
extern int g_bDotMorphPaint;

// Draws one frame: the dots of picture A morphed towards B in the first half of the part
// and towards C in the second, bobbing up and down. A duration below 4 ms draws nothing
// and returns 1.
int Do_MorphDots(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode);

#endif  // DP_DOTMORPH_H
