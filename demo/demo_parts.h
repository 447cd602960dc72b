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

#define VORLANE_DECLARE_SHEET_PART(id, name, stem, start, row, prose) VORLANE_DECLARE_PART(stem)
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
#define VORLANE_PART_ID(id, name, stem, start, row, prose) DEMO_PART_##id,
    VORLANE_SHEET_PARTS(VORLANE_PART_ID)
#undef VORLANE_PART_ID
    DEMO_PART_COUNT
};

// The part's StartAt: only the scroller carries state from frame to frame.
constexpr void (*DemoPartStartAt(DemoPartId nPart))(uint32_t) {
    return nPart == DEMO_PART_SCROLLER ? DP_Scroller_StartAt : nullptr;
}

// A part's window ends where the next part's begins, the last one's with the show.
inline constexpr uint32_t DEMO_PART_STARTS[DEMO_PART_COUNT + 1] = {
#define VORLANE_PART_START(id, name, stem, start, row, prose) start,
    VORLANE_SHEET_PARTS(VORLANE_PART_START)
#undef VORLANE_PART_START
    VORLANE_SHOW_MS,
};

inline constexpr DemoPart g_DEMO_PARTS[DEMO_PART_COUNT] = {
#define VORLANE_PART(id, name, stem, start, row, prose)                                           \
    {#name,                                                                                 \
     start,                                                                                 \
     DEMO_PART_STARTS[DEMO_PART_##id + 1],                                                  \
     MOX_DP_##stem##_Reset,                                                                 \
     MOX_DP_##stem##_Init,                                                                  \
     MOX_DP_##stem##_Paint,                                                                 \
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
#define VORLANE_PART_ROW(id, name, stem, start, row, prose) row,
        VORLANE_SHEET_PARTS(VORLANE_PART_ROW)
#undef VORLANE_PART_ROW
    };
    for (int i = 0; i < DEMO_PART_COUNT; ++i) order.nPart[kRows[i]] = DemoPartId(i);
    return order;
}
inline constexpr DemoTimelineOrder DEMO_TIMELINE_ORDER = DemoTimelineOrderOf();
constexpr bool DemoTimelineHasEveryPart() {
    for (int i = 0; i < DEMO_PART_COUNT; ++i) {
        int n = 0;
        for (DemoPartId nPart : DEMO_TIMELINE_ORDER.nPart) n += nPart == i;
        if (n != 1) return false;
    }
    return true;
}
static_assert(DemoTimelineHasEveryPart(), "each part takes one row of the stored order");

// The first part begins the show and every part has time to play.
constexpr bool DemoPartsInOrder() {
    for (int i = 0; i < DEMO_PART_COUNT; ++i)
        if (DEMO_PART_STARTS[i] >= DEMO_PART_STARTS[i + 1]) return false;
    return DEMO_PART_STARTS[0] == 0;
}
static_assert(DemoPartsInOrder(), "the parts start at 0 and in order");

#endif  // DEMO_PARTS_H
