// The driver of vorlane_gp2x running the whole show on the simulated console, headless on
// its virtual clock, from each display state the firmware can leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "mox_gp2xSim.h"
#include "mox_lowLevel.h"
#include "vorlane_main.h"

namespace {
// Runs VorlaneMain on the simulated console with the parts' Paint functions replaced by recorders,
// once for each display output. SetUp swaps the timeline entries and resets the simulator, Run
// plays the show and keeps its standard output, and the tests then compare the recorded order and
// modes. Both tests end in the same check that registers, mappings, handles and video memory were
// put back. The recorders share one global list, so it must be emptied before each run.
struct Paint {
    int nRow;
    int nMode;
};
// Global because the timeline holds plain function pointers, which carry no context.
std::vector<Paint> g_paints;

// The row is a template argument so that each timeline slot gets a function of its own. Successive
// calls for one row collapse into one entry, which keeps the mode of the first call.
template <int Row>
int RecordPaint(uint32_t, uint32_t, int nMode) {
    if (g_paints.empty() || g_paints.back().nRow != Row) g_paints.push_back({Row, nMode});
    return 0;
}
int NoReset() { return 0; }

// Registers the firmware's display state consists of.
constexpr uint32_t kDisplayState[] = {
    0x0904, 0x090A, 0x0912, 0x091C, 0x091E, 0x0924, 0x3010, 0x3014, 0x2800, 0x280A,
    0x280C, 0x280E, 0x2820, 0x2822, 0x2804, 0x2806, 0x2808, 0x2816, 0x281A, 0x281C,
    0x281E, 0x2882, 0x2824, 0x2848, 0x2818, 0x2892, 0x28DA, 0x28DC, 0x2880, 0x2826,
    0x2846, 0x28DE, 0x28E0, 0x2906, 0x2908, 0x290C, 0x290E, 0x2910, 0x2912, 0x183A,
    0x181E, 0x1820,
};

// 829440 bytes: the size of the largest 16-bit picture.
constexpr uint32_t kClearedBytes = 720 * 576 * 2;

class Gp2xShow : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        // The timeline is global to the process, so the real entries are saved before they are
        // overwritten and TearDown puts them back.
        for (int i = 0; i < DEMO_PART_COUNT; ++i) saved[i] = g_DEMO_TIMELINE[i];
        int (*const paints[])(uint32_t, uint32_t, int) = {
            RecordPaint<1>, RecordPaint<2>, RecordPaint<3>,
            RecordPaint<4>, RecordPaint<5>, RecordPaint<6>};
        for (int i = 0; i < DEMO_PART_COUNT; ++i) {
            g_DEMO_TIMELINE[i].pfnPaint = paints[i];
            g_DEMO_TIMELINE[i].pfnReset = NoReset;
        }
        g_paints.clear();
        MOX_GP2XSimConfig config;
        config.nOutput = GetParam();
        config.bVirtualClock = true;
        config.nEventDevices = 2;
        MOX_GP2XSim_Reset(config);
        // A non-zero fill makes cleared bytes recognisable; the 16 extra bytes are the guard
        // behind the cleared area.
        std::memset(MOX_GP2XSim_VideoMemory(), 0xAB, kClearedBytes + 16);
    }
    void TearDown() override {
        for (int i = 0; i < DEMO_PART_COUNT; ++i) g_DEMO_TIMELINE[i] = saved[i];
        // A hook set by one test would otherwise still fire in the next.
        MOX_GP2XSim_SetFrameHook(nullptr, nullptr);
    }
    int Run() {
        VorlanePlatform platform{};
        platform.bHandheld = 1;
        platform.pSoundDriver = &drv_nos;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int nStatus = VorlaneMain(platform);
        out = testing::internal::GetCapturedStdout();
        // Ends the capture started above; the text itself is dropped.
        testing::internal::GetCapturedStderr();
        return nStatus;
    }
    void ExpectRestoredAndHandedBack() {
        for (uint32_t off : kDisplayState)
            EXPECT_EQ(MOX_GP2XSim_Reg16(off), MOX_GP2XSim_FirmwareReg16(off)) << std::hex << off;
        EXPECT_EQ(MOX_GP2XSim_LiveMappings(), 0);
        EXPECT_EQ(MOX_GP2XSim_OpenHandles(), 0);
        // Fatal, because the next line indexes the first request.
        ASSERT_EQ(MOX_GP2XSim_ExecRequests().size(), 1u);
        EXPECT_EQ(MOX_GP2XSim_ExecRequests()[0].szProgram, "/usr/gp2x/gp2xmenu");
        // The blitter cleared the first 720 x 576 16-bit pixels at the end, and no more.
        const uint8_t* v = MOX_GP2XSim_VideoMemory();
        EXPECT_EQ(std::count(v, v + kClearedBytes, 0), long(kClearedBytes));
        // What lies beyond (the guard, or a background the parts uploaded there) survives.
        EXPECT_NE(std::count(v + kClearedBytes, v + kClearedBytes + 16, 0), 16);
    }
    int ShowMode() const {
        return GetParam() == MOX_SIM_LCD ? 0 : GetParam() == MOX_SIM_NTSC ? 12 : 26;
    }
    DemoPartEntry saved[DEMO_PART_COUNT];
    std::string out;
};

TEST_P(Gp2xShow, WholeShowPlaysAndRestoresTheConsole) {
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(out, "Hardware GP2X Library v1.01\n");
    std::vector<int> order;
    for (const Paint& p : g_paints) {
        order.push_back(p.nRow);
        EXPECT_EQ(p.nMode, ShowMode());
    }
    // Rows count from 1 in timeline order, which is not the order they are played in.
    EXPECT_EQ(order, (std::vector<int>{1, 6, 3, 2, 5, 4}));
    // About 82 s of frames or fields went by.
    const uint32_t ulPeriodUs = GetParam() == MOX_SIM_PAL ? 20000 : 16683;
    // At 20000 us this expects 4100 frames, give or take 82; at 16683 us about 4915, give or take
    // 98.
    EXPECT_NEAR(double(MOX_GP2XSim_FrameCount()), 82e6 / ulPeriodUs, 82e6 / ulPeriodUs * 0.02);
    ExpectRestoredAndHandedBack();
}

TEST_P(Gp2xShow, LeftAndRightTogetherEndTheShow) {
    MOX_GP2XSim_SetFrameHook(
        [](void*, uint32_t ulFrame) {
            // Bits 10 and 11 go to 0 and all others to 1, and the register keeps that value, so
            // the buttons stay held.
            if (ulFrame == 300) MOX_GP2XSim_SetReg16(0x1184, uint16_t(~0x0C00));
        },
        nullptr);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(g_paints.size(), 1u);  // five seconds: still the splash
    // The buttons go down at frame 300, which leaves fewer than 100 frames to notice them and shut
    // down.
    EXPECT_LT(MOX_GP2XSim_FrameCount(), 400u);
    ExpectRestoredAndHandedBack();
}

INSTANTIATE_TEST_SUITE_P(FromEachOutput, Gp2xShow,
                         ::testing::Values(MOX_SIM_LCD, MOX_SIM_NTSC, MOX_SIM_PAL));
}  // namespace
