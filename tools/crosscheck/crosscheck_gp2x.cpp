// Handheld half of the comparison run: vorlane_gp2x's driver on the simulated console, its
// real-time clock counting frames, the scripted buttons on the GPIO pins. Every frame the
// simulated display shows after the loop's vertical sync is written to standard output
// with the layer records it was composed from.
//
// Usage: crosscheck_gp2x MODE [SECONDS]   (MODE 0, 12 or 26; SECONDS 0 or absent: all)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "crosscheck_stream.h"
#include "mox_gp2xSim.h"
#include "mox_gp2xSimDisplay.h"
#include "vorlane_main.h"

namespace {
uint32_t s_ulMode = 0;
uint32_t s_ulLastFrame = 0;
uint32_t s_ulPresented = 0;
uint32_t s_ulSimFrameAtPresent = 0;
uint32_t s_ulPassClock = 0;  // MOX_GetTime during the loop's current pass
bool s_bFirstPainted = false;
DemoPartEntry s_timeline[DEMO_PART_COUNT];
std::vector<uint8_t> s_frame(MOX_MAX_OUTPUT_PIXELS * 3);
std::FILE* s_pStream = nullptr;  // the frame stream: the original standard output

[[noreturn]] void Fail(const char* szWhat) {
    std::fprintf(stderr, "crosscheck_gp2x: frame %u: %s\n", s_ulPresented, szWhat);
    std::exit(1);
}

void Write(const void* p, size_t n) {
    if (std::fwrite(p, 1, n, s_pStream) != n) Fail("cannot write the frame stream");
}

// The first pass's clock, read while it paints. Its vertical sync wait may end at once when
// it starts inside the sync pulse, so the clock cannot be told from the frame count at its
// present. The desktop half starts up on it too, so both shows' clocks start together.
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

// The loop's present. Later passes start right after it, in the same displayed frame, so
// the clock read now is the next pass's; each pass must fit in one displayed frame.
int Present() {
    const uint32_t ulSimFrame = MOX_GP2XSim_FrameCount();
    if (!s_bFirstPainted) Fail("the first pass painted nothing");
    if (s_ulPresented && ulSimFrame != s_ulSimFrameAtPresent + 1)
        Fail("the frame loop's pass took more than one displayed frame");
    s_ulSimFrameAtPresent = ulSimFrame;
    int w = 0, h = 0;
    MOX_GP2XSimDisplay_Compose(s_frame.data(), &w, &h);
    const CrosscheckFrameHeader hdr{CROSSCHECK_MAGIC, s_ulPresented, s_ulPassClock,
                                    uint32_t(w), uint32_t(h)};
    MOX_GetTime(&s_ulPassClock);
    Write(&hdr, sizeof hdr);
    for (const CrosscheckField& f : CrosscheckFields()) Write(f.p, f.nBytes);
    Write(s_frame.data(), size_t(w) * h * 3);
    ++s_ulPresented;
    MOX_GP2XSim_SetButtons(CrosscheckButtons(s_ulPresented, s_ulLastFrame));
    return MOX_OK;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: crosscheck_gp2x MODE [SECONDS]\n");
        return 2;
    }
    s_ulMode = uint32_t(std::atoi(argv[1]));
    if (s_ulMode != 0 && s_ulMode != 12 && s_ulMode != 26) {
        std::fprintf(stderr, "crosscheck_gp2x: mode must be 0, 12 or 26\n");
        return 2;
    }
    const double dSeconds = argc == 3 ? std::atof(argv[2]) : 0;
    s_ulLastFrame = uint32_t(dSeconds * 1000 / CrosscheckMsPerFrame(s_ulMode));

    MOX_GP2XSimConfig config;
    config.nOutput = s_ulMode == 0 ? MOX_SIM_LCD : s_ulMode == 12 ? MOX_SIM_NTSC : MOX_SIM_PAL;
    config.bVirtualClock = true;
    config.ulRtcMsPerFrame = CrosscheckMsPerFrame(s_ulMode);
    MOX_GP2XSim_Reset(config);
    MOX_GP2XSim_SetButtons(CrosscheckButtons(0, s_ulLastFrame));
    WrapPaints();

    VorlanePlatform platform{};
    platform.bHandheld = 1;
    platform.pSoundDriver = &drv_nos;
    platform.pfnPresent = Present;
    // The program's own lines go to standard error: standard output carries the frames.
    std::fflush(stdout);
    s_pStream = fdopen(dup(STDOUT_FILENO), "wb");
    if (!s_pStream || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) Fail("cannot set up the stream");
    const int nStatus = VorlaneMain(platform);
    if (std::fclose(s_pStream) != 0) Fail("cannot write the frame stream");
    std::fprintf(stderr, "crosscheck_gp2x: mode %u: %u frames presented\n", s_ulMode,
                 s_ulPresented);
    return nStatus;
}
