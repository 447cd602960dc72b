// Entry points of the six demo parts. Reset runs once before Init and frees what Init
// allocated; Init precomputes and uploads pictures; Paint draws one frame with the elapsed
// time in the part, the part's duration (both milliseconds) and the display mode.
#ifndef DEMO_PARTS_H
#define DEMO_PARTS_H

#include <cstdint>

#define VORLANE_DECLARE_PART(name)                                            \
    int MOX_DP_##name##_Reset();                                              \
    int MOX_DP_##name##_Init(int nDisplayMode);                               \
    int MOX_DP_##name##_Paint(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode);

VORLANE_DECLARE_PART(SplashMox)
VORLANE_DECLARE_PART(DotMorph)
VORLANE_DECLARE_PART(Plasma)
VORLANE_DECLARE_PART(CurliFract)
VORLANE_DECLARE_PART(Scroller)
VORLANE_DECLARE_PART(Rotozoomer)

#undef VORLANE_DECLARE_PART

#endif  // DEMO_PARTS_H
