// The simulated sound device behind the hardware door, and the handheld's sound driver on it.
#include <fcntl.h>
#include <mikmod.h>

#include <vector>

#include "gp2x_fixture.h"
#include "mox_gp2xHw.h"
#include "mox_gp2xOss.h"
#include "mox_ossDsp.h"

namespace {
class Gp2xSound : public Gp2xSim {
  protected:
    int Open() { return MOX_GP2XHw_OpenDevice(oss::kDevicePath, O_WRONLY | O_NONBLOCK); }
    static int Ask(int h, unsigned long ulRequest, int nValue) {
        EXPECT_EQ(MOX_GP2XHw_ControlDevice(h, ulRequest, &nValue), 0) << std::hex << ulRequest;
        return nValue;
    }
    static oss::Space Space(int h) {
        oss::Space space{};
        EXPECT_EQ(MOX_GP2XHw_ControlDevice(h, oss::kGetOutSpace, &space), 0);
        return space;
    }
};

TEST_F(Gp2xSound, NegotiatesTheDriversFormatAndRefusesWhatItCannot) {
    const int h = Open();
    ASSERT_GE(h, 0);
    EXPECT_EQ(Open(), -1);  // one user at a time
    EXPECT_EQ(Ask(h, oss::kSetFragment, oss::FragmentRequest(8, 10)), oss::FragmentRequest(8, 10));
    EXPECT_EQ(Ask(h, oss::kSetFormat, 0x08), oss::kFormatS16LE);  // unsigned 8-bit: no
    EXPECT_EQ(Ask(h, oss::kChannels, 2), 2);
    EXPECT_EQ(Ask(h, oss::kSpeed, 22050), 22050);
    EXPECT_EQ(Ask(h, oss::kSpeed, 22000), 22050);  // the nearest it has
    EXPECT_EQ(Ask(h, oss::kGetBlockSize, 0), 1024);
    int n = 0;
    EXPECT_EQ(MOX_GP2XHw_ControlDevice(h, 0x12345678, &n), -1);
    EXPECT_EQ(MOX_GP2XHw_ControlDevice(h, oss::kSpeed, nullptr), -1);
    EXPECT_EQ(MOX_GP2XHw_WriteDevice(h + 1, "x", 1), -1);  // not the sound device's handle
    MOX_GP2XHw_CloseDevice(h);
    EXPECT_FALSE(MOX_GP2XSim_SoundState().bOpen);

    config.bSoundDevice = false;
    MOX_FreeLowLevelAPI(0);
    ASSERT_EQ(Start(), MOX_OK);
    EXPECT_EQ(Open(), -1);
}

// Writes take what fits and never wait; the device plays at the clock's pace from its first
// write and stops (an underrun) when it runs dry.
TEST_F(Gp2xSound, PlaysAtTheClocksPaceAndTakesOnlyWhatFits) {
    const int h = Open();
    Ask(h, oss::kSetFragment, oss::FragmentRequest(4, 10));
    Ask(h, oss::kChannels, 2);
    Ask(h, oss::kSpeed, 22050);
    const std::vector<uint8_t> block(5000, 0x5A);
    EXPECT_EQ(Space(h).nFragments, 4);
    EXPECT_EQ(MOX_GP2XHw_WriteDevice(h, block.data(), block.size()), 4096);
    EXPECT_EQ(MOX_GP2XHw_WriteDevice(h, block.data(), 10), -1);  // full
    EXPECT_EQ(Space(h).nBytes, 0);
    int nLater = oss::FragmentRequest(8, 10);
    EXPECT_EQ(MOX_GP2XHw_ControlDevice(h, oss::kSetFragment, &nLater), -1);  // too late
    // 10 ms of 22050 Hz stereo is 882 bytes: not yet a whole fragment free.
    MOX_GP2XSim_Advance(10000);
    EXPECT_EQ(Space(h).nBytes, 880);  // whole sample frames
    EXPECT_EQ(Space(h).nFragments, 0);
    MOX_GP2XSim_Advance(20000);
    EXPECT_EQ(Space(h).nFragments, 2);
    EXPECT_EQ(MOX_GP2XSim_SoundState().ulUnderruns, 0u);
    // Far beyond the buffer: everything played, once dry.
    MOX_GP2XSim_Advance(1000000);
    const MOX_GP2XSimSound state = MOX_GP2XSim_SoundState();
    EXPECT_EQ(state.ullPlayed, 4096u);
    EXPECT_EQ(state.ulUnderruns, 1u);
    EXPECT_EQ(Space(h).nFragments, 4);
    EXPECT_EQ(MOX_GP2XSim_SoundWritten().size(), 4096u);
    MOX_GP2XHw_CloseDevice(h);
}

// The handheld's driver fills an empty device at a steady two fragments per update, a
// little faster than a 60 Hz frame plays, until its eight are full, and keeps them filled.
TEST_F(Gp2xSound, DriverRefillsAtASteadyRate) {
    MikMod_RegisterDriver(&drv_gp2x_oss);
    md_mixfreq = 22050;
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_MUSIC;
    ASSERT_EQ(MikMod_Init(""), 0) << MikMod_strerror(MikMod_errno);
    ASSERT_EQ(MikMod_EnableOutput(), 0);  // what Player_Start does
    MOX_GP2XSimSound s = MOX_GP2XSim_SoundState();
    EXPECT_EQ(s.nRate, 22050);
    EXPECT_EQ(s.nChannels, 2);
    EXPECT_EQ(s.nFragments, 8);
    EXPECT_EQ(s.nFragmentSize, 1024);
    EXPECT_NE(s.nOpenFlags & O_NONBLOCK, 0);
    uint64_t ullBefore = 0;
    for (int i = 0; i < 40; ++i) {
        MikMod_Update();
        s = MOX_GP2XSim_SoundState();
        ASSERT_LE(s.ullWritten - ullBefore, 2048u) << "update " << i;
        ASSERT_LE(s.ullWritten - s.ullPlayed, 8192u);
        ullBefore = s.ullWritten;
        MOX_GP2XSim_Advance(16667);  // one frame at 60 Hz: 1470 bytes play
    }
    // Full within less than a fragment after some 15 frames, and no gap on the way.
    EXPECT_GT(s.ullWritten - s.ullPlayed, 7u * 1024);
    EXPECT_EQ(s.ulUnderruns, 0u);
    MikMod_Exit();
    EXPECT_FALSE(MOX_GP2XSim_SoundState().bOpen);
}
}  // namespace
