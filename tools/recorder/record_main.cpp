// vorlane_record: plays the show headless on a virtual clock at a fixed frame rate, writes
// every composed frame as a BMP file (or as raw pixels to standard output, for an encoder
// reading a pipe) and the music, mixed in step with the same clock, as a WAV file;
// `make video` streams them into vorlane.mp4.
#include <dirent.h>
#include <fcntl.h>
#include <getopt.h>
#include <sys/file.h>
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

#include "desktop_secondCore.h"
#include "mox_lowLevel.h"
#include "mox_processStart.h"
#include "mox_quitRequest.h"
#include "mox_safeFile.h"
#include "mox_winHooks.h"
#include "record_audio.h"
#include "record_options.h"
#include "record_progress.h"
#include "vorlane_main.h"

namespace {
struct Recording {
    RecordOptions opt;
    std::string prefix;  // frame files: prefix_NNNNNN.bmp
    std::string wavPath;
    uint32_t ulTarget = 0;  // frames to record
    uint32_t ulFrames = 0;  // frames presented and written
    int fdRaw = -1;  // where raw frames go: the standard output the recorder was given
    int nRawWidth = 0, nRawHeight = 0;  // size of the raw frames, fixed by the first one
    bool bFailed = false;
};
Recording s_rec;

// Milliseconds of the virtual clock at the start of frame n.
uint32_t TicksOfFrame(uint64_t ullFrame, uint32_t ulFps) {
    return uint32_t(ullFrame * 1000 / ulFps);
}

// The show presents frames until the first one whose clock is past its last millisecond.
uint32_t WholeShowFrames(uint32_t ulFps, uint32_t ulStartMs) {
    uint32_t n = 0;
    while (ulStartMs + TicksOfFrame(n, ulFps) <= DEMO_LAST_CLOCK_MS) ++n;
    return n + 1;
}

void Fail(const std::string& what, int nErr) {
    std::fprintf(stderr, "\nvorlane_record: cannot write %s: %s\n", what.c_str(),
                 MOX_FileErrorText(nErr));
    s_rec.bFailed = true;
}

// Writes the composed frame to standard output, rows top to bottom without padding.
// A reader of the stream expects one size throughout, so a change of size is an error.
bool WriteRawRows(void*, const uint8_t* pPixels, int nWidth, int nHeight, int nPitch) {
    if (!s_rec.nRawWidth) {
        s_rec.nRawWidth = nWidth;
        s_rec.nRawHeight = nHeight;
    }
    if (nWidth != s_rec.nRawWidth || nHeight != s_rec.nRawHeight) {
        errno = EINVAL;
        return false;
    }
    const size_t line = size_t(nWidth) * 3;
    if (size_t(nPitch) == line)
        return MOX_WriteAll(s_rec.fdRaw, pPixels, line * size_t(nHeight)) == line * size_t(nHeight);
    for (int y = 0; y < nHeight; ++y)
        if (MOX_WriteAll(s_rec.fdRaw, pPixels + size_t(y) * size_t(nPitch), line) != line) return false;
    return true;
}

bool WriteRawFrame() {
    errno = EINVAL;  // what a missing window leaves
    return MOX_WinReadPresentedFrame(WriteRawRows, nullptr);
}

// The frame loop's present: compose, dump the frame, write its sound.
int PresentAndRecord() {
    MOX_LowLevelAPI_SoftRender();
    if (s_rec.bFailed) return MOX_OK;
    errno = 0;
    if (s_rec.opt.bRawVideo) {
        if (!WriteRawFrame()) {
            Fail("the frames to standard output", errno);
            return MOX_OK;
        }
    } else {
        char szFrame[MOX_SAVE_PREFIX_MAX + 24];
        // Frame files are numbered from 0 and a failed one ends the recording, so the
        // frame being written is numbered by the frames written so far.
        std::snprintf(szFrame, sizeof szFrame, "%s_%.6u.bmp", s_rec.prefix.c_str(),
                      unsigned(s_rec.ulFrames));
        if (!MOX_LowLevelAPI_SaveBMP(s_rec.prefix.c_str())) {
            Fail(szFrame, errno);
            return MOX_OK;
        }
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

// Removes the files an earlier recording left in the folder, so no frames of a longer one
// stay beside the new sound. Returns false with errno set when one cannot be removed.
bool ClearEarlierRecording(const std::string& dir) {
    DIR* pDir = opendir(dir.c_str());
    if (!pDir) return false;
    int nRemoved = 0;
    bool bOk = true;
    while (const dirent* pEntry = readdir(pDir)) {
        if (!RecordIsOwnOutput(pEntry->d_name)) continue;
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

// The lock file that holds the output folder for one recording at a time.
int s_fdLock = -1;
std::string s_lockPath;

void UnlockFolder() {
    if (s_fdLock < 0) return;
    // Removed while still locked: a recorder waiting for the name then finds it gone and
    // makes a new one (see LockFolder).
    unlink(s_lockPath.c_str());
    close(s_fdLock);
    s_fdLock = -1;
}

// Holds the folder until the program ends (a killed recorder's lock goes with it): two
// recorders in one folder would mix their frames and write one WAV file together.
bool LockFolder(const std::string& dir) {
    s_lockPath = dir + "/.vorlane_record.lock";
    for (;;) {
        const int fd = open(s_lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            std::fprintf(stderr, "vorlane_record: cannot lock the output folder %s: %s\n",
                         dir.c_str(), MOX_FileErrorText(errno));
            return false;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int nErr = errno;
            close(fd);
            if (nErr == EWOULDBLOCK)
                std::fprintf(stderr, "vorlane_record: another recording is being written into "
                             "%s; wait for it to end or choose another folder\n", dir.c_str());
            else
                std::fprintf(stderr, "vorlane_record: cannot lock the output folder %s: %s\n",
                             dir.c_str(), std::strerror(nErr));
            return false;
        }
        // The lock counts only while the name still leads to the file locked: a recorder
        // that ended meanwhile removed it, and the next one locks a new file.
        struct stat stOpen, stName;
        if (fstat(fd, &stOpen) == 0 && lstat(s_lockPath.c_str(), &stName) == 0 &&
            stOpen.st_dev == stName.st_dev && stOpen.st_ino == stName.st_ino) {
            s_fdLock = fd;
            std::atexit(UnlockFolder);
            return true;
        }
        close(fd);
    }
}

// The output folder exists (or is made), is held by this recording alone, holds nothing
// of an earlier recording and takes a file, before any work starts.
bool PrepareOutput(const std::string& dir) {
    if (!MakeFolders(dir)) {
        std::fprintf(stderr, "vorlane_record: cannot create the output folder %s: %s\n",
                     dir.c_str(), std::strerror(errno));
        return false;
    }
    if (!LockFolder(dir)) return false;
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
    MOX_ProcessStart();
    DesktopSecondCore_Install();
    const int nParsed = RecordParseOptions(argc, argv, &s_rec.opt, stdout, stderr);
    if (nParsed >= 0) return nParsed;
    if (s_rec.opt.bRawVideo && isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "vorlane_record: --raw-video writes raw pixels to standard output; "
                     "send them into a pipe or a file, not a terminal\n");
        return 2;
    }
    if (s_rec.opt.bRawVideo) {
        // The frames keep standard output to themselves: anything else the show's code
        // prints there would corrupt the stream, so that goes to standard error instead.
        std::fflush(stdout);
        s_rec.fdRaw = dup(STDOUT_FILENO);
        if (s_rec.fdRaw < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
            std::fprintf(stderr, "vorlane_record: cannot set up standard output: %s\n",
                         std::strerror(errno));
            return 1;
        }
    }

    const RecordOptions& opt = s_rec.opt;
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

    const uint32_t ulWhole = WholeShowFrames(opt.ulFps, opt.ulStartMs);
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
    platform.ulStartMs = opt.ulStartMs;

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
    std::fprintf(stderr, "vorlane_record: %u frames at %u fps%s and %.3f s of sound in %s\n",
                 s_rec.ulFrames, opt.ulFps, opt.bRawVideo ? " to standard output" : "",
                 ulRate ? double(RecordAudio_SamplesWritten()) / ulRate : 0.0,
                 opt.bRawVideo ? s_rec.wavPath.c_str() : opt.out.c_str());
    return 0;
}
