// Desktop backend: the window, as sdl12-compat opens it. The picture is composed straight
// into the window's surface; sdl12-compat enlarges it to the factor MOX_ScaleNextWindow
// chose.
#include "mox_lowLevelWin_internal.h"
#include "mox_windowScale.h"

SDL_Surface* MOX_WinOpenWindow(int nWidth, int nHeight) {
    MOX_ScaleNextWindow(nWidth, nHeight);
    return SDL_SetVideoMode(nWidth, nHeight, 24, 0);
}

void MOX_WinShowWindow() { SDL_UpdateRect(g_Screen, 0, 0, g_Screen->w, g_Screen->h); }

void MOX_WinCloseWindow() {}
