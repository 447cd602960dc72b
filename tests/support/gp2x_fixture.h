// The handheld backend started on a freshly reset simulated console with a virtual clock.
#ifndef GP2X_FIXTURE_H
#define GP2X_FIXTURE_H

#include <gtest/gtest.h>

#include "mox_gp2xSim.h"
#include "mox_lowLevel.h"

class Gp2xSim : public ::testing::Test {
  protected:
    // Tests change the configuration before calling Start.
    MOX_GP2XSimConfig config = [] {
        MOX_GP2XSimConfig c;
        c.bVirtualClock = true;
        return c;
    }();

    int Start() {
        MOX_GP2XSim_Reset(config);
        testing::internal::CaptureStdout();
        const int nStatus = MOX_InitLowLevelAPI("test");
        startOutput = testing::internal::GetCapturedStdout();
        bStarted = nStatus == MOX_OK;
        return nStatus;
    }
    void SetUp() override { ASSERT_EQ(Start(), MOX_OK); }
    void TearDown() override {
        if (bStarted) MOX_FreeLowLevelAPI(0);
    }
    static uint16_t Reg(uint32_t ulOffset) { return MOX_GP2XSim_Reg16(ulOffset); }
    static uint32_t Reg32(uint32_t ulOffset) { return Reg(ulOffset) | uint32_t(Reg(ulOffset + 2)) << 16; }

    std::string startOutput;
    bool bStarted = false;
};

#endif  // GP2X_FIXTURE_H
