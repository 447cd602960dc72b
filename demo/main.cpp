// The demo driver: brings the library up, plays the timeline of parts frame by frame with
// the music, and puts the display back as it found it.
#include "vorlane_main.h"

#ifndef VORLANE_NO_SDL
#include <SDL.h>

#include "mox_windowScale.h"
#endif

#include <cstdio>

#include "demo_parts.h"
#include "dp_scroller.h"
#include "mox_lowLevel.h"
#include "mox_quitRequest.h"
#include "mox_tinymenu_vol.h"
#include "music_reader.h"
#include "music_seek.h"
#include "show_clock.h"
#include "show_sheet.h"
#include "show_viewer.h"
#include "sound_start.h"
#include "trig.h"
#include "music.h"

namespace {
// The timeline in its stored order (the sheet's): the Reset calls and the per-frame test
// go in it, and, after the splash (whose only state starts at zero), the Init calls.
constexpr const DemoPartId (&kTimelineOrder)[DEMO_PART_COUNT] = DEMO_TIMELINE_ORDER.nPart;
constexpr DemoPartEntry TimelineRow(int nRow) {
    const DemoPart& part = g_DEMO_PARTS[kTimelineOrder[nRow]];
    return {part.ulStartMs, part.ulEndMs, part.pfnReset, part.pfnPaint};
}
}  // namespace

DemoPartEntry g_DEMO_TIMELINE[DEMO_PART_COUNT] = {
    TimelineRow(0), TimelineRow(1), TimelineRow(2),
    TimelineRow(3), TimelineRow(4), TimelineRow(5),
};

void TinyMenu_VolumeUpdate() { Player_SetVolume(SWORD(MOX_TMV_Vol_GetVolume())); }

// The menu's pause and resume reach the player through the show's clock.
void TinyMenu_TogglePause(int bPause) { ShowClock_MenuPause(bPause); }

namespace {
// SDL's sound start and end around the show; the handheld binary has no SDL (its sound
// goes straight to the device through libmikmod). The window's settings that sdl12-compat
// reads when SDL starts are made first, since this is where it starts.
void StartSystem() {
#ifndef VORLANE_NO_SDL
    MOX_PrepareWindowScaling();
    SDL_Init(SDL_INIT_AUDIO);
#endif
}

void EndSystem() {
#ifndef VORLANE_NO_SDL
    SDL_Quit();
#endif
}

// The mode whose output the show follows: the one the handheld's firmware left, a TV mode
// a comparison run asks for, or LCD 0 on the desktop.
uint32_t OutputMode(const VorlanePlatform& platform, uint32_t ulSavedMode) {
    if (platform.ulTestTvMode) return platform.ulTestTvMode;
    return platform.bHandheld ? ulSavedMode : 0;
}

// Display mode of the show: LCD 0, or on TV output 12 (NTSC) or 26 (PAL).
uint32_t ChooseDisplayMode(uint32_t ulOutputMode) {
    switch (MOX_GetDisplayOutput(ulOutputMode)) {
    case MOX_OUTPUT_LCD: return DEMO_MODE_LCD;
    case MOX_OUTPUT_NTSC: return DEMO_MODE_NTSC;
    case MOX_OUTPUT_PAL: break;
    }
    return DEMO_MODE_PAL;
}

// The show continues at ulClock ms: the clock reads it now, the song plays its row, and
// a part that carries state from frame to frame continues as if it had played from its
// start. The part's first Paint then sets up its layers as on a normal cut.
void StartShowAt(MODULE* pModule, uint32_t ulClock) {
    if (ulClock == 0) return;
    ShowClock_StartAt(ulClock);
    Music_SeekTo(pModule, ulClock);
    for (const DemoPart& part : g_DEMO_PARTS)
        if (part.pfnStartAt && part.ulStartMs < ulClock && ulClock < part.ulEndMs)
            part.pfnStartAt(ulClock - part.ulStartMs);
}

// Every layer back to neutral and the first 720 x 576 16-bit pixels cleared.
void ResetLayers(bool bTvOut) {
    for (int bRegionA = 1; bRegionA >= 0; --bRegionA)
        MOX_SetYUVVideoPlane(bRegionA, 0, 0, 0, 319, 240, 240, 320, 0, 0, 0, 0, 0, 0);
    MOX_SetSPUPlane(0, 0, 0, 0, 0);
    MOX_SetOSDPlane(0, 0, 0);
    for (int nRegion = 1; nRegion <= 4; ++nRegion)
        MOX_SetRGBRegionOperation(nRegion, 0, 0, 0, 0, 0, 0, 0, 0);
    MOX_SetYUVVideoPlaneScaler(1, 1, 1024, 1024);
    MOX_SetYUVVideoPlaneScaler(1, 0, 1024, 1024);
    MOX_SetYUVVideoPlanePriority(1);
    MOX_HwBitBlt(0, 720, 720, 576, 0, 720, 0, 0, 0, 0);
    MOX_SetRGBStartAddress(0);
    MOX_WaitVSync();
    if (bTvOut) MOX_SetTvInterlace(1);
}
}  // namespace

