// The driver of vorlane_gp2x running the whole show on the simulated console, headless on
// its virtual clock, from each display state the firmware can leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "mox_gp2xSim.h"
#include "mox_lowLevel.h"
#include "timeline_stand_in.h"
#include "vorlane_main.h"

using namespace mmsp2;

namespace {
struct Paint {
    int nRow;
    int nMode;
};
std::vector<Paint> g_paints;

template <int Row>
int RecordPaint(uint32_t, uint32_t, int nMode) {
    if (g_paints.empty() || g_paints.back().nRow != Row) g_paints.push_back({Row, nMode});
    return 0;
}
int NoReset() { return 0; }

constexpr uint32_t kClearedBytes = 720 * 576 * 2;

class Gp2xShow : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        parts.Install({RecordPaint<1>, RecordPaint<2>, RecordPaint<3>, RecordPaint<4>,
                       RecordPaint<5>, RecordPaint<6>},
                      NoReset);
        g_paints.clear();
        MOX_GP2XSimConfig config;
        config.nOutput = GetParam();
        config.bVirtualClock = true;
        config.nEventDevices = 2;
        MOX_GP2XSim_Reset(config);
        std::memset(MOX_GP2XSim_VideoMemory(), 0xAB, kClearedBytes + 16);
    }
    void TearDown() override {
        parts.Restore();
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
        testing::internal::GetCapturedStderr();
        return nStatus;
    }
    void ExpectRestoredAndHandedBack() {
        ForEachFirmwareStateReg([](uint32_t off) {
            EXPECT_EQ(MOX_GP2XSim_Reg16(off), MOX_GP2XSim_FirmwareReg16(off)) << std::hex << off;
        });
        EXPECT_EQ(MOX_GP2XSim_LiveMappings(), 0);
        EXPECT_EQ(MOX_GP2XSim_OpenHandles(), 0);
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
    TimelineStandIn parts;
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
    EXPECT_EQ(order, (std::vector<int>{1, 6, 3, 2, 5, 4}));
    // About 82 s of frames or fields went by.
    const uint32_t ulPeriodUs = GetParam() == MOX_SIM_PAL ? 20000 : 16683;
    EXPECT_NEAR(double(MOX_GP2XSim_FrameCount()), 82e6 / ulPeriodUs, 82e6 / ulPeriodUs * 0.02);
    ExpectRestoredAndHandedBack();
}

TEST_P(Gp2xShow, LeftAndRightTogetherEndTheShow) {
    MOX_GP2XSim_SetFrameHook(
        [](void*, uint32_t ulFrame) {
            if (ulFrame == 300) MOX_GP2XSim_SetReg16(GpioIn(kPortC), uint16_t(~0x0C00));
        },
        nullptr);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(g_paints.size(), 1u);  // five seconds: still the splash
    EXPECT_LT(MOX_GP2XSim_FrameCount(), 400u);
    ExpectRestoredAndHandedBack();
}

INSTANTIATE_TEST_SUITE_P(FromEachOutput, Gp2xShow,
                         ::testing::Values(MOX_SIM_LCD, MOX_SIM_NTSC, MOX_SIM_PAL));
}  // namespace
