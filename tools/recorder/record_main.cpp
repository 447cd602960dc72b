// vorlane_record: plays the show headless on a virtual clock at a fixed frame rate, writes
// every composed frame as a BMP file and the music, mixed in step with the same clock, as a
// WAV file; `make video` turns them into vorlane.mp4.
#include <getopt.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "record_audio.h"
#include "record_progress.h"
#include "vorlane_main.h"

namespace {
constexpr const char* kUsage =
    "Usage: vorlane_record [options]\n"
    "Plays the whole show headless on a virtual clock at a fixed frame rate and writes\n"
    "every frame and the music, in step with each other, for encoding into a video.\n"
    "\n"
    "Options:\n"
    "  -o, --out DIR     output folder, created if missing (default: record). Frames go to\n"
    "                    DIR/frame_000000.bmp, DIR/frame_000001.bmp, ... (320 x 240, 24-bit)\n"
    "                    and the music to DIR/vorlane.wav (16-bit stereo PCM); files of\n"
    "                    those names already there are overwritten.\n"
    "      --fps N       frames per second of the recording, 1 to 1000 (default: 60)\n"
    "      --seconds S   record only the first S seconds of the show (default: all 82)\n"
    "  -h, --help        show this text and exit\n"
    "\n"
    "Progress is shown on standard error. Exit status: 0 when every frame and the sound\n"
    "were written, 1 when a file could not be written (the message names it) or the show\n"
    "could not run, 2 for a wrong command line.\n"
    "\n"
    "Example: vorlane_record -o rec && ffmpeg -framerate 60 -i rec/frame_%06d.bmp \\\n"
    "           -i rec/vorlane.wav -c:v libx264 -pix_fmt yuv420p -c:a aac vorlane.mp4\n";

struct Options {
    std::string out = "record";
    uint32_t ulFps = 60;
    double dSeconds = 0;  // 0: the whole show
};

struct Recording {
    Options opt;
    std::string prefix;  // frame files: prefix_NNNNNN.bmp
    std::string wavPath;
    uint32_t ulTarget = 0;  // frames to record
    uint32_t ulFrames = 0;  // frames presented and written
    bool bFailed = false;
};
Recording s_rec;

// Milliseconds of the virtual clock at the start of frame n.
uint32_t TicksOfFrame(uint64_t ullFrame, uint32_t ulFps) {
    return uint32_t(ullFrame * 1000 / ulFps);
}

// The show presents frames until the first one whose clock is past its last millisecond.
uint32_t WholeShowFrames(uint32_t ulFps) {
    uint32_t n = 0;
    while (TicksOfFrame(n, ulFps) <= DEMO_LAST_CLOCK_MS) ++n;
    return n + 1;
}

void Fail(const std::string& what, int nErr) {
    std::fprintf(stderr, "\nvorlane_record: cannot write %s: %s\n", what.c_str(),
                 nErr ? std::strerror(nErr) : "write error");
    s_rec.bFailed = true;
}

// The frame loop's present: compose, dump the frame, write its sound.
int PresentAndRecord() {
    MOX_LowLevelAPI_SoftRender();
    if (s_rec.bFailed) return MOX_OK;
    char szFrame[MOX_SAVE_PREFIX_MAX + 24];
    std::snprintf(szFrame, sizeof szFrame, "%s_%.6d.bmp", s_rec.prefix.c_str(),
                  g_nDiskWriteFrameID);
    errno = 0;
    if (!MOX_LowLevelAPI_SaveBMP(s_rec.prefix.c_str())) {
        Fail(szFrame, errno);
        return MOX_OK;
    }
    errno = 0;
    if (!RecordAudio_EndFrame()) {
        Fail(s_rec.wavPath, errno);
        return MOX_OK;
    }
    ++s_rec.ulFrames;
    RecordProgress_Update(s_rec.ulFrames);
    return MOX_OK;
}

void InstallVirtualClock() {
    MOX_WinHooks h{};
    h.pfnGetTicks = [](void*) { return TicksOfFrame(s_rec.ulFrames, s_rec.opt.ulFps); };
    h.pfnDelay = [](void*, uint32_t) {};
    // The quit button ends the show early: after the requested frames or a failed write.
    h.pfnGetButtons = [](void*) {
        return s_rec.bFailed || s_rec.ulFrames >= s_rec.ulTarget ? uint32_t(MOX_BTN_QUIT) : 0u;
    };
    MOX_WinSetHooks(&h);
}

bool ParseNumber(const char* sz, double dMin, double dMax, double* pd) {
    char* pEnd = nullptr;
    errno = 0;
    const double d = std::strtod(sz, &pEnd);
    if (errno || pEnd == sz || *pEnd || !(d >= dMin && d <= dMax)) return false;
    *pd = d;
    return true;
}

// Returns -1 to go on, else the exit status.
int ParseOptions(int argc, char** argv, Options* pOpt) {
    enum { kFps = 256, kSeconds };
    const option longOpts[] = {{"out", required_argument, nullptr, 'o'},
                               {"fps", required_argument, nullptr, kFps},
                               {"seconds", required_argument, nullptr, kSeconds},
                               {"help", no_argument, nullptr, 'h'},
                               {nullptr, 0, nullptr, 0}};
    int c;
    double d;
    while ((c = getopt_long(argc, argv, "o:h", longOpts, nullptr)) != -1) {
        switch (c) {
            case 'o': pOpt->out = optarg; break;
            case kFps:
                if (!ParseNumber(optarg, 1, 1000, &d) || d != std::floor(d)) {
                    std::fprintf(stderr, "vorlane_record: --fps needs a whole number from 1 to 1000\n");
                    return 2;
                }
                pOpt->ulFps = uint32_t(d);
                break;
            case kSeconds:
                if (!ParseNumber(optarg, 0.001, 1e6, &d)) {
                    std::fprintf(stderr, "vorlane_record: --seconds needs a positive number\n");
                    return 2;
                }
                pOpt->dSeconds = d;
                break;
            case 'h': std::fputs(kUsage, stdout); return 0;
            default: std::fputs("Try 'vorlane_record --help'.\n", stderr); return 2;
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, "vorlane_record: unexpected argument '%s'\nTry 'vorlane_record --help'.\n",
                     argv[optind]);
        return 2;
    }
    if (pOpt->out.empty()) pOpt->out = ".";
    return -1;
}

// The output folder exists (or is made) and takes a file, before any work starts.
bool PrepareOutput(const std::string& dir) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 && mkdir(dir.c_str(), 0777) != 0) {
        std::fprintf(stderr, "vorlane_record: cannot create the output folder %s: %s\n",
                     dir.c_str(), std::strerror(errno));
        return false;
    }
    const std::string probe = dir + "/.vorlane_record_probe";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    const bool bOk = f && std::fputc(0, f) != EOF && std::fclose(f) == 0;
    const int nErr = errno;
    if (f) std::remove(probe.c_str());
    if (!bOk) {
        std::fprintf(stderr, "vorlane_record: cannot write to the output folder %s: %s\n",
                     dir.c_str(), std::strerror(nErr));
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const int nParsed = ParseOptions(argc, argv, &s_rec.opt);
    if (nParsed >= 0) return nParsed;
    // Writes past a file-size limit then fail like any other write instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);

    const Options& opt = s_rec.opt;
    s_rec.prefix = opt.out + "/frame";
    s_rec.wavPath = opt.out + "/vorlane.wav";
    if (s_rec.prefix.size() > size_t(MOX_SAVE_PREFIX_MAX)) {
        std::fprintf(stderr, "vorlane_record: the output folder's path is too long (at most %d "
                     "characters)\n", MOX_SAVE_PREFIX_MAX - 6);
        return 1;
    }
    if (!PrepareOutput(opt.out)) return 1;
    if (!RecordAudio_Open(s_rec.wavPath.c_str(), opt.ulFps)) {
        std::fprintf(stderr, "vorlane_record: cannot write %s: %s\n", s_rec.wavPath.c_str(),
                     std::strerror(errno));
        return 1;
    }

    const uint32_t ulWhole = WholeShowFrames(opt.ulFps);
    s_rec.ulTarget = ulWhole;
    if (opt.dSeconds > 0) {
        const double dFrames = std::max(1.0, std::round(opt.dSeconds * opt.ulFps));
        if (dFrames < ulWhole) s_rec.ulTarget = uint32_t(dFrames);
    }

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    InstallVirtualClock();
    VorlanePlatform platform{};
    platform.bHandheld = 0;
    platform.pSoundDriver = RecordAudio_Driver();
    platform.pfnPresent = PresentAndRecord;

    RecordProgress_Start(s_rec.ulTarget);
    const int nShow = VorlaneMain(platform);
    if (!s_rec.bFailed) RecordProgress_Finish(s_rec.ulFrames);
    MOX_WinSetHooks(nullptr);

    errno = 0;
    if (!RecordAudio_Close() && !s_rec.bFailed) Fail(s_rec.wavPath, errno);
    if (s_rec.bFailed || nShow != 0) return 1;
    if (s_rec.ulFrames != s_rec.ulTarget) {
        std::fprintf(stderr, "vorlane_record: the show stopped after %u of %u frames\n",
                     s_rec.ulFrames, s_rec.ulTarget);
        return 1;
    }
    const uint32_t ulRate = RecordAudio_Rate();
    std::fprintf(stderr, "vorlane_record: %u frames at %u fps and %.3f s of sound in %s\n",
                 s_rec.ulFrames, opt.ulFps,
                 ulRate ? double(RecordAudio_SamplesWritten()) / ulRate : 0.0, opt.out.c_str());
    return 0;
}
