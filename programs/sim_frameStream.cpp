// The frame stream and scripted run of vorlane_gp2x on the simulated console.
#include "sim_frameStream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mox_frameStream.h"
#include "mox_gp2xSim.h"
#include "mox_gp2xSimDisplay.h"
#include "mox_quitRequest.h"
#include "show_sheet.h"
#include "vorlane_main.h"

namespace {
std::FILE* s_pStream = nullptr;
bool s_bWriteFailed = false;
bool s_bScripted = false;
bool s_bVolumeKeys = true;  // the script presses the volume keys too
uint32_t s_ulLastFrame = 0;  // scripted run: the quit combination from this frame on
uint32_t s_ulPresented = 0;
uint32_t s_ulSimFrameAtPresent = 0;
uint32_t s_ulPassClock = 0;  // MOX_GetTime during the loop's current pass
bool s_bFirstPainted = false;
DemoPartEntry s_timeline[DEMO_PART_COUNT];

[[noreturn]] void Fail(const char* szWhat) {
    std::fprintf(stderr, "vorlane_gp2x: frame %u: %s\n", unsigned(s_ulPresented), szWhat);
    std::exit(1);
}

// The first pass's clock, read while it paints: its vertical sync wait may end at once
// when it starts inside the sync pulse, so the clock cannot be told from the frame count at
// its present. The paced desktop program starts up on this clock, so its show clock
// starts where the handheld's did (show time 0 at the first pass).
template <int Row>
int PaintAndNote(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nMode) {
    if (!s_bFirstPainted) {
        MOX_GetTime(&s_ulPassClock);
        s_bFirstPainted = true;
    }
    return s_timeline[Row].pfnPaint(ulElapsedMs, ulDurationMs, nMode);
}

void WrapPaints() {
    int (*const wrappers[])(uint32_t, uint32_t, int) = {
        PaintAndNote<0>, PaintAndNote<1>, PaintAndNote<2>,
        PaintAndNote<3>, PaintAndNote<4>, PaintAndNote<5>};
    static_assert(DEMO_PART_COUNT == 6, "one wrapper per row");
    for (int i = 0; i < DEMO_PART_COUNT; ++i) {
        s_timeline[i] = g_DEMO_TIMELINE[i];
        g_DEMO_TIMELINE[i].pfnPaint = wrappers[i];
    }
}

}  // namespace

int SimStream_Start() {
    const char* szScript = std::getenv("VORLANE_SIM_SCRIPT");
    if (szScript && *szScript) {
        double dSeconds = 0;
        if (!MOX_StreamParseSeconds(szScript, &dSeconds)) {
            std::fprintf(stderr, "vorlane_gp2x: VORLANE_SIM_SCRIPT must be seconds from 0 to "
                                 "3600 as a plain decimal number, not \"%.40s\"\n", szScript);
            return 2;
        }
        MOX_GP2XSimConfig config = MOX_GP2XSim_EnvironmentConfig();
        const uint32_t ulMode =
            config.nOutput == MOX_SIM_LCD    ? DEMO_MODE_LCD
            : config.nOutput == MOX_SIM_NTSC ? DEMO_MODE_NTSC
                                             : DEMO_MODE_PAL;
        config.bVirtualClock = true;
        config.ulRtcMsPerFrame = MOX_StreamMsPerFrame(ulMode);
        MOX_GP2XSim_Reset(config);
        s_ulLastFrame = MOX_StreamLastFrame(dSeconds, ulMode);
        const char* szVolume = std::getenv("VORLANE_SIM_SCRIPT_VOLUME");
        if (szVolume && *szVolume) {
            if (std::strcmp(szVolume, "0") != 0 && std::strcmp(szVolume, "1") != 0) {
                std::fprintf(stderr, "vorlane_gp2x: VORLANE_SIM_SCRIPT_VOLUME must be 0 or 1, "
                                     "not \"%.40s\"\n", szVolume);
                return 2;
            }
            s_bVolumeKeys = *szVolume == '1';
        }
        MOX_GP2XSim_SetButtons(MOX_StreamButtons(0, s_ulLastFrame, s_bVolumeKeys));
        WrapPaints();
        s_bScripted = true;
    }
    const char* szPath = std::getenv("VORLANE_SIM_STREAM");
    if (!szPath || !*szPath) return 0;
    s_pStream = MOX_StreamOpenOutput("vorlane_gp2x", szPath);
    return s_pStream ? 0 : 2;
}

int SimStream_Present() {
    const int nResult = MOX_GP2XSimDisplay_Present();
    if (s_bScripted) {
        // Later passes start right after this present, in the same displayed frame, so the
        // clock read now is the next pass's; each pass must fit in one displayed frame.
        const uint32_t ulSimFrame = MOX_GP2XSim_FrameCount();
        if (!s_bFirstPainted) Fail("the first pass painted nothing");
        if (s_ulPresented && ulSimFrame != s_ulSimFrameAtPresent + 1)
            Fail("the frame loop's pass took more than one displayed frame");
        s_ulSimFrameAtPresent = ulSimFrame;
    }
    uint32_t ulNow = 0;
    MOX_GetTime(&ulNow);
    // Unscripted frames carry the clock at their present.
    if (!s_bScripted) s_ulPassClock = ulNow;
    if (s_pStream && !s_bWriteFailed) {
        int w = 0, h = 0;
        const uint8_t* pFrame = MOX_GP2XSimDisplay_Frame(&w, &h);
        s_bWriteFailed = !MOX_StreamWriteFrame(s_pStream, MOX_GP2XSimDisplay_State(), s_ulPresented,
                                               s_ulPassClock, pFrame, w, h, w * 3);
        // A stream that cannot be written ends the show with a failure, as a frame dump does.
        if (s_bWriteFailed) MOX_QuitRequest(MOX_QUIT_FAILURE);
    }
    s_ulPassClock = ulNow;
    ++s_ulPresented;
    if (s_bScripted)
        MOX_GP2XSim_SetButtons(MOX_StreamButtons(s_ulPresented, s_ulLastFrame, s_bVolumeKeys));
    return nResult;
}

int SimStream_Finish(int nStatus) {
    if (!s_pStream) return nStatus;
    if (std::fclose(s_pStream) != 0) s_bWriteFailed = true;
    s_pStream = nullptr;
    if (s_bWriteFailed) {
        std::fprintf(stderr, "vorlane_gp2x: the frame stream could not be written whole\n");
        return 1;
    }
    return nStatus;
}
