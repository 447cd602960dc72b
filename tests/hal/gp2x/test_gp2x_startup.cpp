// Handheld backend on the simulated console: start-up, shut-down, the clock and the small
// platform services.
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "gp2x_fixture.h"
#include "mox_quitRequest.h"

using namespace mmsp2;

namespace {
// Each test drives the library's MOX_ calls against the simulated console and then checks its
// registers, handles, mappings or second CPU memory, which the library and the test share. Tests
// on Gp2xStartup fill in config first and call Start() themselves, some of them once per table row
// with a shut-down in between. Tests on Gp2xSim begin with the library already running. Where the
// real device would act by itself, the test plays its part by setting a register, queueing tick
// readings, advancing the clock or writing the second CPU's counters.
class Gp2xStartup : public Gp2xSim {
  protected:
    // Empty on purpose: config has to be filled in before Start(), and each test does both itself.
    void SetUp() override {}
};

// All three outputs start with the same logical size of 320 by 240, so only the mode number shows
// which output was detected.
TEST_F(Gp2xStartup, DetectsTheDisplayStateTheFirmwareLeft) {
    const struct {
        int nOutput;
        uint32_t ulMode;
    } cases[] = {{MOX_SIM_LCD, 0}, {MOX_SIM_NTSC, 5}, {MOX_SIM_PAL, 19}};
    for (const auto& c : cases) {
        config.nOutput = c.nOutput;
        ASSERT_EQ(Start(), MOX_OK);
        EXPECT_EQ(startOutput, "Hardware GP2X Library v1.01\n");
        // 99 is not a display mode, so a call that leaves the variable alone fails the comparison.
        uint32_t ulMode = 99;
        int nDepth = 0, w = 0, h = 0;
        MOX_GetDisplayMode(&ulMode, &nDepth);
        MOX_GetDisplaySize(&w, &h);
        EXPECT_EQ(ulMode, c.ulMode);
        EXPECT_EQ(nDepth, 16);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        EXPECT_EQ(Reg(kClockEnablesB), 0xFFFF);
        EXPECT_TRUE(Reg(kClockEnables) & 0x400);
        EXPECT_EQ(Reg(kYuvPriority), 0);
        // Each pass shuts the library down so that the next one starts afresh on a different
        // output.
        MOX_FreeLowLevelAPI(0);
    }
    // The last pass has already shut the library down, so the fixture's flag must no longer say it
    // is running.
    bStarted = false;
}

// The clock's zero lies before the wait for the devices, so even the first reading is at least 20
// ms. The upper bound leaves less than 5 ms for the rest of the start-up.
TEST_F(Gp2xStartup, FirstTimeReadingIncludesTheDeviceWait) {
    ASSERT_EQ(Start(), MOX_OK);
    uint32_t ulNow = 0;
    MOX_GetTime(&ulNow);
    EXPECT_GE(ulNow, 20u);
    EXPECT_LT(ulNow, 25u);
}

TEST_F(Gp2xStartup, FirmwareVersionSetsTheModel) {
    // The three numbers are packed as major << 16, minor << 8 and patch, so 3.1.2 becomes 0x30102.
    // With no file, or a text that is not three numbers, version and model are both 0. Model 256
    // has no battery LED to control, so reading and setting it both answer MOX_ERR_NOT_AVAILABLE.
    const struct {
        bool bFile;
        const char* szText;
        uint32_t ulVersion, ulModel;
        int nLed;
    } cases[] = {
        {false, "", 0, 0, MOX_LED_OFF},
        {true, "3.1.2\n", 3 << 16 | 1 << 8 | 2, 0, MOX_LED_OFF},
        {true, "4.0.0\n", 0x40000, 256, MOX_ERR_NOT_AVAILABLE},
        {true, "4.1\n", 0, 0, MOX_LED_OFF},  // not three numbers: unknown
    };
    for (const auto& c : cases) {
        config.bHasVersionFile = c.bFile;
        config.szVersion = c.szText;
        ASSERT_EQ(Start(), MOX_OK);
        // No row expects 1, so a value that was never written shows up.
        uint32_t ulVersion = 1, ulModel = 1;
        MOX_GetFirmwareVersion(&ulVersion);
        MOX_GetHardwareModel(&ulModel);
        EXPECT_EQ(ulVersion, c.ulVersion) << c.szText;
        EXPECT_EQ(ulModel, c.ulModel) << c.szText;
        EXPECT_EQ(MOX_GetBatteryLEDState(), c.nLed) << c.szText;
        EXPECT_EQ(MOX_SetBatteryLEDState(1), c.ulModel ? MOX_ERR_NOT_AVAILABLE : MOX_OK);
        MOX_FreeLowLevelAPI(0);
    }
    bStarted = false;
}

// Failing each of the four mappings in turn checks that a start-up broken off at that point gives
// back what it had already taken. The added input devices make the handle count cover more than
// the memory device.
TEST_F(Gp2xStartup, FailedDeviceAccessLeavesNothingOpenOrMapped) {
    config.nEventDevices = 4;
    config.bTouchScreen = true;
    const uint32_t failing[] = {kRegsPhysical, kBlitterPhysical, kVideoPhysical,
                                kSecondCpuPhysical};
    for (uint32_t ulPhysical : failing) {
        config.ulFailingMapPhysical = ulPhysical;
        EXPECT_EQ(Start(), MOX_ERR_FAILED);
        EXPECT_EQ(MOX_GP2XSim_LiveMappings(), 0);
        EXPECT_EQ(MOX_GP2XSim_OpenHandles(), 0);
        EXPECT_NE(std::string(MOX_GetInitError()).find("/dev/mem"), std::string::npos);
        // The driver still shuts the library down; nothing is touched twice.
        EXPECT_EQ(MOX_FreeLowLevelAPI(0), MOX_OK);
        // A start that failed must not send the console to the menu when it is shut down.
        EXPECT_TRUE(MOX_GP2XSim_ExecRequests().empty());
    }
    // With 0 no mapping is made to fail, so the next error can only come from opening the device,
    // which the exact message confirms.
    config.ulFailingMapPhysical = 0;
    config.bMemDeviceMissing = true;
    EXPECT_EQ(Start(), MOX_ERR_FAILED);
    EXPECT_STREQ(MOX_GetInitError(), "cannot open /dev/mem");
    EXPECT_EQ(MOX_GP2XSim_OpenHandles(), 0);
    EXPECT_EQ(MOX_FreeLowLevelAPI(0), MOX_OK);
}

TEST_F(Gp2xStartup, ShutDownRestoresTheDisplayStateAndReturnsToTheMenu) {
    config.nOutput = MOX_SIM_NTSC;
    config.nEventDevices = 2;
    ASSERT_EQ(Start(), MOX_OK);
    // These calls move the display away from the state the firmware left, here mode 5. Without
    // such changes the comparison after the shut-down would pass even if nothing were restored.
    MOX_SetDisplayMode(0, 8);
    MOX_SetRGBStartAddress(0x1000);
    MOX_EnableGamma(1);
    MOX_FreeLowLevelAPI(1);
    ForEachFirmwareStateReg([&](uint32_t off) {
        EXPECT_EQ(Reg(off), MOX_GP2XSim_FirmwareReg16(off)) << std::hex << off;
    });
    EXPECT_EQ(Reg(kDualCtrl940), 0x83);  // second CPU held in reset
    EXPECT_EQ(MOX_GP2XSim_LiveMappings(), 0);
    EXPECT_EQ(MOX_GP2XSim_OpenHandles(), 0);
    ASSERT_EQ(MOX_GP2XSim_ExecRequests().size(), 1u);
    EXPECT_EQ(MOX_GP2XSim_ExecRequests()[0].szDirectory, "/usr/gp2x");
    EXPECT_EQ(MOX_GP2XSim_ExecRequests()[0].szProgram, "/usr/gp2x/gp2xmenu");
    // A second shut-down finds nothing left to release.
    EXPECT_EQ(MOX_FreeLowLevelAPI(0), MOX_OK);
    // Still one request: the repeated shut-down does not ask for the menu again.
    EXPECT_EQ(MOX_GP2XSim_ExecRequests().size(), 1u);
}

TEST_F(Gp2xSim, ClockSkipsUnsettledTickReadings) {
    // The start of the clock lies on a whole second, so the seconds stay put here.
    uint32_t ulBefore = 0, ulAfter = 0;
    // Two equal readings form a settled pair, which puts ulBefore at tick 0 of the second.
    MOX_GP2XSim_QueueTickReadings({0, 0});
    MOX_GetTime(&ulBefore);
    // Refused pairs: tick 1023, going backwards, a jump of more than 5; then 512, 513.
    MOX_GP2XSim_QueueTickReadings({1023, 1023, 700, 690, 100, 106, 512, 513});
    MOX_GetTime(&ulAfter);
    // The clock has 1024 ticks to the second, so 512 * 1000 / 1024 = 500. Accepting a refused pair
    // would give a different answer: tick 1023 is 999 ms, 700 is 683 ms and 100 is 97 ms.
    EXPECT_EQ(ulAfter - ulBefore, 500u);  // 512 ticks are 500 ms
}

TEST_F(Gp2xSim, DelayAndFrameTimeFollowTheClock) {
    uint32_t ulStart = 0, ulEnd = 0, ulFrame = 0, ulCount = 0;
    MOX_GetTime(&ulStart);
    MOX_DelayMS(40);
    MOX_GetTime(&ulEnd);
    // The delay may not end early, but it may run over by one step of the millisecond clock.
    EXPECT_GE(ulEnd - ulStart, 40u);
    EXPECT_LE(ulEnd - ulStart, 41u);
    MOX_ResetFrameTime();
    MOX_GetFrameTime(&ulFrame);
    EXPECT_EQ(ulFrame, 0u);
    // The simulator advances in microseconds, so this is 100 ms. The bounds allow 1 ms either way
    // for rounding.
    MOX_GP2XSim_Advance(100000);
    MOX_GetFrameTime(&ulFrame);
    MOX_GetFrameCount(&ulCount);
    EXPECT_GE(ulFrame, 99u);
    EXPECT_LE(ulFrame, 101u);
    // This counts the two MOX_GetFrameTime calls since the reset, not display frames, of which 100
    // ms would hold about six at 60 Hz.
    EXPECT_EQ(ulCount, 2u);
}

TEST_F(Gp2xSim, VerticalSyncWaitsForTheNextFrame) {
    const uint32_t ulFrames = MOX_GP2XSim_FrameCount();
    // The second wait must not be satisfied by the frame that ended the first, otherwise the
    // counter would move by less than two.
    MOX_WaitVSync();
    MOX_WaitVSync();
    EXPECT_EQ(MOX_GP2XSim_FrameCount() - ulFrames, 2u);
    MOX_SetDisplayMode(26, 16);
    // Read after the mode change, so that frames passing during the change are not counted as part
    // of the wait.
    const uint32_t ulTvFields = MOX_GP2XSim_FrameCount();
    MOX_WaitVSync();
    EXPECT_EQ(MOX_GP2XSim_FrameCount() - ulTvFields, 1u);
}

TEST_F(Gp2xSim, CpuClockSdCardPowerAndRawRegisters) {
    EXPECT_EQ(MOX_SetCPUClock(200), MOX_OK);
    EXPECT_EQ(Reg(kCpuPllSet), 0x4904);
    // The setting is written to one register and read back from another, so the test carries the
    // value across as the PLL would. The nearest setting for 200 MHz gives slightly less, hence
    // the reading of 199.
    MOX_GP2XSim_SetReg16(kCpuPll, 0x4904);
    MOX_GP2XSim_SetReg16(kCpuDivider, 0xFFF8);
    uint32_t ulMHz = 0;
    MOX_GetCPUClock(&ulMHz);
    EXPECT_EQ(ulMHz, 199u);
    // Dividers the PLL cannot hold are refused.
    EXPECT_EQ(MOX_SetCPUClock(10), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetCPUClock(5000), MOX_ERR_FAILED);

    const struct {
        uint16_t usSd, usPortD;
        int nState;
    } sd[] = {{0x4000, 0xFFFF, 7}, {0, 0xFFFB, 8}, {0, 0xFFFF, 9}};
    for (const auto& c : sd) {
        MOX_GP2XSim_SetReg16(GpioIn(kPortI), c.usSd);
        MOX_GP2XSim_SetReg16(GpioIn(kPortD), c.usPortD);
        EXPECT_EQ(MOX_GetSDState(), c.nState);
    }

    MOX_GP2XSim_SetReg16(kBatteryLevel, 0xFABC);
    uint16_t usLevel = 0;
    MOX_GetPowerState(&usLevel);
    // Only the low ten bits are the level: 0xFABC & 0x3FF is 0x2BC.
    EXPECT_EQ(usLevel, 0x2BC);

    MOX_GP2XSim_SetReg16(kDpcControl, 0x1234);
    uint16_t v = 0;
    // An odd offset addresses the 16-bit register that contains it, so both this read and the
    // write below land one byte lower.
    EXPECT_EQ(MOX_ReadMemRegister(kDpcControl + 1, &v), MOX_OK);
    EXPECT_EQ(v, 0x1234);
    EXPECT_EQ(MOX_WriteMemRegister(kDualCtrl940 + 1, 0x55), MOX_OK);
    EXPECT_EQ(Reg(kDualCtrl940), 0x55);
    // kRegsSize is the first offset past the register block, so it must be refused.
    EXPECT_EQ(MOX_ReadMemRegister(kRegsSize, &v), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SaveOnDisk(1, "shot"), MOX_ERR_NOT_AVAILABLE);
}

TEST_F(Gp2xSim, BatteryLedDrivesItsLowActivePin) {
    EXPECT_EQ(MOX_SetBatteryLEDState(1), MOX_OK);
    // Bit 4 of port H is clear while the LED is lit.
    EXPECT_FALSE(Reg(GpioOut(kPortH)) & 0x10);
    EXPECT_EQ(MOX_GetBatteryLEDState(), MOX_LED_ON);
    MOX_SetBatteryLEDState(0);
    EXPECT_TRUE(Reg(GpioOut(kPortH)) & 0x10);
    EXPECT_EQ(MOX_GetBatteryLEDState(), MOX_LED_OFF);
}

TEST_F(Gp2xSim, SecondCpuIsLoadedHeldAndPaused) {
    const uint32_t image[3] = {0xE59FF02C, 0x11111111, 0x22222222};
    ASSERT_EQ(MOX_DualCoreStart(image, sizeof image), MOX_OK);
    // Bit 7 is the reset hold: 0x03 lets the CPU run, while 0x83 after a stop holds it.
    EXPECT_EQ(Reg(kDualCtrl940), 0x03);
    EXPECT_EQ(std::memcmp(MOX_GP2XSim_SecondCpuMemory(), image, sizeof image), 0);
    uint32_t ulCapacity = 0, ulRing940 = 0;
    // The mailbox header lies at 0x100FE0, directly behind the ring: 1000 commands of 4 bytes
    // starting at 0x100040 end exactly there. The ring address stored in it is the one the second
    // CPU uses.
    std::memcpy(&ulCapacity, MOX_GP2XSim_SecondCpuMemory() + 0x100FE0 + 12, 4);
    std::memcpy(&ulRing940, MOX_GP2XSim_SecondCpuMemory() + 0x100FE0 + 28, 4);
    EXPECT_EQ(ulCapacity, 1000u);
    EXPECT_EQ(ulRing940, 0x100040u);
    // The producer side of the mailbox: counts, ring slots and the wrap of the index.
    uint8_t* pMem = MOX_GP2XSim_SecondCpuMemory();
    auto word = [&](uint32_t a) { uint32_t w; std::memcpy(&w, pMem + a, 4); return w; };
    unsigned long ulSent = 9, ulDone = 9;
    MOX_DualCoreGetSendCmdCount(&ulSent);
    MOX_DualCoreGetCmdProcessedCount(&ulDone);
    EXPECT_EQ(ulSent, 0u);
    EXPECT_EQ(ulDone, 0u);
    // Moving the index to the last slot lets two commands show the wrap: the first fills slot 999,
    // the second slot 0. The bytes are 0x3E7 in little-endian order.
    std::memcpy(pMem + 0x100FE0, "\xE7\x03\0\0", 4);  // write index 999
    MOX_DualCoreSendCmd(reinterpret_cast<void*>(uintptr_t(0x1234)));
    // A null command is queued and counted like any other.
    MOX_DualCoreSendCmd(nullptr);
    EXPECT_EQ(word(0x100040 + 4 * 999), 0x1234u);
    EXPECT_EQ(word(0x100FE0), 1u);       // wrapped to slot 0, then on to 1
    EXPECT_EQ(word(0x100FE0 + 8), 2u);   // pending
    MOX_DualCoreGetSendCmdCount(&ulSent);
    EXPECT_EQ(ulSent, 2u);
    const uint32_t ulProcessed = 2;  // as the second CPU would count them
    std::memcpy(pMem + 0x100FE0 + 20, &ulProcessed, 4);
    // The wait returns because the processed count now equals the two commands sent. Nothing in
    // the simulation would raise that count by itself.
    EXPECT_EQ(MOX_WaitArm940T(), MOX_OK);
    MOX_DualCoreGetCmdProcessedCount(&ulDone);
    EXPECT_EQ(ulDone, 2u);

    MOX_DualCorePause(1);
    EXPECT_FALSE(Reg(kClockEnables) & 1);
    // Stopping a paused CPU must also turn its clock back on, so that the next start does not find
    // it frozen.
    MOX_DualCoreStop();
    EXPECT_EQ(Reg(kDualCtrl940), 0x83);
    EXPECT_TRUE(Reg(kClockEnables) & 1);
    EXPECT_EQ(MOX_DualCoreStart(nullptr, 4), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_DualCoreStart(image, 6), MOX_ERR_FAILED);  // not whole words
    // No program: the CPU would run whatever its memory holds.
    EXPECT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_DualCoreStart(image, 0), MOX_ERR_FAILED);
    EXPECT_EQ(Reg(kDualCtrl940), 0x83);  // still held in reset
}

