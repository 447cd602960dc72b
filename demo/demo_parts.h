// The six demo parts: their entry points and the one table of them, made from the show
// sheet's rows, that the driver, the benchmarks and the tests use. Reset runs once before Init and frees what Init
// allocated; Init precomputes and uploads pictures; Paint draws one frame with the elapsed
// time in the part, the part's duration (both milliseconds) and the display mode.
#ifndef DEMO_PARTS_H
#define DEMO_PARTS_H

#include <cstdint>

#include "dp_scroller.h"
#include "show_sheet.h"

#define VORLANE_DECLARE_PART(name)                                            \
    int MOX_DP_##name##_Reset();                                              \
    int MOX_DP_##name##_Init(int nDisplayMode);                               \
    int MOX_DP_##name##_Paint(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode);

#define VORLANE_DECLARE_SHEET_PART(id, name, stem, start, end, row) VORLANE_DECLARE_PART(stem)
VORLANE_SHEET_PARTS(VORLANE_DECLARE_SHEET_PART)
#undef VORLANE_DECLARE_SHEET_PART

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

// The parts in the order they play, as the show sheet lists them.
enum DemoPartId {
#define VORLANE_PART_ID(id, name, stem, start, end, row) DEMO_PART_##id,
    VORLANE_SHEET_PARTS(VORLANE_PART_ID)
#undef VORLANE_PART_ID
    DEMO_PART_COUNT
};

// The part's StartAt: only the scroller carries state from frame to frame.
constexpr void (*DemoPartStartAt(DemoPartId nPart))(uint32_t) {
    return nPart == DEMO_PART_SCROLLER ? DP_Scroller_StartAt : nullptr;
}

inline constexpr DemoPart g_DEMO_PARTS[DEMO_PART_COUNT] = {
#define VORLANE_PART(id, name, stem, start, end, row)                                      \
    {#name, start, end, MOX_DP_##stem##_Reset, MOX_DP_##stem##_Init, MOX_DP_##stem##_Paint, \
     DemoPartStartAt(DEMO_PART_##id)},
    VORLANE_SHEET_PARTS(VORLANE_PART)
#undef VORLANE_PART
};

// The timeline's stored order: the parts by their row of it in the sheet.
struct DemoTimelineOrder {
    DemoPartId nPart[DEMO_PART_COUNT];
};
constexpr DemoTimelineOrder DemoTimelineOrderOf() {
    DemoTimelineOrder order = {};
    constexpr int kRows[DEMO_PART_COUNT] = {
#define VORLANE_PART_ROW(id, name, stem, start, end, row) row,
        VORLANE_SHEET_PARTS(VORLANE_PART_ROW)
#undef VORLANE_PART_ROW
    };
    for (int i = 0; i < DEMO_PART_COUNT; ++i) order.nPart[kRows[i]] = DemoPartId(i);
    return order;
}
inline constexpr DemoTimelineOrder DEMO_TIMELINE_ORDER = DemoTimelineOrderOf();

// Each part ends where the next begins, the first begins the show and the last ends it.
constexpr bool DemoPartsTileTheShow() {
    for (int i = 0; i + 1 < DEMO_PART_COUNT; ++i)
        if (g_DEMO_PARTS[i].ulEndMs != g_DEMO_PARTS[i + 1].ulStartMs) return false;
    return g_DEMO_PARTS[0].ulStartMs == 0 &&
           g_DEMO_PARTS[DEMO_PART_COUNT - 1].ulEndMs == VORLANE_SHOW_MS;
}
static_assert(DemoPartsTileTheShow(), "the parts fill the show's clock without gaps");

#endif  // DEMO_PARTS_H
