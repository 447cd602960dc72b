// The simulated console's screen in an SDL window, and its keyboard as the GPIO buttons.
#include "mox_gp2xSimWindow.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "mox_gp2xSim.h"
#include "mox_keyMap.h"
#include "mox_quitRequest.h"
#include "mox_viewer.h"
#include "mox_windowScale.h"

namespace {
SDL_Surface* s_pScreen = nullptr;
bool s_bUnavailable = false;
uint32_t s_ulHeld = 0;
uint32_t s_ulReleaseNext = 0;  // tapped within one frame: released at the next

bool OpenWindow(int w, int h) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        MOX_PrepareWindowScaling();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return false;
    }
    MOX_ScaleNextWindow(w, h);
    s_pScreen = SDL_SetVideoMode(w, h, 24, 0);
    if (!s_pScreen) return false;
    SDL_WM_SetCaption("GP2X simulation", nullptr);
    return true;
}

// Takes every pending key event. A key pressed and released between two frames stays
// held for one frame, so that a short tap reaches the program; its release applies at
// the next frame.
void HoldKeys() {
    constexpr uint32_t kQuit = MOX_BTN_L | MOX_BTN_R;
    s_ulHeld &= ~s_ulReleaseNext;
    s_ulReleaseNext = 0;
    uint32_t ulPressedNow = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The close button ends the show as on the desktop; Escape stands for L+R.
        if (e.type == SDL_QUIT) MOX_QuitRequest(MOX_QUIT_WINDOW);
        if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) continue;
        if (e.type == SDL_KEYDOWN) MOX_ViewerKeyDown(e.key.keysym.sym);
        for (const MOX_KeyMask& row : MOX_BUTTON_KEYS) {
            if (row.key != e.key.keysym.sym) continue;
            const uint32_t ulMask = row.ulMask == MOX_BTN_QUIT ? kQuit : row.ulMask;
            if (e.type == SDL_KEYDOWN) {
                s_ulHeld |= ulMask;
                ulPressedNow |= ulMask;
                s_ulReleaseNext &= ~ulMask;
            } else if (ulPressedNow & ulMask) {
                s_ulReleaseNext |= ulMask;
            } else {
                s_ulHeld &= ~ulMask;
            }
        }
    }
    MOX_GP2XSim_SetButtons(s_ulHeld);
}
}  // namespace

int MOX_GP2XSimWindow_Show(const uint8_t* pBGR, int nWidth, int nHeight) {
    if (s_bUnavailable || !pBGR) return 0;
    // SDL_Quit (the program's last step) closes the window: open it again when needed.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) s_pScreen = nullptr;
    if ((!s_pScreen || s_pScreen->w != nWidth || s_pScreen->h != nHeight) &&
        !OpenWindow(nWidth, nHeight)) {
        std::fprintf(stderr, "gp2x simulation: no window: %s\n", SDL_GetError());
        s_bUnavailable = true;
        return 0;
    }
    if (SDL_MUSTLOCK(s_pScreen)) SDL_LockSurface(s_pScreen);
    auto* pDst = static_cast<uint8_t*>(s_pScreen->pixels);
    for (int y = 0; y < nHeight; ++y)
        std::memcpy(pDst + size_t(y) * s_pScreen->pitch, pBGR + size_t(y) * nWidth * 3,
                    size_t(nWidth) * 3);
    MOX_Viewer_PaintOver(pDst, nWidth, nHeight, s_pScreen->pitch);
    if (SDL_MUSTLOCK(s_pScreen)) SDL_UnlockSurface(s_pScreen);
    SDL_UpdateRect(s_pScreen, 0, 0, nWidth, nHeight);
    MOX_Viewer_PresentFrame(pDst, nWidth, nHeight, s_pScreen->pitch);
    HoldKeys();
    return 1;
}
