// The second core's program: the command handler the mailbox consumer runs for every
// command, its one job (a swarm of animated sprites drawn into video memory) and the
// arithmetic it needs. It uses nothing but the dual-core memory and video memory, and no
// library: the same source builds for the ARM940T, which has no divide instruction and
// no operating system.
#ifndef MAIN940T_H
#define MAIN940T_H

#include <stdint.h>

#include "mox_dualCore.h"

// Where the second core finds the dual-core memory and video memory: its own fixed
// addresses on the handheld; the desktop points them at the library's blocks before it
// starts the second-core thread.
extern uintptr_t g_ul940DualCoreBase;
extern uintptr_t g_ul940VideoBase;

// Non-zero asks a job in progress to stop after its current sprite, so that stopping the
// second core never waits for a job of any size (the desktop's thread; the handheld's
// second CPU is simply held in reset).
extern uint32_t g_ul940StopRequested;

#ifndef MOX_DUALCORE_TWO_CPUS
// For a host that runs this program on a thread of its own (the desktop): where it finds
// the dual-core memory and video memory, and the stop request above.
void MOX_Arm940T_SetMemory(uintptr_t ulDualCoreBase, uintptr_t ulVideoBase);
void MOX_Arm940T_RequestStop(uint32_t ulStop);
#endif

// Runs one command: null draws the sprite job (Draw940_OSDSprites), anything else is only
// acknowledged. Either way the job block's ulDone is then 1; on the second CPU the drawn
// pixels have left its data cache by then.
void MOX_Arm940T_Main(const void* pCmd);

// Clears the destination buffer named by the job block and draws ulSpriteCount sprites
// into it. A job whose destination does not fit in video memory, or whose six pictures
// do not fit in the dual-core memory, draws nothing.
void Draw940_OSDSprites();

// Copies a srcW x srcH sprite (8-bit pixels, pitch srcW) to (x, y) of a dstW x dstH
// destination (pitch dstW), clipped on all four edges. With bKeyed, source bytes equal to
// ucKey leave the destination as it was. The W8 variant writes each byte b as the 16-bit
// unit (b << 8) | b.
void Draw940Sprite8(uint8_t* pDst, int nDstW, int nDstH, int x, int y, const uint8_t* pSrc,
                    int nSrcW, int nSrcH, int bKeyed, uint8_t ucKey);
void Draw940SpriteW8(uint16_t* pDst, int nDstW, int nDstH, int x, int y,
                     const uint8_t* pSrc, int nSrcW, int nSrcH, int bKeyed, uint8_t ucKey);

// ulSeed = ulSeed * 1173; returns the new seed modulo 65535.
int Rand940();
// n / d rounded towards zero by 17 shift-subtract steps: exact while |n / d| < 131072,
// 131071 in magnitude above. d == 0 gives 0x7FFFFFFF.
int Div940(int n, int d);
// |n| mod |d| by the same steps (exact while |n / d| < 131072); d == 0 gives 0x7FFFFFFF.
int Mod940(int n, int d);
// amp * sin (cos) of angle / period of a turn, from the second core's tables; period 0
// reads the last entry.
int _intsin940(int amp, int angle, int period);
int _intcos940(int amp, int angle, int period);

#ifdef MOX_DUALCORE_TWO_CPUS
// The second CPU's program after its boot stub: serves the mailbox for ever. C linkage, so
// that the linker script places it by its plain name.
extern "C" void MOX_Arm940T_Serve();
#endif

#endif  // MAIN940T_H
