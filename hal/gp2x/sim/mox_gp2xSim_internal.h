// State shared by the modules of the simulated MMSP2.
#ifndef MOX_GP2XSIM_INTERNAL_H
#define MOX_GP2XSIM_INTERNAL_H

#include <cstdint>
#include <map>
#include <vector>

#include "mox_gp2xSim.h"
#include "mox_mmsp2.h"
#include "mox_mmsp2Fields.h"

struct SimState {
    MOX_GP2XSimConfig config;
    std::vector<uint16_t> regs;  // the 64 KiB register block
    uint32_t blitter[mmsp2::kBlitterSize / 4];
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
