// vorlane_record run as a program: frames and sound of a short recording, and its errors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
struct Result {
    int nStatus;
    std::string err;
};

std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class Recorder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testing::TempDir() + "vorlane_recorder_" + std::to_string(getpid());
        mkdir(dir.c_str(), 0777);
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    // Runs the recorder; a non-zero limit caps the size of every file it writes.
    Result Run(std::vector<std::string> args, rlim_t limit = 0) {
        return Wait(Start(std::move(args), limit));
    }
    pid_t Start(std::vector<std::string> args, rlim_t limit = 0) {
        const std::string errPath = dir + "/stderr.txt", outPath = dir + "/stdout.txt";
        const pid_t pid = fork();
        if (pid == 0) {
            if (limit) {
                const rlimit rl{limit, limit};
                setrlimit(RLIMIT_FSIZE, &rl);
            }
            const int fdErr = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int fdOut = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fdErr, 2);
            dup2(fdOut, 1);
            // Runs in the test's folder, so anything written to "the current folder" shows.
            if (chdir(dir.c_str()) != 0) _exit(127);
            std::vector<char*> argv{const_cast<char*>(VORLANE_RECORD)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(VORLANE_RECORD, argv.data());
            _exit(127);
        }
        return pid;
    }
    Result Wait(pid_t pid) {
        int nWait = 0;
        waitpid(pid, &nWait, 0);
        return {WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1, ReadText(dir + "/stderr.txt")};
    }
    std::string dir;
};

