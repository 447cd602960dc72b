// The curlicue-fractal part's frame worker.
#ifndef DP_CURLIFRACT_H
#define DP_CURLIFRACT_H

#include <cstdint>

extern int g_bCurliFractPaint;

// One frame: a white picture darkened by five curlicue walkers whose paths grow during
// the first half of the part. A duration of 0 draws nothing and returns 1.
int Do_Curliecue(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode);

#endif  // DP_CURLIFRACT_H
