// The demo driver: start-up, the frame loop over the timeline of parts, and shut-down.
#ifndef VORLANE_MAIN_H
#define VORLANE_MAIN_H

#include <mikmod.h>

#include <cstdint>

#include "demo_parts.h"

// One row of the timeline: [ulStartMs, ulEndMs) of the demo clock.
struct DemoPartEntry {
    uint32_t ulStartMs;
    uint32_t ulEndMs;
    int (*pfnReset)();
    int (*pfnPaint)(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode);
};

// The timeline in stored order (also the order of the Reset calls and of the per-frame
// test), made from g_DEMO_PARTS. The driver copies it at entry.
extern DemoPartEntry g_DEMO_TIMELINE[DEMO_PART_COUNT];

// What differs between the two programs.
struct VorlanePlatform {
    int bHandheld;               // choose LCD or TV from the saved mode; TV interlace steps
    MDRIVER* pSoundDriver;       // libmikmod output driver
    // Played into when pSoundDriver finds no sound device (same picture and timing,
    // no sound); null ends the program with status 1 instead.
    MDRIVER* pSilentSoundDriver;
    // Settings of pSoundDriver given to MikMod_Init (null: none).
    const char* szSoundParams;
    // pSoundDriver mixes on a thread of its own, so libmikmod's locks must be live.
    int bSoundThread;
    const void* pSecondCoreImage;
    unsigned long ulSecondCoreImageSize;
    int (*pfnPresent)();         // composes and presents a frame; null when the hardware scans
    // Comparison runs only (the programs leave it 0): 12 or 26 makes a desktop run play as
    // a handheld whose firmware left NTSC or PAL TV output active (TV mode, overlay for TV).
    uint32_t ulTestTvMode;
    // Show time the show starts at (0: the beginning): the clock, the part and the song
    // continue from there.
    uint32_t ulStartMs;
};

// Runs the whole show; returns the program's exit status: 0, or 1 when the display or the
// sound could not be started.
int VorlaneMain(const VorlanePlatform& platform);

#endif  // VORLANE_MAIN_H
