// The size of the window a picture is shown in: the largest whole multiple of the picture
// that fits comfortably on the screen, scaled nearest-neighbour by sdl12-compat.
#ifndef MOX_WINDOWSCALE_H
#define MOX_WINDOWSCALE_H

// The largest whole factor (at least 1) by which a nWidth x nHeight picture fits into
// 85 % of a nScreenWidth x nScreenHeight screen, leaving room for the window's frame and
// the desktop's panels. An unknown screen size (0 or less) gives 1.
int MOX_WindowScaleFor(int nWidth, int nHeight, int nScreenWidth, int nScreenHeight);

// Call before the first SDL_Init of the process (any subsystem: sdl12-compat reads its
// settings when SDL starts). Asks sdl12-compat for nearest-neighbour scaling, so that
// pixels stay sharp squares whatever the factor and whoever chose it, and for presenting
// in step with the display's refresh where the system offers it. A method or vsync
// setting the user put in the environment stays as it is.
void MOX_PrepareWindowScaling();

// Call after SDL_Init and before each SDL_SetVideoMode of a window showing nWidth x
// nHeight pixels. Sets sdl12-compat's SDL12COMPAT_WINDOW_SCALING to the factor above. A
// scaling the user set in the environment stays as it is; so does everything on a video
// driver that shows nothing (dummy, offscreen). The screen is measured once, before the
// first window opens, since SDL reports the window's size after that.
void MOX_ScaleNextWindow(int nWidth, int nHeight);

#endif  // MOX_WINDOWSCALE_H
