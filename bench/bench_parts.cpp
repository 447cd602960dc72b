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
#include "trig.h"

namespace {
struct Part {
    const char* szName;
    uint32_t ulDurationMs;
    int (*pfnReset)();
    int (*pfnInit)(int);
    int (*pfnPaint)(uint32_t, uint32_t, int);
};
const Part kParts[] = {
    {"splash", 11000, MOX_DP_SplashMox_Reset, MOX_DP_SplashMox_Init, MOX_DP_SplashMox_Paint},
    {"dotmorph", 10000, MOX_DP_DotMorph_Reset, MOX_DP_DotMorph_Init, MOX_DP_DotMorph_Paint},
    {"plasma", 14000, MOX_DP_Plasma_Reset, MOX_DP_Plasma_Init, MOX_DP_Plasma_Paint},
    {"curlifract", 12000, MOX_DP_CurliFract_Reset, MOX_DP_CurliFract_Init,
     MOX_DP_CurliFract_Paint},
    {"scroller", 20000, MOX_DP_Scroller_Reset, MOX_DP_Scroller_Init, MOX_DP_Scroller_Paint},
    {"rotozoomer", 15000, MOX_DP_Rotozoomer_Reset, MOX_DP_Rotozoomer_Init,
     MOX_DP_Rotozoomer_Paint},
};
}  // namespace

int main(int argc, char** argv) {
    const Part* pPart = nullptr;
    for (const Part& p : kParts)
        if (argc == 4 && std::strcmp(argv[1], p.szName) == 0) pPart = &p;
    const int nMode = argc == 4 ? std::atoi(argv[2]) : -1;
    const int nFrames = argc == 4 ? std::atoi(argv[3]) : 0;
    if (!pPart || (nMode != 0 && nMode != 12 && nMode != 26) || nFrames <= 0) {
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
        const uint32_t ulElapsed = uint32_t(uint64_t(pPart->ulDurationMs) * k / nFrames);
        CALLGRIND_TOGGLE_COLLECT;
        pPart->pfnPaint(ulElapsed, pPart->ulDurationMs, nMode);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS;
    }
    pPart->pfnReset();
    MOX_FreeLowLevelAPI(0);
    return 0;
}
