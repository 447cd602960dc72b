// Seam of the desktop backend for tests and tools: replaces the clock behind MOX_GetTime,
// the sleeps, and the button mask, so a whole show runs deterministically and headless,
// and lets a test see the commands the second core runs.
#ifndef MOX_WINHOOKS_H
#define MOX_WINHOOKS_H

#include <cstdint>

struct MOX_WinHooks {
    // Milliseconds of the time base; replaces SDL_GetTicks. May be null.
    uint32_t (*pfnGetTicks)(void* pCtx);
    // Replaces SDL_Delay (the 2 ms after presenting, MOX_DelayMS). May be null.
    void (*pfnDelay)(void* pCtx, uint32_t ulMilliseconds);
    // Returns the button mask for this call of MOX_GetGP2XInputState; window events are
    // not read while it is set. May be null.
    uint32_t (*pfnGetButtons)(void* pCtx);
    // Called after every presented frame. May be null.
    void (*pfnAfterPresent)(void* pCtx);
    // Called on the second-core thread with every command just before it runs; taken
    // when MOX_DualCoreStart starts the thread. May be null.
    void (*pfnSecondCoreCmd)(void* pCtx, const void* pCmd);
    void* pCtx;
};

// Installs the hooks (copied); null restores the real clock, sleeps and keyboard.
void MOX_WinSetHooks(const MOX_WinHooks* pHooks);

// The second core's program, which the desktop runs on a thread of its own (the handheld
// loads the program's image instead). Without one the thread takes every command and
// only counts it as finished.
struct MOX_WinSecondCore {
    // Runs one command of the mailbox.
    void (*pfnRun)(const void* pCmd);
    // Where the program finds the dual-core memory and video memory; told before the
    // thread starts.
    void (*pfnSetMemory)(uintptr_t ulDualCoreBase, uintptr_t ulVideoBase);
    // Non-zero asks a command in progress to end early (the thread is being ended); 0
    // again once it has.
    void (*pfnRequestStop)(uint32_t ulStop);
};
// Installs the program (copied; null removes it). Taken by the next MOX_DualCoreStart.
void MOX_WinSetSecondCore(const MOX_WinSecondCore* pProgram);

// The longest prefix of frame-dump file names the backend takes (MOX_SaveOnDisk).
constexpr int MOX_SAVE_PREFIX_MAX = 271;

// The frame last presented, for a program that passes it on: calls pfnUse with the
// window's pixels (rows of blue, green, red, nPitch bytes apart) while they are locked and
// returns its answer, with errno as pfnUse left it; false, calling nothing, without a
// window.
bool MOX_WinReadPresentedFrame(bool (*pfnUse)(void* pCtx, const uint8_t* pPixels, int nWidth,
                                              int nHeight, int nPitch),
                               void* pCtx);

#endif  // MOX_WINHOOKS_H
