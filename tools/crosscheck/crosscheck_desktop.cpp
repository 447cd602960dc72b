// Desktop half of the comparison run: vorlane_desktop's driver, headless, on the clock and
// buttons the handheld half played with, comparing every frame it presents with the frame
// the handheld half wrote (read from standard input). The first difference ends the run
// with the frame, the pixel, the layers there and the layer records that differ.
//
// Usage: see kUsage (crosscheck_desktop --help).
#include <SDL.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mox_frameStream.h"
#include "mox_bmpFile.h"
#include "mox_lowLevelWin_internal.h"
#include "mox_winHooks.h"
#include "vorlane_main.h"

namespace {
// Differences the two machines are meant to have. They are named beside any difference
// found; none of them reaches the picture in the modes the show plays (0, 12, 26).
struct Prescribed {
    // Matched as a prefix of the stream field's name, so one entry can cover several fields.
    const char* szField;
    const char* szReason;
};
constexpr Prescribed kPrescribed[] = {
    {"RGB width", "modes 15-18 and 29-32 are 184 or 96 pixels wide on the handheld, whose "
                  "RGB layer width is a multiple of 8 (180 or 90 on the desktop)"},
    {"OSD enable", "a handheld mode change switches the OSD off; the desktop keeps it"},
    {"SPU enable", "a handheld mode change switches the SPU off; the desktop keeps it"},
    {"gamma enable", "a handheld mode change bypasses gamma; the desktop keeps it"},
    {"OSD and SPU block addresses", "the handheld's OSD headers and SPU commands hold "
                                    "physical addresses, the desktop's video-memory offsets"},
    {"SPU palette", "the mixer keeps no second luma byte (bits 16-23) of an SPU colour"},
    {"YUV scaler", "the handheld holds the vertical step as step x line bytes / 1024, exact "
                   "only where that division is"},
};

const char* PrescribedReason(const char* szField) {
    for (const Prescribed& p : kPrescribed)
        if (std::strncmp(szField, p.szField, std::strlen(p.szField)) == 0) return p.szReason;
    return nullptr;
}

// The state shared by the hooks, Present and main. ulButtonReads counts passes begun and
// ulPresented counts frames fully compared, so while a frame is being checked ulPresented is its
// number, counted from 0.
struct Run {
    uint32_t ulMode = 0;
    // Passed to MOX_StreamButtons with the pass number to get that pass's buttons; 0 stands for
    // the whole show.
    uint32_t ulLastFrame = 0;
    uint32_t ulPresented = 0;
    uint32_t ulButtonReads = 0;
    uint32_t ulCursorFrames = 0;  // frames showing the overlay (volume or menu)
    MOX_StreamFrameHeader cur{};  // the handheld's frame of the current pass
    // The handheld's layer records, packed in the order of MOX_StreamFields().
    std::vector<uint8_t> records;
    // The handheld's picture, 3 bytes a pixel with no padding between rows.
    std::vector<uint8_t> frame;
};
Run s_run;
// Written by the signal handler, hence the type; Present and Fail look at it.
volatile std::sig_atomic_t s_nSignal = 0;  // SIGINT or SIGTERM received

[[noreturn]] void Fail(const std::string& what) {
    // A signal can interrupt a read, which then looks like a broken stream. Testing the signal
    // first reports the stop instead, with the shell's usual status: SIGINT (2) gives 130.
    if (s_nSignal) {
        std::fprintf(stderr, "crosscheck: mode %u: stopped by signal %d after %u frames\n",
                     s_run.ulMode, int(s_nSignal), s_run.ulPresented);
        std::exit(128 + s_nSignal);
    }
    std::fprintf(stderr, "crosscheck: mode %u, frame %u: %s\n", s_run.ulMode, s_run.ulPresented,
                 what.c_str());
    std::exit(1);
}

// False means the stream ended between frames; a damaged header does not return. The body stays
// unread until Present calls ReadBody, so each header must be followed by exactly one ReadBody
// before the next header is read.
bool ReadHeader(MOX_StreamFrameHeader* pHdr) {
    const int n = MOX_StreamReadHeader(stdin, pHdr);
    if (n == MOX_STREAM_BAD)
        Fail("the handheld's frame stream is cut short, garbled or announces a picture "
             "larger than any display mode");
    return n == MOX_STREAM_FRAME;
}

void ReadBody(const MOX_StreamFrameHeader& hdr) {
    if (!MOX_StreamReadBody(stdin, hdr, &s_run.records, &s_run.frame))
        Fail("the handheld's frame stream is cut short");
}

// The layers that cover output pixel (x, y) in the desktop's records.
std::string LayersAt(int x, int y) {
    std::string s;
    const bool bTv = MOX_IsTVMode(g_ulDISPLAY_MODE);
    const int ly = bTv ? y / 2 : y;  // field lines on TV
    const MOX_CursorLayer& c = g_cursorLayer;
    const int nSize = c.ulSizeFlag ? 64 : 32;
    if (c.bEnable && x >= c.usX && x < c.usX + nSize && ly >= c.usY && ly < c.usY + nSize)
        s += "cursor, ";
    // The OSD and SPU are only reported as switched on; whether they cover this pixel is not
    // worked out.
    if (g_bOSDLayerEnable) s += "OSD (enabled), ";
    if (g_bSPULayerEnable) s += "SPU (enabled), ";
    // Region 5 (index 4) is the default for every pixel outside the other four, so its corners are
    // not tested.
    bool bRgb = g_RGBLayerRegion[4].bEnable && g_RGBLayerRegion[4].bShow;
    // Runs downwards so that the lowest-numbered region containing the pixel decides last. A
    // region with bShow off cuts a hole: if region 0 hides and region 2 shows, the pixel has no
    // RGB layer.
    for (int r = 3; r >= 0; --r) {
        const MOX_RGBRegion& g = g_RGBLayerRegion[r];
        if (g.bEnable && x >= g.usStartX && x <= g.usEndX && ly >= g.usStartY && ly <= g.usEndY)
            bRgb = g.bShow;
    }
    if (bRgb) s += "RGB layer, ";
    for (int i = 0; i < 2; ++i) {
        const MOX_YUVRegion& p = g_YUVPlane[i];
        // Unlike an RGB region, a YUV region does not include its usEndY line; its usEndX column
        // does count.
        if (p.bEnable && x >= p.usStartX && x <= p.usEndX && ly >= p.usStartY && ly < p.usEndY)
            s += i == 0 ? "YUV region A, " : "YUV region B, ";
    }
    // Drops the last ", ".
    return s.empty() ? "background" : s.substr(0, s.size() - 2);
}

// Bytes appear in memory order, so on a little-endian machine the 32-bit value 0x140 prints as
// 40010000.
std::string Hex(const void* p, size_t n) {
    std::string s;
    char sz[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(sz, sizeof sz, "%02X", static_cast<const uint8_t*>(p)[i]);
        s += sz;
    }
    return s;
}

// Copies the driver's live globals into one packed block, in field order. LoadRecords walks the
// same list, so blocks from here and from the stream are interchangeable.
std::vector<uint8_t> SaveRecords() {
    std::vector<uint8_t> v;
    for (const MOX_StreamField& f : MOX_StreamFields()) {
        const auto* p = static_cast<const uint8_t*>(f.p);
        v.insert(v.end(), p, p + f.nBytes);
    }
    return v;
}

// Overwrites the driver's live globals. v must hold the bytes of all the fields, as its length is
// not checked.
void LoadRecords(const std::vector<uint8_t>& v) {
    size_t at = 0;
    for (const MOX_StreamField& f : MOX_StreamFields()) {
        std::memcpy(const_cast<void*>(f.p), v.data() + at, f.nBytes);
        at += f.nBytes;
    }
}

// Clears what cannot reach the picture: switched-off layers, region 5's unused corners,
// palettes and gamma tables not in use.
void ClearUnseen() {
    // All of this changes the driver's live globals, so RecordDifferences saves them beforehand
    // and restores them afterwards.
    g_RGBLayerRegion[4].usStartX = g_RGBLayerRegion[4].usEndX = 0;
    g_RGBLayerRegion[4].usStartY = g_RGBLayerRegion[4].usEndY = 0;
    for (int i = 0; i < 4; ++i)
        if (!g_RGBLayerRegion[i].bEnable) g_RGBLayerRegion[i] = MOX_RGBRegion{};
    for (MOX_YUVRegion& y : g_YUVPlane)
        if (!y.bEnable) y = MOX_YUVRegion{};
    // Each YUV plane owns two scaler entries: 0 and 1 for region A, 2 and 3 for region B.
    if (!g_YUVPlane[0].bEnable) g_YUVScaler[0] = g_YUVScaler[1] = MOX_YUVScale{};
    if (!g_YUVPlane[1].bEnable) g_YUVScaler[2] = g_YUVScaler[3] = MOX_YUVScale{};
    // From 16 bits up, pixels hold their colour directly and the table is not looked up.
    if (g_nColorBitDepth >= 16) std::memset(g_ulRGBColorTable, 0, sizeof g_ulRGBColorTable);
    if (!g_cursorLayer.bEnable) g_cursorLayer = MOX_CursorLayer{};
    if (!g_bEnableGamma) std::memset(g_ulGammaTable, 0, sizeof g_ulGammaTable);
    // The OSD and SPU share this base, so it only stops mattering when both are off.
    if (!g_bOSDLayerEnable && !g_bSPULayerEnable) g_ulBlockAddressBase = 0;
    if (!g_bOSDLayerEnable) {
        g_ulOSDHeaderEvenField = g_ulOSDHeaderOddField = 0;
        std::memset(g_ulOSDPalette, 0, sizeof g_ulOSDPalette);
    }
    if (!g_bSPULayerEnable) {
        g_bSPUonTopOfOSDLayer = g_bSPUHighlight = 0;
        g_ulSPUBaseCmdOffset = g_ulSPUHighlightInfoOffset = 0;
        std::memset(g_ulSPUPalette, 0, sizeof g_ulSPUPalette);
    }
}

// Names of the layer records that differ between the two machines in what they show.
std::string RecordDifferences() {
    // Both machines' records pass through the same globals in turn, so ClearUnseen treats them
    // alike: the desktop's first, then the handheld's loaded over them.
    const std::vector<uint8_t> desktop = SaveRecords();
    ClearUnseen();
    const std::vector<uint8_t> seenDesktop = SaveRecords();
    LoadRecords(s_run.records);
    ClearUnseen();
    const std::vector<uint8_t> seenHandheld = SaveRecords();
    // Puts the desktop's records back. Compare calls LayersAt, which reads them, in the same
    // expression as this function, and C++ does not fix which call runs first.
    LoadRecords(desktop);

    std::string s;
    size_t at = 0;
    for (const MOX_StreamField& f : MOX_StreamFields()) {
        // Both blocks have the same layout, so one running offset serves for both.
        const uint8_t* d = seenDesktop.data() + at;
        const uint8_t* g = seenHandheld.data() + at;
        if (std::memcmp(d, g, f.nBytes) != 0) {
            s += std::string("\n  ") + f.szName;
            // Longer fields, such as large tables, are only named, to keep the report readable.
            if (f.nBytes <= 40) s += ": desktop " + Hex(d, f.nBytes) + ", handheld " + Hex(g, f.nBytes);
            if (const char* szWhy = PrescribedReason(f.szName))
                s += std::string(" (prescribed: ") + szWhy + ")";
        }
        at += f.nBytes;
    }
    return s.empty() ? "\n  none: the difference lies in the pictures in video memory" : s;
}

void Compare(const MOX_StreamFrameHeader& hdr) {
    const int w = g_Screen->w, h = g_Screen->h;
    // Must come before the pixel loop, which uses the desktop's size to step through the
    // handheld's buffer.
    if (int(hdr.ulWidth) != w || int(hdr.ulHeight) != h)
        Fail("output sizes differ: handheld " + std::to_string(hdr.ulWidth) + " x " +
             std::to_string(hdr.ulHeight) + ", desktop " + std::to_string(w) + " x " +
             std::to_string(h));
    const auto* pDesk = static_cast<const uint8_t*>(g_Screen->pixels);
    for (int y = 0; y < h; ++y) {
        // SDL may pad its rows, so they are pitch bytes apart, while the handheld's are packed: 10
        // pixels take 30 bytes there but may take 32 here.
        const uint8_t* d = pDesk + size_t(y) * g_Screen->pitch;
        const uint8_t* g = s_run.frame.data() + size_t(y) * w * 3;
        if (std::memcmp(d, g, size_t(w) * 3) == 0) continue;
        // The search needs no bound, because the row is known to differ somewhere.
        int x = 0;
        while (std::memcmp(d + x * 3, g + x * 3, 3) == 0) ++x;
        char sz[160];
        std::snprintf(sz, sizeof sz,
                      "pixel (%d, %d) differs at clock %u ms: desktop BGR %02X%02X%02X, "
                      "handheld BGR %02X%02X%02X",
                      x, y, hdr.ulTimeMs, d[x * 3], d[x * 3 + 1], d[x * 3 + 2], g[x * 3],
                      g[x * 3 + 1], g[x * 3 + 2]);
        // Both pictures go to files for a look.
        const std::string stem = "crosscheck_" + std::to_string(s_run.ulMode) + "_" +
                                 std::to_string(s_run.ulPresented);
        // Written before Fail, which ends the process.
        MOX_WriteBMPFile((stem + "_desktop.bmp").c_str(), pDesk, w, h, g_Screen->pitch);
        MOX_WriteBMPFile((stem + "_handheld.bmp").c_str(), s_run.frame.data(), w, h, w * 3);
        Fail(std::string(sz) + "\n pictures: " + stem + "_{desktop,handheld}.bmp" +
             "\n layers there (desktop records): " + LayersAt(x, y) +
             "\n layer records that differ:" + RecordDifferences());
    }
}

// Called by the show for each frame it presents. Draws the desktop's picture, then reads the rest
// of the handheld's frame, whose header NextPass has already taken, and compares the two.
int Present() {
    if (s_nSignal) Fail("stopped");
    MOX_LowLevelAPI_SoftRender();
    const MOX_StreamFrameHeader& hdr = s_run.cur;
    // Catches a skipped frame, and also a second Present within one pass: cur would still carry
    // the old number while ulPresented has moved on.
    if (hdr.ulFrame != s_run.ulPresented) Fail("the handheld's frames are out of step");
    ReadBody(hdr);
    if (SDL_MUSTLOCK(g_Screen)) SDL_LockSurface(g_Screen);
    Compare(hdr);
    if (SDL_MUSTLOCK(g_Screen)) SDL_UnlockSurface(g_Screen);
    // Counted only after the comparison, so that a failure names the frame being compared.
    ++s_run.ulPresented;
    if (g_cursorLayer.bEnable) ++s_run.ulCursorFrames;
    return MOX_OK;
}

// Each pass of the loop starts with the button read: the handheld's frame of that pass
// brings the clock it ran on. The pass that quits presents nothing on either machine.
uint32_t NextPass() {
    // Read 0 uses the header main has already taken; read n fetches the header of frame n. The
    // quitting pass fetches none, as no frame belongs to it.
    const uint32_t n = s_run.ulButtonReads++;
    const uint32_t ulButtons = MOX_StreamButtons(n, s_run.ulLastFrame);
    if (n > 0 && !(ulButtons & MOX_BTN_QUIT) && !ReadHeader(&s_run.cur))
        Fail("the handheld presented fewer frames (" + std::to_string(n) + ")");
    return ulButtons;
}

void InstallHooks() {
    MOX_WinHooks h{};
    // Time stands still within a pass: every query returns the clock of the current header, and
    // only NextPass moves it on.
    h.pfnGetTicks = [](void*) { return s_run.cur.ulTimeMs; };
    // Waiting would be pointless, since real time does not advance this clock.
    h.pfnDelay = [](void*, uint32_t) {};
    h.pfnGetButtons = [](void*) { return NextPass(); };
    MOX_WinSetHooks(&h);
}

const char kUsage[] =
    "usage: VORLANE_SIM_OUTPUT=lcd|ntsc|pal VORLANE_SIM_SCRIPT=SECONDS \\\n"
    "         VORLANE_SIM_STREAM=/dev/fd/3 vorlane_gp2x 3>&1 >/dev/null | crosscheck_desktop MODE [SECONDS]\n"
    "Plays the show in vorlane_desktop's driver on the clock and buttons of the handheld\n"
    "program's frame stream (standard input) and compares every frame. MODE is 0 (LCD),\n"
    "12 (NTSC) or 26 (PAL) and must match VORLANE_SIM_OUTPUT; SECONDS (0 or absent: the\n"
    "whole show) must match VORLANE_SIM_SCRIPT. Exit status 0: all frames identical; 1: a\n"
    "difference or a broken stream (both pictures are left as BMP files); 2: wrong usage.\n";

// Only sets a flag, as little else is allowed in a signal handler; the report is left to Fail.
void OnSignal(int nSignal) { s_nSignal = nSignal; }

// Ctrl-C or kill end the run at the next frame (or interrupt a read of the stream).
void CatchSignals() {
    // Zeroed flags leave out SA_RESTART, so a signal makes a blocked read return rather than
    // resume.
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

[[noreturn]] void Usage(const char* szWhy) {
    std::fprintf(stderr, "crosscheck: %s\n%s", szWhy, kUsage);
    std::exit(2);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2 || argc > 3) Usage("wrong number of arguments");
    const std::string szMode = argv[1];
    // Accepting only these exact strings also ensures that stoul below cannot throw.
    if (szMode != "0" && szMode != "12" && szMode != "26") Usage("MODE must be 0, 12 or 26");
    s_run.ulMode = uint32_t(std::stoul(szMode));
    double dSeconds = 0;
    if (argc == 3 && !MOX_StreamParseSeconds(argv[2], &dSeconds))
        Usage("SECONDS must be a number from 0 to 3600");
    s_run.ulLastFrame = uint32_t(dSeconds * 1000 / MOX_StreamMsPerFrame(s_run.ulMode));
    if (isatty(STDIN_FILENO)) Usage("the handheld's frame stream must come from a pipe or a file");
    // Before the first read, which may block until the handheld program sends something.
    CatchSignals();
    // Start-up runs on the clock of the handheld's first pass.
    if (!ReadHeader(&s_run.cur)) Fail("the handheld presented no frame");

    // Must be set before the show starts SDL. The final 1 replaces any value from the user's
    // environment, so no window or sound device is opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // After the first header has been read, because the clock hook answers from it.
    InstallHooks();
    VorlanePlatform platform{};
    platform.bHandheld = 0;
    platform.pSoundDriver = &drv_nos;
    platform.pfnPresent = Present;
    platform.ulTestTvMode = s_run.ulMode;
    // The show runs in here, calling back into NextPass for buttons, the clock hook for time and
    // Present for each frame. Any difference ends the process from within, so returning means that
    // all presented frames matched.
    const int nStatus = VorlaneMain(platform);
    MOX_WinSetHooks(nullptr);
    MOX_StreamFrameHeader extra;
    // The quitting pass took no header, so a stream of equal length is now at its end; one more
    // header means the handheld went on longer.
    if (ReadHeader(&extra)) Fail("the handheld presented more frames");
    if (nStatus != 0) Fail("the desktop show failed");
    std::printf("crosscheck: mode %u: %u frames identical (%u with the overlay shown)\n",
                s_run.ulMode, s_run.ulPresented, s_run.ulCursorFrames);
    return 0;
}
