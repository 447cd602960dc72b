// vorlane_record: plays the show headless on a virtual clock at a fixed frame rate, writes
// every composed frame as a BMP file and the music, mixed in step with the same clock, as a
// WAV file; `make video` turns them into vorlane.mp4.
#include <dirent.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "mox_quitRequest.h"
#include "mox_safeFile.h"
#include "record_audio.h"
#include "record_progress.h"
#include "vorlane_main.h"

namespace {
constexpr const char* kUsage =
    "Usage: vorlane_record --out DIR [options]\n"
    "Plays the whole show headless on a virtual clock at a fixed frame rate and writes\n"
    "every frame and the music, in step with each other, for encoding into a video.\n"
    "The whole show at 60 fps is 4922 frames, about 1.1 GB.\n"
    "\n"
    "Options:\n"
    "  -o, --out DIR     output folder (required), created with its parents if missing.\n"
    "                    Frames go to DIR/frame_000000.bmp, DIR/frame_000001.bmp, ...\n"
    "                    (320 x 240, 24-bit) and the music to DIR/vorlane.wav (16-bit\n"
    "                    stereo PCM). Files of an earlier recording there (frame_*.bmp\n"
    "                    numbered as above, vorlane.wav) are removed first; other files\n"
    "                    are left alone. A symbolic link under one of those names is\n"
    "                    refused, never written through.\n"
    "      --fps N       frames per second of the recording, 1 to 1000 (default: 60)\n"
    "      --seconds S   record only the first S seconds of the show, a decimal number\n"
    "                    (default: all 82)\n"
    "  -h, --help        show this text and exit\n"
    "\n"
    "Progress is shown on standard error. Ctrl-C or SIGTERM stops the recording cleanly:\n"
    "the frames so far and their sound stay usable. Exit status: 0 when every frame and\n"
    "the sound were written, 1 when a file could not be written (the message names it) or\n"
    "the show could not run, 2 for a wrong command line, 130 or 143 when stopped by\n"
    "SIGINT or SIGTERM.\n"
    "\n"
    "Example: vorlane_record -o rec && ffmpeg -framerate 60 -i rec/frame_%06d.bmp \\\n"
    "           -i rec/vorlane.wav -c:v libx264 -pix_fmt yuv420p -c:a aac vorlane.mp4\n";

struct Options {
    std::string out;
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
                 MOX_FileErrorText(nErr));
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

// A plain decimal number ("60", "1.5"): no sign, exponent, hexadecimal or spaces.
bool ParseDecimal(const char* sz, double dMin, double dMax, double* pd) {
    int nDigits = 0, nPoints = 0;
    for (const char* p = sz; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            ++nDigits;
        } else if (*p == '.' && ++nPoints == 1) {
        } else {
            return false;
        }
    }
    if (nDigits == 0 || nDigits > 15) return false;
    const double d = std::strtod(sz, nullptr);
    if (!(d >= dMin && d <= dMax)) return false;
    *pd = d;
    return true;
}

int UsageError(const char* szWhat) {
    std::fprintf(stderr, "vorlane_record: %s\nTry 'vorlane_record --help'.\n", szWhat);
    return 2;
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
    bool bOut = false;
    while ((c = getopt_long(argc, argv, "o:h", longOpts, nullptr)) != -1) {
        switch (c) {
            case 'o':
                if (!*optarg) return UsageError("--out needs a folder name");
                pOpt->out = optarg;
                bOut = true;
                break;
            case kFps:
                if (!ParseDecimal(optarg, 1, 1000, &d) || d != std::floor(d))
                    return UsageError("--fps needs a whole number from 1 to 1000");
                pOpt->ulFps = uint32_t(d);
                break;
            case kSeconds:
                if (!ParseDecimal(optarg, 0.001, 1e6, &d))
                    return UsageError("--seconds needs a positive decimal number");
                pOpt->dSeconds = d;
                break;
            case 'h': std::fputs(kUsage, stdout); return 0;
            default: std::fputs("Try 'vorlane_record --help'.\n", stderr); return 2;
        }
    }
    if (optind < argc)
        return UsageError(("unexpected argument '" + std::string(argv[optind]) + "'").c_str());
    // A whole recording is over a gigabyte: never start one in a folder nobody named.
    if (!bOut) return UsageError("--out DIR is required (the folder for the frames and sound)");
    return -1;
}

