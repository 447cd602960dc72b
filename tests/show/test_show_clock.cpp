// The show's clock: its pause, resume and restart.
#include <gtest/gtest.h>

#include "show_clock.h"
#include "virtual_show.h"

namespace {
// Drives the clock from a virtual time base: ReadAt sets the time in show and then reads the
// timer. The timer's start and pause times are globals that outlive a test, so SetUp zeroes them
// before installing the show.
class DemoClock : public ::testing::Test {
  protected:
    void SetUp() override {
        g_TMV_ABSOLUTE_TIMER_START = 0;
        g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;
        show.Install();
    }
    uint32_t ReadAt(uint32_t t) {
        show.ulNowMs = t;
        return MOX_TMV_Retrieve_Absolute_Timer();
    }
    VirtualShow show;
};

TEST_F(DemoClock, FollowsTimeBaseWithoutPause) {
    EXPECT_EQ(ReadAt(0), 0u);
    EXPECT_EQ(ReadAt(12345), 12345u);
}

TEST_F(DemoClock, PauseFreezesAndResumeContinues) {
    MOX_TMV_BeginPause(5000);
    EXPECT_EQ(ReadAt(5000), 5000u);
    EXPECT_EQ(ReadAt(7000), 5000u);
    // Ending the pause leaves its length out of later readings: 8000 - 5000 = 3000, so 9000 reads
    // as 6000.
    MOX_TMV_EndPause(8000);
    EXPECT_EQ(ReadAt(8000), 5000u);
    EXPECT_EQ(ReadAt(9000), 6000u);
}

TEST_F(DemoClock, SecondOpeningKeepsFirstFrozenValue) {
    MOX_TMV_BeginPause(5000);
    MOX_TMV_BeginPause(6500);
    EXPECT_EQ(ReadAt(7000), 5000u);
    MOX_TMV_EndPause(8000);
    EXPECT_EQ(ReadAt(9000), 6000u);
}

TEST_F(DemoClock, PauseAtZeroIsNotRecordedAndEndWithoutPauseIsNoOp) {
    MOX_TMV_BeginPause(0);
    EXPECT_EQ(ReadAt(3000), 3000u);
    MOX_TMV_EndPause(4000);
    EXPECT_EQ(ReadAt(4000), 4000u);
}

TEST_F(DemoClock, StartTimerRebasesAndArithmeticWraps) {
    show.ulNowMs = 0xFFFFFF00u;
    MOX_TMV_Start_Absolute_Timer();
    // The difference is taken modulo 2^32: 0x100 - 0xFFFFFF00 is 0x200.
    EXPECT_EQ(ReadAt(0x100), 0x200u);
}
}  // namespace
