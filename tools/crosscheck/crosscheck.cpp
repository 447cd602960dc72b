// The comparison run's judge: reads the frame streams of vorlane_gp2x on the simulated
// console and of vorlane_desktop paced by it, and checks that they hold the same frames,
// as many as the run must have. The first difference ends the run with the frame, the
// pixel, the layers there and the layer records that differ; both pictures are left as
// BMP files.
//
// Usage: see kUsage (crosscheck --help).
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mox_bmpFile.h"
#include "mox_frameStream.h"
#include "mox_processStart.h"
#include "show_sheet.h"

namespace {
// Differences the two machines are meant to have. They are named beside any difference
// found; none of them reaches the picture in the modes the show plays (0, 12, 26).
struct Prescribed {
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

struct Stream {
    const char* szName;
    std::FILE* f;
    MOX_StreamFrameHeader hdr;
    std::vector<uint8_t> records;
    std::vector<uint8_t> frame;
};

struct Run {
    uint32_t ulMode = 0;
    uint32_t ulLastFrame = 0;   // frames the scripted run must show (0: the whole show)
    uint32_t ulCompared = 0;
    uint32_t ulCursorFrames = 0;  // frames showing the overlay (volume or menu)
    Stream handheld{"handheld", nullptr, {}, {}, {}};
    Stream desktop{"desktop", nullptr, {}, {}, {}};
};
Run s_run;
MOX_DisplayState s_records;  // the records being looked at: one stream's frame at a time
volatile std::sig_atomic_t s_nSignal = 0;  // SIGINT or SIGTERM received

[[noreturn]] void Fail(const std::string& what) {
    if (s_nSignal) {
        std::fprintf(stderr, "crosscheck: mode %u: stopped by signal %d after %u frames\n",
                     s_run.ulMode, int(s_nSignal), s_run.ulCompared);
        std::exit(128 + s_nSignal);
    }
    std::fprintf(stderr, "crosscheck: mode %u, frame %u: %s\n", s_run.ulMode, s_run.ulCompared,
                 what.c_str());
    std::exit(1);
}

// The next frame of a stream, read whole; false at its end.
bool ReadFrame(Stream* p) {
    const int n = MOX_StreamReadHeader(p->f, &p->hdr);
    if (n == MOX_STREAM_BAD)
        Fail(std::string("the ") + p->szName + " frame stream is garbled or announces a picture "
             "larger than any display mode");
    if (n == MOX_STREAM_END) return false;
    if (!MOX_StreamReadBody(p->f, p->hdr, &p->records, &p->frame))
        Fail(std::string("the ") + p->szName + " frame stream is cut short");
    return true;
}

// The layers that cover output pixel (x, y) in the desktop's records.
std::string LayersAt(int x, int y) {
    std::string s;
    const bool bTv = !MOX_IsLCDMode(s_records.ulDisplayMode);
    const int ly = bTv ? y / 2 : y;  // field lines on TV
    const MOX_CursorLayer& c = s_records.cursorLayer;
    const int nSize = c.ulSizeFlag ? 64 : 32;
    if (c.bEnable && x >= c.usX && x < c.usX + nSize && ly >= c.usY && ly < c.usY + nSize)
        s += "cursor, ";
    if (s_records.bOSDLayerEnable) s += "OSD (enabled), ";
    if (s_records.bSPULayerEnable) s += "SPU (enabled), ";
    bool bRgb = s_records.RGBLayerRegion[4].bEnable && s_records.RGBLayerRegion[4].bShow;
    for (int r = 3; r >= 0; --r) {
        const MOX_RGBRegion& g = s_records.RGBLayerRegion[r];
        if (g.bEnable && x >= g.usStartX && x <= g.usEndX && ly >= g.usStartY && ly <= g.usEndY)
            bRgb = g.bShow;
    }
    if (bRgb) s += "RGB layer, ";
    for (int i = 0; i < 2; ++i) {
        const MOX_YUVRegion& p = s_records.YUVPlane[i];
        if (p.bEnable && x >= p.usStartX && x <= p.usEndX && ly >= p.usStartY && ly < p.usEndY)
            s += i == 0 ? "YUV region A, " : "YUV region B, ";
    }
    return s.empty() ? "background" : s.substr(0, s.size() - 2);
}

std::string Hex(const void* p, size_t n) {
    std::string s;
    char sz[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(sz, sizeof sz, "%02X", static_cast<const uint8_t*>(p)[i]);
        s += sz;
    }
    return s;
}

std::vector<uint8_t> SaveRecords() {
    std::vector<uint8_t> v;
    for (const MOX_StreamField& f : MOX_StreamFields()) {
        const uint8_t* p = f.In(s_records);
        v.insert(v.end(), p, p + f.nBytes);
    }
    return v;
}

void LoadRecords(const std::vector<uint8_t>& v) {
    size_t at = 0;
    for (const MOX_StreamField& f : MOX_StreamFields()) {
        std::memcpy(f.In(s_records), v.data() + at, f.nBytes);
        at += f.nBytes;
    }
}

// Clears what cannot reach the picture: switched-off layers, region 5's unused corners,
// palettes and gamma tables not in use.
void ClearUnseen() {
    s_records.RGBLayerRegion[4].usStartX = s_records.RGBLayerRegion[4].usEndX = 0;
    s_records.RGBLayerRegion[4].usStartY = s_records.RGBLayerRegion[4].usEndY = 0;
    for (int i = 0; i < 4; ++i)
        if (!s_records.RGBLayerRegion[i].bEnable) s_records.RGBLayerRegion[i] = MOX_RGBRegion{};
    for (MOX_YUVRegion& y : s_records.YUVPlane)
        if (!y.bEnable) y = MOX_YUVRegion{};
    MOX_YUVScale* pScaler = s_records.YUVScaler;
    if (!s_records.YUVPlane[0].bEnable) pScaler[0] = pScaler[1] = MOX_YUVScale{};
    if (!s_records.YUVPlane[1].bEnable) pScaler[2] = pScaler[3] = MOX_YUVScale{};
    if (s_records.nColorBitDepth >= 16)
        std::memset(s_records.ulRGBColorTable, 0, sizeof s_records.ulRGBColorTable);
    if (!s_records.cursorLayer.bEnable) s_records.cursorLayer = MOX_CursorLayer{};
    if (!s_records.bEnableGamma) std::memset(s_records.ulGammaTable, 0, sizeof s_records.ulGammaTable);
    if (!s_records.bOSDLayerEnable && !s_records.bSPULayerEnable) s_records.ulBlockAddressBase = 0;
    if (!s_records.bOSDLayerEnable) {
        s_records.ulOSDHeaderEvenField = s_records.ulOSDHeaderOddField = 0;
        std::memset(s_records.ulOSDPalette, 0, sizeof s_records.ulOSDPalette);
    }
    if (!s_records.bSPULayerEnable) {
        s_records.bSPUonTopOfOSDLayer = s_records.bSPUHighlight = 0;
        s_records.ulSPUBaseCmdOffset = s_records.ulSPUHighlightInfoOffset = 0;
        std::memset(s_records.ulSPUPalette, 0, sizeof s_records.ulSPUPalette);
    }
}

// Names of the layer records that differ between the two machines in what they show.
std::string RecordDifferences() {
    LoadRecords(s_run.handheld.records);
    ClearUnseen();
    const std::vector<uint8_t> seenHandheld = SaveRecords();
    LoadRecords(s_run.desktop.records);
    ClearUnseen();
    const std::vector<uint8_t> seenDesktop = SaveRecords();
    LoadRecords(s_run.desktop.records);

    std::string s;
    size_t at = 0;
    for (const MOX_StreamField& f : MOX_StreamFields()) {
        const uint8_t* d = seenDesktop.data() + at;
        const uint8_t* g = seenHandheld.data() + at;
        if (std::memcmp(d, g, f.nBytes) != 0) {
            s += std::string("\n  ") + f.szName;
            if (f.nBytes <= 40) s += ": desktop " + Hex(d, f.nBytes) + ", handheld " + Hex(g, f.nBytes);
            if (const char* szWhy = PrescribedReason(f.szName))
                s += std::string(" (prescribed: ") + szWhy + ")";
        }
        at += f.nBytes;
    }
    return s.empty() ? "\n  none: the difference lies in the pictures in video memory" : s;
}

void Compare() {
    const MOX_StreamFrameHeader& hh = s_run.handheld.hdr;
    const MOX_StreamFrameHeader& dh = s_run.desktop.hdr;
    if (hh.ulFrame != s_run.ulCompared || dh.ulFrame != s_run.ulCompared)
        Fail("the frames are out of step: handheld " + std::to_string(hh.ulFrame) + ", desktop " +
             std::to_string(dh.ulFrame));
    if (hh.ulWidth != dh.ulWidth || hh.ulHeight != dh.ulHeight)
        Fail("output sizes differ: handheld " + std::to_string(hh.ulWidth) + " x " +
             std::to_string(hh.ulHeight) + ", desktop " + std::to_string(dh.ulWidth) + " x " +
             std::to_string(dh.ulHeight));
    int nWantW = 0, nWantH = 0;
    MOX_DisplayModeOutputSize(s_run.ulMode, &nWantW, &nWantH);
    if (int(hh.ulWidth) != nWantW || int(hh.ulHeight) != nWantH)
        Fail("the frames are " + std::to_string(hh.ulWidth) + " x " + std::to_string(hh.ulHeight) +
             ", not the output of display mode " + std::to_string(s_run.ulMode));
    const int w = int(hh.ulWidth), h = int(hh.ulHeight);
    const uint8_t* pDesk = s_run.desktop.frame.data();
    const uint8_t* pHand = s_run.handheld.frame.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* d = pDesk + size_t(y) * w * 3;
        const uint8_t* g = pHand + size_t(y) * w * 3;
        if (std::memcmp(d, g, size_t(w) * 3) == 0) continue;
        int x = 0;
        while (std::memcmp(d + x * 3, g + x * 3, 3) == 0) ++x;
        char sz[160];
        std::snprintf(sz, sizeof sz,
                      "pixel (%d, %d) differs at clock %u ms: desktop BGR %02X%02X%02X, "
                      "handheld BGR %02X%02X%02X",
                      x, y, hh.ulTimeMs, d[x * 3], d[x * 3 + 1], d[x * 3 + 2], g[x * 3],
                      g[x * 3 + 1], g[x * 3 + 2]);
        // Both pictures go to files for a look.
        const std::string stem = "crosscheck_" + std::to_string(s_run.ulMode) + "_" +
                                 std::to_string(s_run.ulCompared);
        MOX_WriteBMPFile((stem + "_desktop.bmp").c_str(), pDesk, w, h, w * 3);
        MOX_WriteBMPFile((stem + "_handheld.bmp").c_str(), pHand, w, h, w * 3);
        LoadRecords(s_run.desktop.records);
        const std::string layers = LayersAt(x, y);
        Fail(std::string(sz) + "\n pictures: " + stem + "_{desktop,handheld}.bmp" +
             "\n layers there (desktop records): " + layers +
             "\n layer records that differ:" + RecordDifferences());
    }
}

const char kUsage[] =
    "usage: crosscheck HANDHELD_STREAM DESKTOP_STREAM MODE [SECONDS]\n"
    "Compares, frame by frame, the frame stream of vorlane_gp2x (VORLANE_SIM_STREAM, played\n"
    "with VORLANE_SIM_SCRIPT=SECONDS) with that of vorlane_desktop paced by it\n"
    "(VORLANE_DESKTOP_STREAM, VORLANE_DESKTOP_PACE); tests/tools/crosscheck.sh plays both. MODE\n"
    "is the display mode of the run, 0 (LCD), 12 (NTSC) or 26 (PAL); SECONDS (0 or absent:\n"
    "the whole show) the length of the scripted run, which fixes how many frames both must\n"
    "hold. The streams are files or pipes, never terminals. Exit status 0: all frames\n"
    "identical; 1: a difference, a missing frame or a broken stream (on a difference both\n"
    "pictures are left as crosscheck_MODE_FRAME_{desktop,handheld}.bmp); 2: wrong usage.\n";

void OnSignal(int nSignal) { s_nSignal = nSignal; }

// Ctrl-C or kill end the run at the next frame (or interrupt a read of the stream).
void CatchSignals() {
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

// Opens one of the two streams: a file or a pipe, not a terminal.
std::FILE* OpenStream(const char* szPath) {
    std::FILE* f = std::fopen(szPath, "rb");
    if (!f) {
        std::fprintf(stderr, "crosscheck: cannot read %s: %s\n", szPath, std::strerror(errno));
        std::exit(2);
    }
    if (isatty(fileno(f))) Usage("the frame streams must come from files or pipes");
    return f;
}
}  // namespace

int main(int argc, char** argv) {
    MOX_ProcessStart();
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 4 || argc > 5) Usage("wrong number of arguments");
    const std::string szMode = argv[3];
    if (szMode != "0" && szMode != "12" && szMode != "26") Usage("MODE must be 0, 12 or 26");
    s_run.ulMode = uint32_t(std::stoul(szMode));
    double dSeconds = 0;
    if (argc == 5 && !MOX_StreamParseSeconds(argv[4], &dSeconds))
        Usage("SECONDS must be a plain decimal number from 0 to 3600");
    s_run.ulLastFrame = MOX_StreamLastFrame(dSeconds, s_run.ulMode);
    s_run.handheld.f = OpenStream(argv[1]);
    s_run.desktop.f = OpenStream(argv[2]);
    CatchSignals();

