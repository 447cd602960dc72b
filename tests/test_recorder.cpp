// vorlane_record run as a program: frames and sound of a short recording, and its errors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Starts the recorder as a child process and judges it by its exit status, its output streams and
// the files it leaves. Each test gets a folder of its own, into which Run also redirects the
// child's standard output and error. Run waits for the child before reading the error text, so
// results are complete when a test looks at them. The tests cover a normal recording, wrong
// arguments, an output folder that cannot be made, and a write that fails midway.
struct Result {
    int nStatus;
    std::string err;
};

// A file that cannot be opened gives an empty string, which the tests use as the sign that a frame
// was not written.
std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class Recorder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = testing::TempDir() + "vorlane_recorder_" + std::to_string(getpid());
        mkdir(dir.c_str(), 0777);
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    // Runs the recorder; a non-zero limit caps the size of every file it writes.
    Result Run(std::vector<std::string> args, rlim_t limit = 0) {
        const std::string errPath = dir + "/stderr.txt", outPath = dir + "/stdout.txt";
        const pid_t pid = fork();
        if (pid == 0) {
            // Set in the child only, so the test program keeps its own limit; the limit survives
            // execv.
            if (limit) {
                const rlimit rl{limit, limit};
                setrlimit(RLIMIT_FSIZE, &rl);
            }
            const int fdErr = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int fdOut = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fdErr, 2);
            dup2(fdOut, 1);
            // The pointers refer to strings owned by args, which live until execv replaces the
            // process. The list must end in a null pointer.
            std::vector<char*> argv{const_cast<char*>(VORLANE_RECORD)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(VORLANE_RECORD, argv.data());
            // Reached only if execv failed. _exit skips the exit handlers and buffered output
            // copied from the test program, and 127 matches no status the tests expect.
            _exit(127);
        }
        int nWait = 0;
        waitpid(pid, &nWait, 0);
        // A child ended by a signal has no exit status and is reported as -1.
        return {WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1, ReadText(errPath)};
    }
    std::string dir;
};

uint32_t Le32(const std::string& b, size_t at) {
    // The cast through uint8_t stops a byte above 127 from being sign-extended. Bytes 22 56 00 00
    // in hex give 0x5622, which is 22050.
    auto u = [&](size_t i) { return uint32_t(uint8_t(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

TEST_F(Recorder, ShortRunGivesOneFilePerFrameAndSoundOfTheSameLength) {
    const struct {
        const char* szFps;
        const char* szSeconds;
        int nFrames;
        uint32_t ulSamples;  // floor(frames x 22050 / fps)
    } cases[] = {{"60", "2", 120, 44100}, {"25", "1.5", 38, 33516}};
    // At 25 frames a second, 1.5 seconds are 37.5 frames, rounded up to 38; 38 * 22050 / 25 is
    // 33516 samples.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szFps);
        const std::string out = dir + "/rec" + c.szFps;
        const Result r = Run({"--out", out, "--fps", c.szFps, "--seconds", c.szSeconds});
        ASSERT_EQ(r.nStatus, 0) << r.err;
        EXPECT_NE(r.err.find("frames"), std::string::npos) << "progress bar missing: " << r.err;
        char name[64];
        for (int n : {0, c.nFrames - 1}) {
            // A 54-byte header and three bytes a pixel make 230454 bytes.
            std::snprintf(name, sizeof name, "/frame_%.6d.bmp", n);
            EXPECT_EQ(ReadText(out + name).size(), 54u + 320 * 240 * 3) << name;
        }
        // Frames count from 0, so this number is one past the last.
        std::snprintf(name, sizeof name, "/frame_%.6d.bmp", c.nFrames);
        EXPECT_TRUE(ReadText(out + name).empty()) << "one frame too many";

        const std::string wav = ReadText(out + "/vorlane.wav");
        ASSERT_GE(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        // The RIFF size leaves out its own field and the tag before it, 8 bytes.
        EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(Le32(wav, 24), 22050u);
        // The field is 16 bits wide, so the upper half of the 32-bit read is masked off.
        EXPECT_EQ(Le32(wav, 22) & 0xFFFF, 2u);  // stereo
        EXPECT_EQ(Le32(wav, 34) & 0xFFFF, 16u);
        EXPECT_EQ(wav.substr(36, 4), "data");
        // A sample takes 4 bytes: two channels of 16 bits.
        EXPECT_EQ(Le32(wav, 40), c.ulSamples * 4);
        EXPECT_EQ(wav.size(), 44 + c.ulSamples * 4);
    }
}

TEST_F(Recorder, CommandLineHelpAndMistakes) {
    Result r = Run({"--help"});
    EXPECT_EQ(r.nStatus, 0);
    EXPECT_NE(ReadText(dir + "/stdout.txt").find("--fps"), std::string::npos);
    // The first entry is spelled out so that the type of the whole list can be deduced.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--fps", "0"},
                                         {"--fps", "29.97"},
                                         {"--seconds", "-1"},
                                         {"--nonsense"},
                                         {"extra"}}) {
        r = Run(bad);
        // Status 2 stands for a wrong command line; failures to write give 1 in the tests below.
        EXPECT_EQ(r.nStatus, 2) << bad[0];
        EXPECT_FALSE(r.err.empty());
    }
}

TEST_F(Recorder, UnwritableFolderStopsBeforeStarting) {
    // A plain file in the path makes creating the folder fail for any user, root included, which
    // permission bits would not.
    std::ofstream(dir + "/plain") << "a file, not a folder";
    const Result r = Run({"--out", dir + "/plain/sub", "--seconds", "1"});
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_NE(r.err.find(dir + "/plain/sub"), std::string::npos) << r.err;
    // The progress bar contains this word, as the first test checks, so its absence shows that no
    // recording began.
    EXPECT_EQ(r.err.find("frames"), std::string::npos) << "started anyway: " << r.err;
}

TEST_F(Recorder, WriteFailingMidwayStopsWithTheFileNamed) {
    // Room for whole frame files (230454 bytes) but not for five seconds of sound.
    const std::string out = dir + "/rec";
    // Sound takes 88200 bytes a second, so the WAV file meets the 240000-byte cap after about 2.7
    // seconds.
    const Result r = Run({"--out", out, "--seconds", "5"}, 240000);
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_NE(r.err.find("cannot write " + out + "/vorlane.wav"), std::string::npos) << r.err;
    // It stopped well before the end of the five seconds.
    EXPECT_TRUE(ReadText(out + "/frame_000299.bmp").empty());
}
}  // namespace