int VorlaneMain(const VorlanePlatform& platform) {
    DemoPartEntry timeline[DEMO_PART_COUNT];
    for (int i = 0; i < DEMO_PART_COUNT; ++i) timeline[i] = g_DEMO_TIMELINE[i];
    uint32_t ulPrevButtons = 0;
    uint32_t ulClock = 0;
    MODULE* pModule = nullptr;

    StartSystem();
    if (MOX_InitLowLevelAPI("Vorlane by Kestrivon") != MOX_OK) {
        // Without the display there is no video memory to draw into: stop here.
        std::fprintf(stderr, "vorlane: cannot start the display: %s\n", MOX_GetInitError());
        MOX_FreeLowLevelAPI(0);
        EndSystem();
        return 1;
    }

    uint32_t ulSavedMode = 0;
    int nSavedDepth = 16;
    MOX_GetDisplayMode(&ulSavedMode, &nSavedDepth);
    precalc_sincos();

    const uint32_t ulOutputMode = OutputMode(platform, ulSavedMode);
    const uint32_t ulMode = ChooseDisplayMode(ulOutputMode);
    const bool bTvOut = !MOX_IsLCDMode(ulOutputMode);
    MOX_SetDisplayMode(ulMode, 16);
    if (bTvOut) MOX_SetTvInterlace(0);

    const int bOnLcd = bTvOut ? 0 : 1;
    const int bPalTv = MOX_IsPALMode(ulOutputMode) ? 1 : 0;
    MOX_TMV_Vol_Initialize(bOnLcd, bPalTv);
    MOX_TMV_TinyMenu_Initialize(bOnLcd, bPalTv);

    PrepareMainMusicMREADER();
    g_pMainMusic = g_MUSIC_MAIN;
    g_nMainMusicLength = g_nMUSIC_MAIN_LENGTH;
    const bool bSound = StartSound(platform);
    if (!bSound) {
        std::printf("Could not init sound: %s\n", MikMod_strerror(MikMod_errno));
        std::fflush(stdout);
    } else {
        pModule = Player_LoadGeneric(&g_MainMusic, 64, 0);
        // The show goes on without music; say why on the error stream (standard output
        // keeps its two lines).
        if (!pModule)
            std::fprintf(stderr, "vorlane: cannot load the music, playing without it: %s\n",
                         MikMod_strerror(MikMod_errno));
        MOX_DualCoreStart(platform.pSecondCoreImage, platform.ulSecondCoreImageSize);

        for (const DemoPartEntry& row : timeline) row.pfnReset();
        for (DemoPartId nPart : kTimelineOrder)
            if (nPart != DEMO_PART_SPLASH) g_DEMO_PARTS[nPart].pfnInit(int(ulMode));

        if (pModule) {
            Player_Start(pModule);
            Player_SetVolume(SWORD(MOX_TMV_Vol_GetVolume()));
        }
        // Show time 0 is the first frame and the song's first row: the time start-up took
        // (loading, the parts' precomputation) is not show time.
        MOX_TMV_Start_Absolute_Timer();
        StartShowAt(pModule, platform.ulStartMs);
        ShowViewer_Reset();

        for (;;) {
            uint32_t ulButtons = 0;
            MOX_GetGP2XInputState(&ulButtons);
            if (ulButtons & MOX_BTN_QUIT) break;

            MOX_TMV_HandleVolAndTinyMenu(ulButtons, ulPrevButtons);
            const bool bPlaying = ShowViewer_BeginFrame(pModule);
            if (bPlaying && MOX_TMV_TinyMenu_GetState() == MOX_TMV_STATE_RUNNING) {
                ulClock = MOX_TMV_Retrieve_Absolute_Timer();
                for (const DemoPartEntry& row : timeline)
                    if (row.ulStartMs <= ulClock && ulClock < row.ulEndMs)
                        row.pfnPaint(ulClock - row.ulStartMs, row.ulEndMs - row.ulStartMs,
                                     int(ulMode));
                if (Player_Active()) {
                    Music_CatchUp(pModule, ulClock);
                    MikMod_Update();
                }
            }
            ShowViewer_EndFrame();
            MOX_WaitVSync();
            if (platform.pfnPresent) platform.pfnPresent();
            ulPrevButtons = ulButtons;
            if (ulClock > DEMO_LAST_CLOCK_MS ||
                MOX_TMV_TinyMenu_GetState() == MOX_TMV_STATE_QUIT)
                break;
        }
        ResetLayers(bTvOut);
    }

    MOX_DualCoreStop();
    Player_Stop();
    Player_Free(pModule);
    MikMod_Exit();
    MOX_SetRGBRegionOperation(5, 1, 1, 0, 0, 0, 0, 0, 0);
    MOX_SetDisplayMode(ulSavedMode, nSavedDepth);
    MOX_FreeLowLevelAPI(1);
    EndSystem();
    // Ended by a signal or the window, the show still ran as asked; without sound (on the
    // handheld) or with an output that could not be written, it did not.
    return bSound && MOX_QuitRequested() != MOX_QUIT_FAILURE ? 0 : 1;
}
