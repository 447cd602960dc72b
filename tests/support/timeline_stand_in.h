// Stand-ins for the six parts in a driver test: Install puts the given Paint functions and
// one Reset (null: each part keeps its own) into the show's timeline, Restore puts the real
// parts back.
#ifndef VORLANE_TEST_TIMELINE_STAND_IN_H
#define VORLANE_TEST_TIMELINE_STAND_IN_H

#include "vorlane_main.h"

struct TimelineStandIn {
    using Paint = int (*)(uint32_t, uint32_t, int);
    void Install(const Paint (&apfnPaint)[DEMO_PART_COUNT], int (*pfnReset)()) {
        for (int i = 0; i < DEMO_PART_COUNT; ++i) {
            saved[i] = g_DEMO_TIMELINE[i];
            g_DEMO_TIMELINE[i].pfnPaint = apfnPaint[i];
            if (pfnReset) g_DEMO_TIMELINE[i].pfnReset = pfnReset;
        }
    }
    void Restore() {
        for (int i = 0; i < DEMO_PART_COUNT; ++i) g_DEMO_TIMELINE[i] = saved[i];
    }
    DemoPartEntry saved[DEMO_PART_COUNT];
};

#endif  // VORLANE_TEST_TIMELINE_STAND_IN_H
