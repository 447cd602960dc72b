// Desktop backend: the window on Windows, where SDL 1.2 draws the window's surface as it
// is. The picture is composed into a surface of its own size, which each presentation
// enlarges into the window by the factor MOX_ScaleNextWindow chose (nearest neighbour,
// so pixels stay sharp squares).
#include <cstdlib>
#include <cstring>

#include "mox_lowLevelWin_internal.h"
#include "mox_windowScale.h"

namespace {
SDL_Surface* s_pWindow = nullptr;
SDL_Surface* s_pPicture = nullptr;  // null when the window shows the picture at its size
int s_nScale = 1;

// The factor as MOX_ScaleNextWindow (or the user) left it in the environment, where
// sdl12-compat would read it.
int ChosenScale() {
    const char* sz = std::getenv("SDL12COMPAT_WINDOW_SCALING");
    const int n = sz ? std::atoi(sz) : 1;
    return n < 1 ? 1 : n > 16 ? 16 : n;
}

// Each picture row written nScale times across and down.
void Enlarge(const SDL_Surface* pFrom, SDL_Surface* pTo, int nScale) {
    for (int y = 0; y < pFrom->h; ++y) {
        const uint8_t* pSrc = static_cast<const uint8_t*>(pFrom->pixels) + y * pFrom->pitch;
        uint8_t* pRow = static_cast<uint8_t*>(pTo->pixels) + y * nScale * pTo->pitch;
        uint8_t* pDst = pRow;
        for (int x = 0; x < pFrom->w; ++x, pSrc += 3)
            for (int k = 0; k < nScale; ++k, pDst += 3) {
                pDst[0] = pSrc[0];
                pDst[1] = pSrc[1];
                pDst[2] = pSrc[2];
            }
        for (int k = 1; k < nScale; ++k)
            std::memcpy(pRow + k * pTo->pitch, pRow, size_t(pTo->w) * 3);
    }
}
}  // namespace

SDL_Surface* MOX_WinOpenWindow(int nWidth, int nHeight) {
    MOX_ScaleNextWindow(nWidth, nHeight);
    int nScale = ChosenScale();
    SDL_Surface* pWindow = SDL_SetVideoMode(nWidth * nScale, nHeight * nScale, 24, 0);
    // A window too large for the display still opens at the picture's own size.
    if (!pWindow && nScale > 1) pWindow = SDL_SetVideoMode(nWidth, nHeight, 24, (nScale = 1, 0));
    if (!pWindow) return nullptr;
    if (s_pPicture) SDL_FreeSurface(s_pPicture);
    s_pPicture = nullptr;
    s_pWindow = pWindow;
    s_nScale = nScale;
    if (nScale == 1) return pWindow;
    const SDL_PixelFormat* f = pWindow->format;
    s_pPicture = SDL_CreateRGBSurface(SDL_SWSURFACE, nWidth, nHeight, 24, f->Rmask, f->Gmask,
                                      f->Bmask, 0);
    return s_pPicture;
}

void MOX_WinShowWindow() {
    if (s_pPicture) {
        if (SDL_MUSTLOCK(s_pWindow)) SDL_LockSurface(s_pWindow);
        Enlarge(s_pPicture, s_pWindow, s_nScale);
        if (SDL_MUSTLOCK(s_pWindow)) SDL_UnlockSurface(s_pWindow);
    }
    SDL_UpdateRect(s_pWindow, 0, 0, s_pWindow->w, s_pWindow->h);
}

void MOX_WinCloseWindow() {
    if (s_pPicture) SDL_FreeSurface(s_pPicture);
    s_pPicture = nullptr;
    s_pWindow = nullptr;
}