// The simulated second CPU runs nothing, so the mailbox never drains: both waits must end
// on the first SIGTERM, as the show's other waits do.
TEST_F(Gp2xSim, SecondCpuWaitsEndOnTheFirstSigterm) {
    const uint32_t image[1] = {0xEAFFFFFE};  // b . (the CPU would spin)
    const struct {
        const char* szWait;
        int (*pfnWait)();
    } waits[] = {
        {"a command still pending", [] { return MOX_WaitArm940T(); }},
        {"a full ring", [] { return MOX_DualCoreSendCmd(nullptr); }},
    };
    // The start in each pass empties the mailbox, without which the second pass could not queue
    // its 1000 commands.
    for (const auto& w : waits) {
        ASSERT_EQ(MOX_DualCoreStart(image, sizeof image), MOX_OK);
        // Fill the ring (1000 commands) so that the next command waits as well.
        for (uint32_t i = 0; i < MOX_DUALCORE_RING_SIZE; ++i)
            ASSERT_EQ(MOX_DualCoreSendCmd(nullptr), MOX_OK);
        // The watch must be in place before the signal is sent, or SIGTERM would end the test
        // program. It also drops the request of the previous pass, which would otherwise end the
        // next wait at once.
        MOX_QuitWatchSignals();
        // The wait runs on its own thread so that this one can send the signal and time the
        // result.
        auto result = std::async(std::launch::async, w.pfnWait);
        // Gives the other thread time to be inside the wait when the signal arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(getpid(), SIGTERM);
        if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << w.szWait << ": still waiting 10 s after SIGTERM";
            // Leaving the test normally would hang, because the destructor of a future from
            // std::async blocks until its thread has finished.
            _exit(1);  // the wait cannot be stopped from here
        }
        EXPECT_EQ(result.get(), MOX_ERR_FAILED) << w.szWait;
        EXPECT_EQ(MOX_QuitRequested(), SIGTERM) << w.szWait;
        MOX_QuitUnwatchSignals();
    }
    MOX_QuitWatchSignals();  // forgets the request
    MOX_QuitUnwatchSignals();
    unsigned long ulSent = 0;
    // The last pass was the one with the full ring, so a count of 1001 would mean its command had
    // been queued after all.
    MOX_DualCoreGetSendCmdCount(&ulSent);
    EXPECT_EQ(ulSent, unsigned(MOX_DUALCORE_RING_SIZE));  // the refused command was not queued
}
}  // namespace
