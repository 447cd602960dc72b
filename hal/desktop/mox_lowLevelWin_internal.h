// State shared by the modules of the desktop backend.
#ifndef MOX_LOWLEVELWIN_INTERNAL_H
#define MOX_LOWLEVELWIN_INTERNAL_H

#include <SDL.h>

#include <cstdint>

#include "mox_dualCore.h"
#include "mox_winHooks.h"

extern SDL_Surface* g_Screen;
extern uint8_t* g_GP2X_VIDEO_BASE_PTR;
extern uint8_t* g_pGP2X_DUALCORE_MEM;
extern uint32_t g_ulGP2X_FRAME_COUNT;
extern int g_bSaveOnDisk;
extern int g_bGP2XBatteryLEDState;
extern MOX_WinHooks g_WinHooks;

// Clock and sleep of the backend, through the hooks when installed.
uint32_t MOX_WinTicks();
void MOX_WinDelay(uint32_t ulMilliseconds);

// The mailbox: header and ring (pointer-sized slots).
extern MOX_DualCoreItemHdr g_dualCoreItemHdr;
extern uintptr_t g_ulDualCoreMsg[MOX_DUALCORE_RING_SIZE];

// Library initialisation: ends a second-core thread left running, then clears the ring
// and resets the header.
void MOX_WinDualCoreResetMailbox();
// Ends the second-core thread if one runs (used by Stop and by library shut-down).
void MOX_WinDualCoreEndThread();
// Resets the keyboard state to button mode with nothing held.
void MOX_WinInputReset();

// The window: opens it (again) for a nWidth x nHeight picture and returns the surface the
// picture is composed into (rows of exactly nWidth x 3 bytes), or null; shows that surface;
// lets go of what the window holds besides SDL's own surface (before SDL_Quit).
SDL_Surface* MOX_WinOpenWindow(int nWidth, int nHeight);
void MOX_WinShowWindow();
void MOX_WinCloseWindow();

// Frame dump: prefix of the file names (at most MOX_SAVE_PREFIX_MAX characters) and the
// number of the next dump file, counting over the whole run.
extern char g_strSaveFilePath[MOX_SAVE_PREFIX_MAX + 1];
extern int g_nDiskWriteFrameID;
// Dumps the presented frame under g_strSaveFilePath; a failure is told on stderr.
void MOX_WinDumpFrame();

#endif  // MOX_LOWLEVELWIN_INTERNAL_H
