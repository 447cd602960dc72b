// The simulated console's display and its frame-counting clock, as the comparison run and
// vorlane_gp2x on the simulation use them.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "gp2x_fixture.h"
#include "mox_compositor.h"
#include "mox_gp2xSimDisplay.h"
#include "mox_quitRequest.h"
#include "picture_failure.h"

namespace {
class Gp2xSimFrameClock : public Gp2xSim {
  protected:
    void SetUp() override {
        config.ulRtcMsPerFrame = 16;
        ASSERT_EQ(Start(), MOX_OK);
    }
};

TEST_F(Gp2xSimFrameClock, ClockCountsFramesAndAgreesWithinOne) {
    uint32_t t0 = 0, t1 = 0, t2 = 0;
    MOX_GetTime(&t0);
    const uint32_t ulFrames = MOX_GP2XSim_FrameCount();
    MOX_GetTime(&t1);
    if (MOX_GP2XSim_FrameCount() == ulFrames) {
        EXPECT_EQ(t1, t0);
    }
    // Long enough for the reading to pass many whole seconds and every millisecond value.
    for (int i = 0; i < 200; ++i) {
        MOX_GP2XSim_Advance(16667 * 7);
        MOX_GetTime(&t2);
        const uint32_t ulNow = MOX_GP2XSim_FrameCount();
        EXPECT_EQ(t2 - t0, (ulNow - ulFrames) * 16) << i;
    }
}

// Every display mode, the show's three and the others, decodes from the registers back to
// itself with the handheld's logical size (widths rounded up to a multiple of 8) and its
// output size.
TEST_F(Gp2xSim, EveryModeDecodesToItself) {
    const struct {
        uint32_t ulMode;
        int w, h, nOutW, nOutH;
    } modes[] = {
        {0, 320, 240, 320, 240},  {1, 160, 240, 320, 240},  {2, 160, 120, 320, 240},
        {3, 80, 120, 320, 240},   {4, 80, 60, 320, 240},    {5, 320, 240, 720, 480},
        {6, 720, 480, 720, 480},  {7, 720, 240, 720, 480},  {8, 584, 480, 720, 480},
        {9, 512, 240, 720, 480},  {10, 392, 240, 720, 480}, {11, 360, 480, 720, 480},
        {12, 360, 240, 720, 480}, {13, 296, 240, 720, 480}, {14, 256, 240, 720, 480},
        {15, 184, 240, 720, 480}, {16, 184, 120, 720, 480}, {17, 96, 120, 720, 480},
        {18, 96, 60, 720, 480},   {19, 320, 240, 720, 576}, {20, 720, 576, 720, 576},
        {21, 720, 288, 720, 576}, {22, 704, 576, 720, 576}, {23, 512, 288, 720, 576},
        {24, 392, 288, 720, 576}, {25, 360, 576, 720, 576}, {26, 360, 288, 720, 576},
        {27, 352, 288, 720, 576}, {28, 256, 288, 720, 576}, {29, 184, 288, 720, 576},
        {30, 184, 144, 720, 576}, {31, 96, 144, 720, 576},  {32, 96, 72, 720, 576},
    };
    static uint8_t s_frame[720 * 576 * 3];
    for (int nDepth : {8, 16}) {
        for (const auto& m : modes) {
            ASSERT_EQ(MOX_SetDisplayMode(m.ulMode, nDepth), MOX_OK) << m.ulMode;
            int nOutW = 0, nOutH = 0;
            ASSERT_EQ(MOX_GP2XSimDisplay_Compose(s_frame, &nOutW, &nOutH), MOX_OK);
            const MOX_DisplayState& d = MOX_GP2XSimDisplay_State();
            EXPECT_EQ(d.ulDisplayMode, m.ulMode) << "depth " << nDepth;
            EXPECT_EQ(d.nColorBitDepth, nDepth) << m.ulMode;
            EXPECT_EQ(d.nScreenSizeX, m.w) << m.ulMode;
            EXPECT_EQ(d.nScreenSizeY, m.h) << m.ulMode;
            EXPECT_EQ(nOutW, m.nOutW) << m.ulMode;
            EXPECT_EQ(nOutH, m.nOutH) << m.ulMode;
        }
    }
}

TEST_F(Gp2xSim, PresentComposesTheRegistersAndDumpsThem) {
    char szDir[] = "/tmp/simdisplayXXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    const std::string prefix = std::string(szDir) + "/f";
    setenv("VORLANE_SIM_DUMP", prefix.c_str(), 1);

    uint8_t* pVideo = nullptr;
    MOX_GetVideoBasePtr(&pVideo);
    // A gamma entry and an OSD colour that would show if the display used them while
    // gamma and the OSD are off.
    uint32_t ulGamma = 0;
    ASSERT_EQ(MOX_SetGamma(0xF8, &ulGamma, 1), MOX_OK);
    uint32_t ulOsd = 0x00FFFFFF;
    ASSERT_EQ(MOX_SetOSDPalette(0, &ulOsd, 1), MOX_OK);
    const uint32_t ulBuffer = 0x220000;
    for (uint32_t ulMode : {0u, 12u}) {
        MOX_SetDisplayMode(ulMode, 16);
        int w = 0, h = 0;
        MOX_GetDisplaySize(&w, &h);
        for (int i = 0; i < w * h; ++i) {
            pVideo[ulBuffer + 2 * i] = 0;
            pVideo[ulBuffer + 2 * i + 1] = 0xF8;  // red
        }
        MOX_SetRGBStartAddress(ulBuffer);
        EXPECT_EQ(MOX_GP2XSimDisplay_Present(), 1);
        int ow = 0, oh = 0;
        const uint8_t* p = MOX_GP2XSimDisplay_Frame(&ow, &oh);
        EXPECT_EQ(ow, ulMode ? 720 : 320);
        EXPECT_EQ(oh, ulMode ? 480 : 240);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[2], 0xF8);
        EXPECT_EQ(p[(ow * oh - 1) * 3 + 2], 0xF8);
    }
    unsetenv("VORLANE_SIM_DUMP");
    MOX_SetDisplayMode(0, 16);
    const long sizes[] = {54 + 320 * 240 * 3, 54 + 720 * 480 * 3};
    for (int n = 0; n < 2; ++n) {
        const std::string name = prefix + "_00000" + std::to_string(n) + ".bmp";
        std::FILE* f = std::fopen(name.c_str(), "rb");
        ASSERT_NE(f, nullptr) << name;
        std::fseek(f, 0, SEEK_END);
        EXPECT_EQ(std::ftell(f), sizes[n]);
        std::fclose(f);
        std::remove(name.c_str());
    }
    rmdir(szDir);
}
// A frame dump that cannot be written (a missing folder, a link in the way) is told on
// stderr and ends the show with a failure instead of leaving a recording with holes.
TEST_F(Gp2xSim, DumpThatCannotBeWrittenEndsTheShowWithAFailure) {
    ASSERT_EQ(Start(), MOX_OK);
    char szDir[] = "/tmp/vorlane_simdump_XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    // Dumps are numbered over the whole run: links under the first few numbers.
    std::vector<std::string> links;
    for (int n = 0; n < 20; ++n) {
        char szName[64];
        std::snprintf(szName, sizeof szName, "/f_%.6d.bmp", n);
        links.push_back(szDir + std::string(szName));
        ASSERT_EQ(symlink("/dev/null", links.back().c_str()), 0);
    }
    for (const std::string& prefix : {std::string(szDir) + "/missing/f", std::string(szDir) + "/f"}) {
        SCOPED_TRACE(prefix);
        MOX_QuitWatchSignals();  // forgets the last request
        setenv("VORLANE_SIM_DUMP", prefix.c_str(), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(MOX_GP2XSimDisplay_Present(), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot write frame dump " + prefix + "_0000"), std::string::npos) << err;
        EXPECT_NE(err.find(prefix.find("missing") == std::string::npos
                               ? "a symbolic link is in the way"
                               : "No such file or directory"),
                  std::string::npos)
            << err;
        EXPECT_EQ(MOX_QuitRequested(), MOX_QUIT_FAILURE);
        uint32_t ulButtons = 0;
        MOX_GetGP2XInputState(&ulButtons);
        EXPECT_TRUE(ulButtons & MOX_BTN_QUIT);
    }
    unsetenv("VORLANE_SIM_DUMP");
    MOX_QuitUnwatchSignals();
    for (const std::string& link : links) unlink(link.c_str());
    EXPECT_EQ(rmdir(szDir), 0) << "a file was left behind";
}

// The handheld's OSD headers link to each other by physical address: the display still
// walks the whole chain.
TEST_F(Gp2xSim, OsdChainIsFollowedThroughPhysicalAddresses) {
    MOX_SetDisplayMode(0, 16);
    const uint32_t ulWhite = 0xF08080EB;  // Y 235, U and V 128, opaque
    ASSERT_EQ(MOX_SetOSDPalette(1, &ulWhite, 1), MOX_OK);
    uint8_t* pVideo = nullptr;
    MOX_GetVideoBasePtr(&pVideo);
    MOX_WriteOSDHeader(0x300000, 0x300100, 0, 0, 3, 1, 8, 0, 0, 0, 0, 0);
    MOX_WriteOSDHeader(0x300100, 0xFFFFFFFF, 10, 5, 13, 6, 8, 0, 0, 0, 0, 0);
    for (uint32_t ulArea : {0x300000u, 0x300100u})
        for (int i = 0; i < 4; ++i) pVideo[ulArea + 12 + i] = 1;
    MOX_SetOSDPlane(1, 0x300000, 0x300000);
    std::vector<uint8_t> frame(MOX_MAX_OUTPUT_PIXELS * 3);
    int w = 0, h = 0;
    ASSERT_EQ(MOX_GP2XSimDisplay_Compose(frame.data(), &w, &h), MOX_OK);
    const PictureOnFailure witness(frame, w, h);
    auto luma = [&](int x, int y) {
        const uint8_t* p = &frame[(y * w + x) * 3];
        return p[0] + p[1] + p[2];
    };
    EXPECT_GT(luma(0, 0), 600);
    EXPECT_GT(luma(13, 5), 600);  // the second area
    EXPECT_EQ(luma(14, 5), 0);
    EXPECT_EQ(luma(13, 6), 0);
}
}  // namespace

namespace {
// The window's keys are the desktop program's; closing it asks the program to quit.
TEST_F(Gp2xSim, WindowKeysHoldTheButtons) {
    setenv("VORLANE_SIM_WINDOW", "1", 1);
    MOX_GP2XSimDisplay_Present();  // opens the window
    auto press = [](SDLKey key, bool bDown) {
        SDL_Event e{};
        e.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        MOX_GP2XSimDisplay_Present();
        uint32_t ulButtons = 0;
        MOX_GetGP2XInputState(&ulButtons);
        return ulButtons;
    };
    EXPECT_EQ(press(SDLK_PAGEDOWN, true), uint32_t(MOX_BTN_START));
    EXPECT_EQ(press(SDLK_KP_PLUS, true), uint32_t(MOX_BTN_START | MOX_BTN_VOLUP));
    EXPECT_EQ(press(SDLK_PAGEDOWN, false), uint32_t(MOX_BTN_VOLUP));
    EXPECT_EQ(press(SDLK_KP_PLUS, false), 0u);
    EXPECT_EQ(press(SDLK_ESCAPE, true), uint32_t(MOX_BTN_L | MOX_BTN_R | MOX_BTN_QUIT));
    unsetenv("VORLANE_SIM_WINDOW");
    MOX_GP2XSim_SetButtons(0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
}  // namespace
