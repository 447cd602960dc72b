// State and helpers shared by the modules of the handheld backend.
#ifndef MOX_LOWLEVELGP2X_INTERNAL_H
#define MOX_LOWLEVELGP2X_INTERNAL_H

#include <cstdint>

#include "mox_gp2xHw.h"
#include "mox_mmsp2.h"
#include "mox_mmsp2Codec.h"

// Physical memory the backend maps.
constexpr uint32_t GP2X_REGS_PHYSICAL = mmsp2::kRegsPhysical;
constexpr uint32_t GP2X_REGS_SIZE = mmsp2::kRegsSize;
constexpr uint32_t GP2X_BLITTER_PHYSICAL = mmsp2::kBlitterPhysical;
constexpr uint32_t GP2X_BLITTER_SIZE = mmsp2::kBlitterSize;
constexpr uint32_t GP2X_VIDEO_PHYSICAL = mmsp2::kVideoPhysical;
constexpr uint32_t GP2X_VIDEO_SIZE = mmsp2::kVideoSize;
constexpr uint32_t GP2X_940_PHYSICAL = mmsp2::kSecondCpuPhysical;
constexpr uint32_t GP2X_940_SIZE = mmsp2::kSecondCpuSize;

// Firmware from which the console is the later model (no battery LED, no diagonals).
constexpr uint32_t GP2X_MODEL_256_FIRMWARE = 0x40000;

extern int g_hGP2X_MEM;                 // memory device handle, -1 when closed
extern void* g_pGP2X_REGS;              // MMSP2 register block
extern void* g_pGP2X_BLITTER;           // blitter registers
extern uint8_t* g_GP2X_VIDEO_BASE_PTR;  // video memory
extern uint8_t* g_pGP2X_940_MEM;        // the second CPU's memory
extern uint32_t g_ulGP2X_VIDEO_PHYSICAL;
extern uint32_t g_ulGP2X_FIRMWARE_VERSION;
extern uint32_t g_ulGP2X_HARDWARE_MODEL;
extern uint32_t g_ulGP2X_FRAME_COUNT;

// Whether MOX_InitLowLevelAPI has mapped the hardware (and MOX_FreeLowLevelAPI not yet
// unmapped it). Outside that time register reads give 0, register writes change nothing,
// and calls that need the hardware refuse with MOX_ERR_FAILED or return at once.
inline bool GP2X_Started() { return g_pGP2X_REGS != nullptr; }

// 16-bit registers of the register block at byte offsets.
inline uint16_t GP2X_Reg(uint32_t ulOffset) {
    return g_pGP2X_REGS ? MOX_GP2XHw_Read16(g_pGP2X_REGS, ulOffset) : 0;
}
inline void GP2X_SetReg(uint32_t ulOffset, uint16_t usValue) {
    if (g_pGP2X_REGS) MOX_GP2XHw_Write16(g_pGP2X_REGS, ulOffset, usValue);
}
inline void GP2X_RegSetBits(uint32_t ulOffset, uint16_t usBits) {
    GP2X_SetReg(ulOffset, uint16_t(GP2X_Reg(ulOffset) | usBits));
}
inline void GP2X_RegClearBits(uint32_t ulOffset, uint16_t usBits) {
    GP2X_SetReg(ulOffset, uint16_t(GP2X_Reg(ulOffset) & ~usBits));
}
inline void GP2X_RegPutBits(uint32_t ulOffset, uint16_t usBits, bool bSet) {
    if (bSet) {
        GP2X_RegSetBits(ulOffset, usBits);
    } else {
        GP2X_RegClearBits(ulOffset, usBits);
    }
}
// A 32-bit value as low and high halves into two neighbouring 16-bit registers.
inline void GP2X_SetRegHalves(uint32_t ulOffset, uint32_t ulValue) {
    GP2X_SetReg(ulOffset, uint16_t(ulValue));
    GP2X_SetReg(ulOffset + 2, uint16_t(ulValue >> 16));
}
inline uint32_t GP2X_Reg32(uint32_t ulOffset) {
    return g_pGP2X_REGS ? MOX_GP2XHw_Read32(g_pGP2X_REGS, ulOffset) : 0;
}
inline void GP2X_SetReg32(uint32_t ulOffset, uint32_t ulValue) {
    if (g_pGP2X_REGS) MOX_GP2XHw_Write32(g_pGP2X_REGS, ulOffset, ulValue);
}
inline uint32_t GP2X_Blitter(uint32_t ulOffset) {
    return g_pGP2X_BLITTER ? MOX_GP2XHw_Read32(g_pGP2X_BLITTER, ulOffset) : 0;
}
inline void GP2X_SetBlitter(uint32_t ulOffset, uint32_t ulValue) {
    if (g_pGP2X_BLITTER) MOX_GP2XHw_Write32(g_pGP2X_BLITTER, ulOffset, ulValue);
}
// The register block as the register codec reaches it.
inline constexpr mmsp2::Registers kGP2XRegisters = {GP2X_Reg, GP2X_SetReg, GP2X_SetReg32};

// The physical address the hardware is given for a video-memory offset.
inline uint32_t GP2X_Phys(uint32_t ulOffset) { return g_ulGP2X_VIDEO_PHYSICAL + ulOffset; }

// Logical RGB size of a mode on the handheld (widths a multiple of 8); false above 32.
bool MOX_GP2X_ModeSize(uint32_t ulMode, int* pnWidth, int* pnHeight);
// Reads the display mode and colour depth the firmware left (start-up).
void MOX_GP2X_DetectDisplayMode();

// Milliseconds of the real-time clock since the time base (taken by the first reading).
uint32_t MOX_GP2X_Now();
void MOX_GP2X_ResetTimeBase();

// Polls encoder register ucRegister until (value & ucMask) is non-zero (bSet) or zero,
// for at most a few hundred milliseconds; MOX_ERR_FAILED on time-out or a silent encoder.
int MOX_GP2X_WaitEncoder(uint8_t ucRegister, uint8_t ucMask, bool bSet);
// Waits until the encoder's caption register is free.
int MOX_GP2X_WaitCaptionFree();

// Empties the caption queue and selects channel 1 with no style (start-up).
void MOX_GP2X_CaptionReset();

// Closes the event devices and the touch screen (shut-down and failed start-up).
void MOX_GP2X_CloseInputDevices();
void MOX_GP2X_OpenTouchScreen();

#endif  // MOX_LOWLEVELGP2X_INTERNAL_H