uint32_t Le32(const std::string& b, size_t at) {
    auto u = [&](size_t i) { return uint32_t(uint8_t(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A WAV file whose two length fields agree with its size.
void ExpectValidWav(const std::string& wav) {
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(Le32(wav, 40), wav.size() - 44);
}

TEST_F(Recorder, ShortRunGivesOneFilePerFrameAndSoundOfTheSameLength) {
    const struct {
        const char* szFps;
        const char* szSeconds;
        int nFrames;
        uint32_t ulSamples;  // floor(frames x 22050 / fps)
    } cases[] = {{"60", "2", 120, 44100}, {"25", "1.5", 38, 33516}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szFps);
        const std::string out = dir + "/rec" + c.szFps;
        const Result r = Run({"--out", out, "--fps", c.szFps, "--seconds", c.szSeconds});
        ASSERT_EQ(r.nStatus, 0) << r.err;
        EXPECT_NE(r.err.find("frames"), std::string::npos) << "progress bar missing: " << r.err;
        char name[64];
        for (int n : {0, c.nFrames - 1}) {
            std::snprintf(name, sizeof name, "/frame_%.6d.bmp", n);
            EXPECT_EQ(ReadText(out + name).size(), 54u + 320 * 240 * 3) << name;
        }
        std::snprintf(name, sizeof name, "/frame_%.6d.bmp", c.nFrames);
        EXPECT_TRUE(ReadText(out + name).empty()) << "one frame too many";

        const std::string wav = ReadText(out + "/vorlane.wav");
        ASSERT_GE(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
        // Every field of the format chunk: 16 bytes of integer PCM, stereo, 22050 Hz,
        // 4 bytes a sample frame (88200 a second), 16 bits a sample.
        EXPECT_EQ(Le32(wav, 16), 16u);
        EXPECT_EQ(Le32(wav, 20) & 0xFFFF, 1u);
        EXPECT_EQ(Le32(wav, 22) & 0xFFFF, 2u);
        EXPECT_EQ(Le32(wav, 24), 22050u);
        EXPECT_EQ(Le32(wav, 28), 88200u);
        EXPECT_EQ(Le32(wav, 32) & 0xFFFF, 4u);
        EXPECT_EQ(Le32(wav, 34) & 0xFFFF, 16u);
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(Le32(wav, 40), c.ulSamples * 4);
        EXPECT_EQ(wav.size(), 44 + c.ulSamples * 4);
    }
}

// The raw stream on standard output carries the same pixels as the frame files, top row
// first, and nothing else (the show's own messages go to standard error); no frame files
// are written beside the sound.
TEST_F(Recorder, RawVideoStreamHoldsTheFramesPixelsAndNothingElse) {
    const std::string files = dir + "/files", raw = dir + "/raw";
    Result r = Run({"--out", files, "--seconds", "0.5", "--start", "30"});
    ASSERT_EQ(r.nStatus, 0) << r.err;
    r = Run({"--out", raw, "--seconds", "0.5", "--start", "30", "--raw-video"});
    ASSERT_EQ(r.nStatus, 0) << r.err;
    const std::string stream = ReadText(dir + "/stdout.txt");
    const size_t line = 320 * 3, frame = line * 240;
    ASSERT_EQ(stream.size(), 30 * frame);
    for (int n : {0, 17, 29}) {
        char name[64];
        std::snprintf(name, sizeof name, "/frame_%.6d.bmp", n);
        const std::string bmp = ReadText(files + name);
        ASSERT_EQ(bmp.size(), 54 + frame) << name;
        for (size_t y = 0; y < 240; ++y)
            ASSERT_EQ(stream.compare(n * frame + y * line, line, bmp, 54 + (239 - y) * line, line),
                      0) << name << " row " << y;
    }
    EXPECT_EQ(Names(raw), std::vector<std::string>{"vorlane.wav"});
    ExpectValidWav(ReadText(raw + "/vorlane.wav"));
}

// A reader that goes away fails the recording with the stream named, instead of killing
// the recorder silently with SIGPIPE.
TEST_F(Recorder, RawVideoIntoAClosedPipeFails) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);  // no reader at all
    const std::string errPath = dir + "/stderr.txt";
    const pid_t rec = fork();
    if (rec == 0) {
        dup2(fds[1], 1);
        dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        execl(VORLANE_RECORD, VORLANE_RECORD, "--out", (dir + "/rec").c_str(), "--seconds", "1",
              "--raw-video", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const Result r = Wait(rec);
    EXPECT_EQ(r.nStatus, 1) << r.err;
    EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
}

TEST_F(Recorder, CommandLineHelpAndMistakes) {
    Result r = Run({"--help"});
    EXPECT_EQ(r.nStatus, 0);
    EXPECT_NE(ReadText(dir + "/stdout.txt").find("--fps"), std::string::npos);
    const std::string out = dir + "/never";
    for (std::vector<std::string> bad : {std::vector<std::string>{"--out", out, "--fps", "0"},
                                         {"--out", out, "--fps", "29.97"},
                                         {"--out", out, "--fps", "0x10"},
                                         {"--out", out, "--fps", " 60"},
                                         {"--out", out, "--seconds", "-1"},
                                         {"--out", out, "--seconds", "1e1"},
                                         {"--out", out, "--seconds", "inf"},
                                         {"--out="},
                                         {"--out", ""},
                                         {"--seconds", "1"},
                                         {},
                                         {"--out", out, "--nonsense"},
                                         {"--out", out, "extra"}}) {
        std::string line;
        for (const std::string& a : bad) line += a + " ";
        r = Run(bad);
        EXPECT_EQ(r.nStatus, 2) << line;
        EXPECT_FALSE(r.err.empty()) << line;
        EXPECT_TRUE(Names(out).empty()) << line << "wrote something";
        EXPECT_EQ(Names(dir), (std::vector<std::string>{"stderr.txt", "stdout.txt"}))
            << line << "wrote into the current folder";
    }
    // A number too large is refused as such; a refused argument of any length is shown cut.
    r = Run({"--out", out, "--seconds", "999999999999999"});
    EXPECT_EQ(r.nStatus, 2);
    EXPECT_NE(r.err.find("--seconds is at most 1000000"), std::string::npos) << r.err;
    const std::string longArg(5000, 'x');
    for (const std::string& bad : {longArg, "--" + longArg}) {
        r = Run({"--out", out, bad});
        EXPECT_EQ(r.nStatus, 2);
        EXPECT_LT(r.err.size(), 200u) << r.err.substr(0, 200);
        EXPECT_NE(r.err.find(bad.substr(0, 40) + "..."), std::string::npos) << r.err.substr(0, 200);
    }
}

// Ctrl-C or kill ends the recording early; what was written stays usable: whole frame
// files and a WAV whose header counts the sound in it. Ended by a caught signal, the
// recorder says how far it got and the sound matches the frames exactly. Killed outright
// (SIGKILL), it may have been stopped between writing a frame's sound and counting it in
// the header: the header then counts the sound of one frame fewer than the file holds,
// never more, and a reader, going by the header, leaves that tail alone.
TEST_F(Recorder, StoppedRecordingLeavesWholeFilesAndAValidWav) {
    // Sound of the first n frames: 22050 samples a second, 4 bytes each, frame k ending at
    // floor((k+1) 22050 / 60).
    auto soundOf = [](uint64_t n) { return uint32_t(n * 22050 / 60) * 4; };
    for (int nSignal : {SIGINT, SIGTERM, SIGKILL}) {
        SCOPED_TRACE(nSignal);
        const std::string out = dir + "/rec" + std::to_string(nSignal);
        const pid_t pid = Start({"--out", out, "--fps", "60"});
        // Stop it once it is well into the show.
        for (int i = 0; i < 3000 && ReadText(out + "/frame_000030.bmp").empty(); ++i)
            usleep(10000);
        kill(pid, nSignal);
        const Result r = Wait(pid);
        std::vector<std::string> names = Names(out);
        ASSERT_FALSE(names.empty());
        EXPECT_LT(names.size(), 4000u) << "the signal did not stop it";
        const std::string wav = ReadText(out + "/vorlane.wav");
        int nFrames = 0;
        for (const std::string& name : names) {
            if (name == "vorlane.wav") continue;
            // Only a kill can leave a temporary file (never under a frame's name) and the
            // lock file (which holds no lock once its recorder is gone).
            if (nSignal == SIGKILL && (name.back() == '~' || name == ".vorlane_record.lock"))
                continue;
            EXPECT_EQ(name.size(), 16u) << name;
            EXPECT_EQ(ReadText(out + "/" + name).size(), 54u + 320 * 240 * 3) << name;
            ++nFrames;
        }
        ASSERT_GE(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(36, 4), "data");
        const uint32_t ulCounted = Le32(wav, 40);
        EXPECT_EQ(Le32(wav, 4), 36 + ulCounted);
        if (nSignal == SIGKILL) {
            EXPECT_LE(ulCounted, wav.size() - 44) << "the header counts sound that is not there";
            EXPECT_EQ(ulCounted % 4, 0u);
            // Whole frames' sound, one frame fewer at most than there are frame files.
            EXPECT_TRUE(ulCounted == soundOf(nFrames) || ulCounted == soundOf(nFrames - 1))
                << ulCounted << " bytes of sound for " << nFrames << " frames";
            continue;
        }
        ExpectValidWav(wav);
        EXPECT_EQ(r.nStatus, 128 + nSignal) << r.err;
        EXPECT_NE(r.err.find("after " + std::to_string(nFrames) + " of 4921 frames"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(ulCounted, soundOf(nFrames));
    }
}

// Files this program writes are never written through a symbolic link planted under
// their name: the recording stops, naming the file, and the link's target is untouched.
TEST_F(Recorder, RefusesALinkInPlaceOfAnOutput) {
    for (const char* szName : {"vorlane.wav", "frame_000003.bmp"}) {
        SCOPED_TRACE(szName);
        const std::string out = dir + "/rec", target = dir + "/precious";
        std::system(("rm -rf '" + out + "'").c_str());
        mkdir(out.c_str(), 0777);
        std::ofstream(target) << "keep me";
        ASSERT_EQ(symlink(target.c_str(), (out + "/" + szName).c_str()), 0);
        const Result r = Run({"--out", out, "--seconds", "0.2"});
        EXPECT_EQ(r.nStatus, 1);
        EXPECT_NE(r.err.find(out + "/" + szName + ": a symbolic link is in the way"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(ReadText(target), "keep me");
    }
}

// A FIFO under the sound's name (or a folder under a frame's) would take the output or
// block the recorder for ever: the recording is refused at once, naming it.
TEST_F(Recorder, RefusesAnOutputThatIsNotAPlainFile) {
    const std::string out = dir + "/rec";
    mkdir(out.c_str(), 0777);
    ASSERT_EQ(mkfifo((out + "/vorlane.wav").c_str(), 0600), 0);
    Result r = Run({"--out", out, "--seconds", "0.2"});
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_NE(r.err.find(out + "/vorlane.wav: not a regular file"), std::string::npos) << r.err;
    unlink((out + "/vorlane.wav").c_str());
    mkdir((out + "/frame_000003.bmp").c_str(), 0777);
    r = Run({"--out", out, "--seconds", "0.2"});
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_NE(r.err.find(out + "/frame_000003.bmp: not a regular file"), std::string::npos)
        << r.err;
}

// A second recorder into a folder that a recording is being written into is refused and
// touches nothing there; the first one goes on and ends as it would alone, its lock gone.
TEST_F(Recorder, SecondRecorderIntoTheSameFolderIsRefused) {
    const std::string out = dir + "/rec";
    const pid_t first = Start({"--out", out, "--fps", "60"});
    for (int i = 0; i < 3000 && ReadText(out + "/frame_000010.bmp").empty(); ++i) usleep(10000);
    const std::string errPath = dir + "/stderr.txt";
    rename(errPath.c_str(), (dir + "/first.txt").c_str());
    const Result second = Run({"--out", out, "--seconds", "0.2"});
    kill(first, SIGINT);
    const Result r = Wait(first);
    EXPECT_EQ(second.nStatus, 1);
    EXPECT_NE(second.err.find("another recording is being written into " + out),
              std::string::npos) << second.err;
    EXPECT_EQ(r.nStatus, 128 + SIGINT) << ReadText(dir + "/first.txt");
    // Every frame the first one wrote is there, none removed by the second.
    int nFrames = 0;
    for (const std::string& name : Names(out)) nFrames += name.rfind("frame_", 0) == 0;
    char szLast[32];
    std::snprintf(szLast, sizeof szLast, "/frame_%.6d.bmp", nFrames - 1);
    EXPECT_GT(nFrames, 10);
    EXPECT_EQ(ReadText(out + szLast).size(), 54u + 320 * 240 * 3) << szLast;
    EXPECT_EQ(Names(out).size(), size_t(nFrames) + 1) << "more than frames and the sound";
}

// A folder of an older, longer recording: its frames go, so none of them sit beside the
// new sound; anything else in the folder stays. Missing parent folders are made.
TEST_F(Recorder, OutputFolderIsMadeAndClearedOfAnEarlierRecordingOnly) {
    const std::string out = dir + "/a/b/c";
    ASSERT_EQ(Run({"--out", out, "--seconds", "0.2"}).nStatus, 0);
    for (const char* szOld : {"/frame_000040.bmp", "/frame_1234567.bmp",
                              "/frame_000041.bmp.4242007~"})
        std::ofstream(out + szOld) << "old";
    for (const char* szMine : {"/notes.txt", "/frame_12.bmp", "/frame_000001.bmp.bak"})
        std::ofstream(out + szMine) << "mine";
    const Result r = Run({"--out", out, "--seconds", "0.1"});
    ASSERT_EQ(r.nStatus, 0) << r.err;
    EXPECT_EQ(Names(out), (std::vector<std::string>{
                              "frame_000000.bmp", "frame_000001.bmp", "frame_000001.bmp.bak",
                              "frame_000002.bmp", "frame_000003.bmp", "frame_000004.bmp",
                              "frame_000005.bmp", "frame_12.bmp", "notes.txt", "vorlane.wav"}));
}

TEST_F(Recorder, UnwritableFolderStopsBeforeStarting) {
    std::ofstream(dir + "/plain") << "a file, not a folder";
    const Result r = Run({"--out", dir + "/plain/sub", "--seconds", "1"});
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_NE(r.err.find(dir + "/plain/sub"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("frames"), std::string::npos) << "started anyway: " << r.err;
}

TEST_F(Recorder, WriteFailingMidwayStopsWithTheFileNamed) {
    // Room for whole frame files (230454 bytes) but not for five seconds of sound.
    const std::string out = dir + "/rec";
    const Result r = Run({"--out", out, "--seconds", "5"}, 240000);
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_NE(r.err.find("cannot write " + out + "/vorlane.wav"), std::string::npos) << r.err;
    // It stopped well before the end of the five seconds.
    EXPECT_TRUE(ReadText(out + "/frame_000299.bmp").empty());
    // The header counts only the sound that reached the file.
    ExpectValidWav(ReadText(out + "/vorlane.wav"));
}
}  // namespace
