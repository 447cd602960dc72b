// The rotozoomer part's texture store and frame worker.
#ifndef DP_ROTOZ_H
#define DP_ROTOZ_H

#include <cstdint>

constexpr int DP_TEXTURE_SIZE = 128;
constexpr int DP_TEXTURE_TEXELS = DP_TEXTURE_SIZE * DP_TEXTURE_SIZE;
// Four copies of the texture turned by 0, 90, 180 and 270 degrees, one after another;
// null until Init.
extern uint16_t* g_usRotoZoomBmp;
extern int g_bRotozoomerPaint;

// Fills the four turned copies (4 x 16384 entries) from a 128 x 128 texture.
void BuildRotatedCopies(const uint16_t* pTexture, uint16_t* pCopies);

// One frame: the endlessly repeated texture turned, zoomed and drifting, read from the
// copy whose rows run closest to the screen's horizontal. A null texture draws nothing.
int Do_Rotozoomer(const uint16_t* pTexture, uint32_t ulElapsedMs, uint32_t ulDurationMs,
                  int nDisplayMode);

#endif  // DP_ROTOZ_H