    // The desktop's frame first: it is presented only after the handheld's was sent.
    for (;;) {
        const bool bDesktop = ReadFrame(&s_run.desktop);
        const bool bHandheld = ReadFrame(&s_run.handheld);
        if (s_nSignal) Fail("stopped");
        if (!bDesktop && !bHandheld) break;
        if (!bDesktop) Fail("the desktop presented fewer frames than the handheld");
        if (!bHandheld) Fail("the handheld presented fewer frames than the desktop");
        Compare();
        LoadRecords(s_run.desktop.records);
        if (s_records.cursorLayer.bEnable) ++s_run.ulCursorFrames;
        ++s_run.ulCompared;
    }
    // A scripted run shows exactly its frames (unless the show ends first); the whole show
    // at least one frame per clock step of its 82 s.
    const uint32_t ulShowFrames = VORLANE_SHOW_MS / MOX_StreamMsPerFrame(s_run.ulMode);
    if (s_run.ulLastFrame && s_run.ulLastFrame < ulShowFrames && s_run.ulCompared != s_run.ulLastFrame)
        Fail("both programs presented " + std::to_string(s_run.ulCompared) + " frames, not " +
             std::to_string(s_run.ulLastFrame));
    if (!s_run.ulLastFrame && s_run.ulCompared < ulShowFrames)
        Fail("both programs ended after " + std::to_string(s_run.ulCompared) +
             " frames, before the show's end");
    // The script presses a volume key at frame 30, so the overlay must have shown: two
    // programs that took no button (or showed nothing) would otherwise agree.
    constexpr uint32_t kOverlayShownBy = 60;
    if (s_run.ulCompared >= kOverlayShownBy && s_run.ulCursorFrames == 0)
        Fail("the script's volume keys showed the overlay in neither program");
    std::printf("crosscheck: mode %u: %u frames identical (%u with the overlay shown)\n",
                s_run.ulMode, s_run.ulCompared, s_run.ulCursorFrames);
    return 0;
}
