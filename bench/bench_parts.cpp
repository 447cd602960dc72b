// Runs one demo part for a fixed number of frames spread evenly over its time window.
// Under callgrind (started with --collect-atstart=no, see bench/parts_callgrind.sh) it
// collects only inside Paint and writes one profile dump per frame.
// Usage: bench_parts <part> <display mode> <frames>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <valgrind/callgrind.h>

#include "demo_parts.h"
#include "mox_lowLevel.h"
#include "show_sheet.h"
#include "trig.h"

int main(int argc, char** argv) {
    const DemoPart* pPart = nullptr;
    for (const DemoPart& p : g_DEMO_PARTS)
        if (argc == 4 && std::strcmp(argv[1], p.szName) == 0) pPart = &p;
    const int nMode = argc == 4 ? std::atoi(argv[2]) : -1;
    const int nFrames = argc == 4 ? std::atoi(argv[3]) : 0;
    if (!pPart || (nMode != DEMO_MODE_LCD && nMode != DEMO_MODE_NTSC && nMode != DEMO_MODE_PAL) ||
        nFrames <= 0) {
        std::fprintf(stderr,
                     "usage: bench_parts <splash|dotmorph|plasma|curlifract|scroller|"
                     "rotozoomer> <0|12|26> <frames>\n");
        return 2;
    }
    if (MOX_InitLowLevelAPI("bench") != MOX_OK) {
        std::fprintf(stderr, "bench_parts: %s\n", MOX_GetInitError());
        return 1;
    }
    precalc_sincos();
    MOX_SetDisplayMode(uint32_t(nMode), 16);
    pPart->pfnReset();
    pPart->pfnInit(nMode);
    for (int k = 0; k < nFrames; ++k) {
        const uint32_t ulDuration = DemoPartDurationMs(*pPart);
        const uint32_t ulElapsed = uint32_t(uint64_t(ulDuration) * k / nFrames);
        CALLGRIND_TOGGLE_COLLECT;
        pPart->pfnPaint(ulElapsed, ulDuration, nMode);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS;
    }
    pPart->pfnReset();
    MOX_FreeLowLevelAPI(0);
    return 0;
}
