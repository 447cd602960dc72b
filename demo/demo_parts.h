// The six demo parts: their entry points and the one table of them that the driver, the
// benchmarks and the tests use. Reset runs once before Init and frees what Init
// allocated; Init precomputes and uploads pictures; Paint draws one frame with the elapsed
// time in the part, the part's duration (both milliseconds) and the display mode.
#ifndef DEMO_PARTS_H
#define DEMO_PARTS_H

#include <cstdint>

#include "dp_scroller.h"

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

// One part: the name the benchmarks and the tests know it by, its window [ulStartMs,
// ulEndMs) on the show's clock and its entry points. StartAt, for a part that carries
// state from frame to frame (null for the others), puts that state where it stands
// ulElapsedMs into the part when the show starts there.
struct DemoPart {
    const char* szName;
    uint32_t ulStartMs;
    uint32_t ulEndMs;
    int (*pfnReset)();
    int (*pfnInit)(int nDisplayMode);
    int (*pfnPaint)(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode);
    void (*pfnStartAt)(uint32_t ulElapsedMs);
};
constexpr uint32_t DemoPartDurationMs(const DemoPart& part) {
    return part.ulEndMs - part.ulStartMs;
}

// The six parts in the order they play.
enum DemoPartId {
    DEMO_PART_SPLASH,
    DEMO_PART_DOTMORPH,
    DEMO_PART_PLASMA,
    DEMO_PART_CURLIFRACT,
    DEMO_PART_SCROLLER,
    DEMO_PART_ROTOZOOMER,
    DEMO_PART_COUNT
};
#define VORLANE_PART(szName, ulStartMs, ulEndMs, name, pfnStartAt)                        \
    {szName, ulStartMs, ulEndMs, MOX_DP_##name##_Reset, MOX_DP_##name##_Init,            \
     MOX_DP_##name##_Paint, pfnStartAt}
inline constexpr DemoPart g_DEMO_PARTS[DEMO_PART_COUNT] = {
    VORLANE_PART("splash", 0, 11000, SplashMox, nullptr),
    VORLANE_PART("dotmorph", 11000, 21000, DotMorph, nullptr),
    VORLANE_PART("plasma", 21000, 35000, Plasma, nullptr),
    VORLANE_PART("curlifract", 35000, 47000, CurliFract, nullptr),
    VORLANE_PART("scroller", 47000, 67000, Scroller, DP_Scroller_StartAt),
    VORLANE_PART("rotozoomer", 67000, 82000, Rotozoomer, nullptr),
};
#undef VORLANE_PART

#endif  // DEMO_PARTS_H
