// The frame stream and paced run of vorlane_desktop.
#include "desktop_frameStream.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mox_frameStream.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_quitRequest.h"
#include "mox_winHooks.h"
#include "show_sheet.h"

namespace {
std::FILE* s_pOut = nullptr;
std::FILE* s_pPace = nullptr;
bool s_bFailed = false;          // a stream could not be written or read whole
uint32_t s_ulPresented = 0;
uint32_t s_ulPasses = 0;
MOX_StreamFrameHeader s_cur{};   // the paced stream's frame of the current pass
bool s_bBodyPending = false;     // its records and pixels are still to be read
std::vector<uint8_t> s_records, s_pixels;

// Says what broke, once, and ends the show with a failure: the comparison cannot go on.
void Broken(const char* szWhat) {
    if (!s_bFailed) {
        std::fprintf(stderr, "vorlane_desktop: frame %u: %s\n", s_ulPresented, szWhat);
        MOX_QuitRequest(MOX_QUIT_FAILURE);
    }
    s_bFailed = true;
}

// The next frame of the paced stream (the body of the last one skipped); false at its end.
bool NextPacedFrame() {
    if (s_bBodyPending && !MOX_StreamReadBody(s_pPace, s_cur, &s_records, &s_pixels)) {
        Broken("the paced stream is cut short");
        return false;
    }
    s_bBodyPending = false;
    const int n = MOX_StreamReadHeader(s_pPace, &s_cur);
    if (n == MOX_STREAM_BAD) Broken("the paced stream is garbled or its frames are too large");
    s_bBodyPending = n == MOX_STREAM_FRAME;
    return s_bBodyPending;
}

// Each pass of the loop starts with the button read: the paced stream's next frame brings
// its clock. Where the stream ends, L and R (the quit combination) are held.
uint32_t PacedButtons(void*) {
    const uint32_t n = s_ulPasses++;
    if (n > 0 && !NextPacedFrame()) return MOX_BTN_L | MOX_BTN_R | MOX_BTN_QUIT;
    return MOX_StreamButtons(n, 0);
}

int Present() {
    const int nResult = MOX_LowLevelAPI_SoftRender();
    if (s_pPace && s_cur.ulFrame != s_ulPresented) Broken("the paced stream is out of step");
    if (s_pOut && !s_bFailed) {
        // The clock of the pass: the paced stream's, else the program's own.
        uint32_t ulClock = s_cur.ulTimeMs;
        if (!s_pPace) MOX_GetTime(&ulClock);
        const auto write = [](void* pCtx, const uint8_t* pPixels, int w, int h, int nPitch) {
            return MOX_StreamWriteFrame(s_pOut, MOX_ShownDisplayState(), s_ulPresented,
                                        *static_cast<const uint32_t*>(pCtx), pPixels, w, h,
                                        nPitch);
        };
        if (!MOX_WinReadPresentedFrame(write, &ulClock))
            Broken("the frame stream cannot be written");
    }
    ++s_ulPresented;
    return nResult;
}

// The show's display mode of the frames' output size (LCD, NTSC TV or PAL TV).
uint32_t PacedMode(const MOX_StreamFrameHeader& hdr) {
    for (uint32_t ulMode : {DEMO_MODE_LCD, DEMO_MODE_NTSC, DEMO_MODE_PAL}) {
        int w = 0, h = 0;
        MOX_DisplayModeOutputSize(ulMode, &w, &h);
        if (hdr.ulWidth == uint32_t(w) && hdr.ulHeight == uint32_t(h)) return ulMode;
    }
    return 1;  // no mode of the show
}

int StartPace(const char* szPath, VorlanePlatform* pPlatform) {
    s_pPace = std::fopen(szPath, "rb");
    if (!s_pPace) {
        std::fprintf(stderr, "vorlane_desktop: cannot read the paced stream %s\n", szPath);
        return 2;
    }
    // Start-up runs on the clock of the first frame.
    if (!NextPacedFrame()) {
        Broken("the paced stream holds no frame");
        return 1;
    }
    pPlatform->ulTestTvMode = PacedMode(s_cur);
    if (pPlatform->ulTestTvMode == 1) {
        Broken("the paced stream's frames have no size of the show's display modes");
        return 1;
    }
    MOX_WinHooks h{};
    h.pfnGetTicks = [](void*) { return s_cur.ulTimeMs; };
    h.pfnDelay = [](void*, uint32_t) {};
    h.pfnGetButtons = PacedButtons;
    MOX_WinSetHooks(&h);
    return 0;
}
}  // namespace

int DesktopStream_Start(VorlanePlatform* pPlatform) {
    const char* szOut = std::getenv("VORLANE_DESKTOP_STREAM");
    const char* szPace = std::getenv("VORLANE_DESKTOP_PACE");
    if (szOut && *szOut && !(s_pOut = MOX_StreamOpenOutput("vorlane_desktop", szOut))) return 2;
    if (szPace && *szPace)
        if (const int n = StartPace(szPace, pPlatform)) return n;
    if (s_pOut || s_pPace) pPlatform->pfnPresent = Present;
    return 0;
}

int DesktopStream_Finish(int nStatus) {
    if (s_pPace) {
        MOX_WinSetHooks(nullptr);
        // The show ended by its clock: the paced stream must have ended with it.
        if (!s_bFailed && NextPacedFrame()) Broken("the paced stream holds more frames");
        std::fclose(s_pPace);
        s_pPace = nullptr;
    }
    if (s_pOut) {
        if (std::fclose(s_pOut) != 0) Broken("the frame stream cannot be written");
        s_pOut = nullptr;
    }
    return s_bFailed ? 1 : nStatus;
}
