// State shared by the modules of the simulated MMSP2.
#ifndef MOX_GP2XSIM_INTERNAL_H
#define MOX_GP2XSIM_INTERNAL_H

#include <cstdint>
#include <map>
#include <vector>

#include "mox_gp2xSim.h"

constexpr uint32_t SIM_REGS_PHYSICAL = 0xC0000000;
constexpr uint32_t SIM_REGS_SIZE = 0x10000;
constexpr uint32_t SIM_BLITTER_PHYSICAL = 0xE0024000;
constexpr uint32_t SIM_BLITTER_SIZE = 0x200;
constexpr uint32_t SIM_VIDEO_PHYSICAL = 0x03800000;
constexpr uint32_t SIM_VIDEO_SIZE = 0x800000;
constexpr uint32_t SIM_940_PHYSICAL = 0x03000000;
constexpr uint32_t SIM_940_SIZE = 0x600000;

// Register offsets the simulation gives a meaning to.
constexpr uint32_t SIM_RTC_SECONDS = 0x0C04;
constexpr uint32_t SIM_RTC_TICKS = 0x0C08;
constexpr uint32_t SIM_GPIOB_DIR = 0x1022;
constexpr uint32_t SIM_GPIOB_OUT = 0x1062;
constexpr uint32_t SIM_GPIOH_OUT = 0x106E;
constexpr uint32_t SIM_GPIOB_IN = 0x1182;
constexpr uint32_t SIM_GPIOH_IN = 0x118E;
constexpr uint32_t SIM_DPC_CNTL = 0x2800;
constexpr uint32_t SIM_DPC_HEIGHT = 0x2818;
constexpr uint32_t SIM_DPC_VSYNC = 0x2846;
constexpr uint32_t SIM_OSD_PALETTE_PORT = 0x2956;
constexpr uint32_t SIM_PALETTE_PORT = 0x295A;
constexpr uint32_t SIM_GAMMA_PORT = 0x295E;

struct SimState {
    MOX_GP2XSimConfig config;
    std::vector<uint16_t> regs;  // the 64 KiB register block
    uint32_t blitter[SIM_BLITTER_SIZE / 4];
    std::vector<uint8_t> video;
    std::vector<uint8_t> mem940;
    std::vector<uint16_t> firmwareRegs;  // the register block as Reset left it
    int nOpenHandles = 0;
    int nLiveMappings = 0;
    std::vector<MOX_GP2XSimExec> execRequests;
    std::vector<MOX_GP2XSimBlit> blits;
    std::map<uint32_t, std::vector<uint16_t>> tables;  // data port -> 512 half-entries
};
extern SimState g_sim;

// Clock and display timing (mox_gp2xSim_clock.cpp).
void SimClock_Reset();
uint64_t SimClock_Now();
// One register read passed: moves a virtual clock on.
void SimClock_Poll();
uint32_t SimClock_Seconds();
uint32_t SimClock_Ticks();
// Sync levels of the current output: vertical sync pulse (LCD), horizontal sync, the TV
// vertical blank, the field being sent.
bool SimClock_VSync();
bool SimClock_HSync();
bool SimClock_TvBlank();
int SimClock_Field();
// Start of the next frame or field.
uint64_t SimClock_NextFrameUs();

// I2C pins and the TV encoder (mox_gp2xSim_cx25874.cpp).
void SimEncoder_Reset();
// The master changed GPIO port B's levels or directions.
void SimEncoder_PinsChanged();
// Level of the data line as the master reads it back.
bool SimEncoder_DataLine();

// Blitter and rotation engine (mox_gp2xSim_blitter.cpp).
uint32_t SimBlitter_Read(uint32_t ulOffset);
void SimBlitter_Write(uint32_t ulOffset, uint32_t ulValue);

// Device files (mox_gp2xSim_devices.cpp).
void SimDevices_Reset();

#endif  // MOX_GP2XSIM_INTERNAL_H