// Makes the folder and any missing parents.
bool MakeFolders(const std::string& dir) {
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        const std::string part = dir.substr(0, i);
        struct stat st;
        if (stat(part.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            errno = ENOTDIR;
            return false;
        }
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// frame_<six or more digits>.bmp, a temporary name of one (that name, '.', digits, '~'),
// or vorlane.wav: the names of the files this program writes.
bool IsOwnOutput(const char* szName) {
    if (std::strcmp(szName, "vorlane.wav") == 0) return true;
    if (std::strncmp(szName, "frame_", 6) != 0) return false;
    const char* p = szName + 6;
    const char* pDigits = p;
    while (*p >= '0' && *p <= '9') ++p;
    if (p - pDigits < 6 || std::strncmp(p, ".bmp", 4) != 0) return false;
    p += 4;
    if (!*p) return true;
    if (*p++ != '.') return false;
    const char* pSuffix = p;
    while (*p >= '0' && *p <= '9') ++p;
    return p > pSuffix && p[0] == '~' && p[1] == '\0';
}

// Removes the files an earlier recording left in the folder, so no frames of a longer one
// stay beside the new sound. Returns false with errno set when one cannot be removed.
bool ClearEarlierRecording(const std::string& dir) {
    DIR* pDir = opendir(dir.c_str());
    if (!pDir) return false;
    int nRemoved = 0;
    bool bOk = true;
    while (const dirent* pEntry = readdir(pDir)) {
        if (!IsOwnOutput(pEntry->d_name)) continue;
        // Only plain files are ours; anything else under such a name is refused later.
        const std::string path = dir + "/" + pEntry->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (unlink(path.c_str()) != 0) {
            bOk = false;
            break;
        }
        ++nRemoved;
    }
    const int nErr = errno;
    closedir(pDir);
    if (nRemoved)
        std::fprintf(stderr, "vorlane_record: removed %d files of an earlier recording from %s\n",
                     nRemoved, dir.c_str());
    errno = nErr;
    return bOk;
}

// The output folder exists (or is made), holds nothing of an earlier recording and takes
// a file, before any work starts.
bool PrepareOutput(const std::string& dir) {
    if (!MakeFolders(dir)) {
        std::fprintf(stderr, "vorlane_record: cannot create the output folder %s: %s\n",
                     dir.c_str(), std::strerror(errno));
        return false;
    }
    if (!ClearEarlierRecording(dir)) {
        std::fprintf(stderr, "vorlane_record: cannot clear the earlier recording in %s: %s\n",
                     dir.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp creates a new file of its own, never following a link.
    std::string probe = dir + "/.vorlane_record_probe_XXXXXX";
    const int fd = mkstemp(probe.data());
    const bool bOk = fd >= 0 && write(fd, "", 1) == 1;
    const int nErr = errno;
    if (fd >= 0) {
        close(fd);
        unlink(probe.c_str());
    }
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
                     MOX_FileErrorText(errno));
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
    const int nSignal = MOX_QuitRequested();
    if (nSignal > 0 && nSignal < MOX_QUIT_WINDOW && s_rec.ulFrames < s_rec.ulTarget) {
        std::fprintf(stderr, "vorlane_record: stopped by %s after %u of %u frames (%.2f s of "
                     "the show); they and their sound are in %s\n",
                     nSignal == SIGINT ? "SIGINT" : nSignal == SIGTERM ? "SIGTERM" : "a signal",
                     s_rec.ulFrames, s_rec.ulTarget, double(s_rec.ulFrames) / opt.ulFps,
                     opt.out.c_str());
        return 128 + nSignal;
    }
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
