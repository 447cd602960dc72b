// The desktop show when its surroundings fail: no display at all, no sound device for the
// program's own sound driver, a music module that libmikmod refuses. Each says why in one
// line of its own, ends or plays on as it should, and writes nothing into the folder it
// runs in.
#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mikmod_recorder.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "virtual_show.h"
#include "vorlane_main.h"

namespace {
// Lines of text that start with "vorlane:".
std::vector<std::string> OwnLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? end : end - at);
        if (line.rfind("vorlane:", 0) == 0) lines.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// Saves and restores environment variables around a test.
struct Env {
    std::vector<std::pair<std::string, std::string>> saved;
    void Set(const char* szName, const char* szValue) {
        const char* szOld = std::getenv(szName);
        saved.emplace_back(szName, szOld ? szOld : std::string(1, '\0'));
        if (szValue)
            setenv(szName, szValue, 1);
        else
            unsetenv(szName);
    }
    ~Env() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second == std::string(1, '\0'))
                unsetenv(it->first.c_str());
            else
                setenv(it->first.c_str(), it->second.c_str(), 1);
        }
    }
};

class Failures : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs in a folder of its own, which must stay empty.
        char szTemplate[] = "/tmp/vorlane_failures_XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        dir = szTemplate;
        ASSERT_NE(getcwd(szOldCwd, sizeof szOldCwd), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        show.buttons = [](uint32_t n) { return n < 10 ? 0u : uint32_t(MOX_BTN_QUIT); };
        show.Install();
    }
    void TearDown() override {
        EXPECT_EQ(chdir(szOldCwd), 0);
        EXPECT_EQ(rmdir(dir.c_str()), 0) << "something was written into " << dir;
    }
    int Run(MDRIVER* pDriver, MDRIVER* pSilentDriver = nullptr) {
        VorlanePlatform platform{};
        platform.pSoundDriver = pDriver;
        platform.pSilentSoundDriver = pSilentDriver;
        platform.pfnPresent = MOX_LowLevelAPI_SoftRender;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int nStatus = VorlaneMain(platform);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return nStatus;
    }
    std::string dir, out, err;
    char szOldCwd[4096];
    VirtualShow show;
    Env env;
};

TEST_F(Failures, NoDisplayAtAll) {
    // Nothing to show on: no X, no Wayland, no driver named. One line says so and how to
    // play without a window, and nothing else is said (with or without a runtime folder,
    // where SDL's Wayland probe would look).
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", nullptr);
    for (const char* szRuntime : {static_cast<const char*>(nullptr), dir.c_str()}) {
        env.Set("XDG_RUNTIME_DIR", szRuntime);
        EXPECT_EQ(Run(&drv_nos), 1);
        EXPECT_EQ(err, "vorlane: cannot start the display: no display found "
                       "(SDL_VIDEODRIVER=dummy plays without a window)\n");
    }
    EXPECT_EQ(show.ulFrames, 0u);
    EXPECT_EQ(g_GP2X_VIDEO_BASE_PTR, nullptr);
}

// The desktop program plays into libmikmod's silent driver: the same frames and the same
// mixing per frame, with one line that says so.
TEST_F(Failures, NoSoundDevicePlaysTheShowSilently) {
    env.Set("SDL_AUDIODRIVER", "no-such-device");
    g_mikmodRecord = MikModRecord{};
    EXPECT_EQ(Run(&drv_sdl, &drv_nos), 0);
    EXPECT_EQ(out, "Hardware GP2X Library v1.01\n");
    EXPECT_EQ(OwnLines(err), std::vector<std::string>{
        "vorlane: no sound device (Could not open sound device): playing without sound"});
    EXPECT_EQ(err, OwnLines(err)[0] + "\n");
    EXPECT_EQ(show.ulFrames, 10u);
    EXPECT_NE(g_mikmodRecord.pLoaded, nullptr);
    EXPECT_EQ(g_mikmodRecord.nUpdates, 10);
    EXPECT_EQ(md_driver->Name, drv_nos.Name);
}

TEST_F(Failures, RefusedModulePlaysTheShowWithoutMusic) {
    std::vector<uint8_t> module = MakeTestItModule(1);
    module.resize(0x60);  // the header cut short
    g_pMikModTestModule = &module;
    g_mikmodRecord = MikModRecord{};
    const int nStatus = Run(&drv_nos);
    g_pMikModTestModule = nullptr;
    EXPECT_EQ(nStatus, 0);
    EXPECT_EQ(out, "Hardware GP2X Library v1.01\n");
    ASSERT_EQ(OwnLines(err).size(), 1u) << err;
    EXPECT_EQ(OwnLines(err)[0].rfind("vorlane: cannot load the music, playing without it: ", 0), 0u);
    EXPECT_EQ(show.ulFrames, 10u);
    EXPECT_EQ(g_mikmodRecord.pLoaded, nullptr);
    EXPECT_EQ(g_mikmodRecord.nUpdates, 0);
}
}  // namespace
