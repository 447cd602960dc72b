// State shared by the modules of the simulated MMSP2.
#ifndef MOX_GP2XSIM_INTERNAL_H
#define MOX_GP2XSIM_INTERNAL_H

#include <cstddef>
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
    // Video memory and the second CPU's memory live in named static blocks
    // (g_ucSimVideoMemory, g_ucSimSecondCpuMemory), so a tool that watches the program's
    // memory accesses can tell them from the rest by the program's symbols.
    uint8_t* video = nullptr;
    uint8_t* mem940 = nullptr;
    std::vector<uint16_t> firmwareRegs;  // the register block as Reset left it
    int nOpenHandles = 0;
    int nLiveMappings = 0;
    std::vector<MOX_GP2XSimExec> execRequests;
    std::vector<MOX_GP2XSimBlit> blits;
    std::map<uint32_t, std::vector<uint16_t>> tables;  // data port -> 512 half-entries
};
extern SimState g_sim;
extern uint8_t g_ucSimVideoMemory[mmsp2::kVideoSize];
extern uint8_t g_ucSimSecondCpuMemory[mmsp2::kSecondCpuSize];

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

// The sound device (mox_gp2xSim_sound.cpp): a handle, or -1 when absent or already open.
void SimSound_Reset();
int SimSound_Open(int nFlags);
bool SimSound_Owns(int hDevice);
long SimSound_Write(const void* pBuffer, size_t nBytes);
int SimSound_Control(unsigned long ulRequest, void* pArgument);
void SimSound_Close();

#endif  // MOX_GP2XSIM_INTERNAL_H
