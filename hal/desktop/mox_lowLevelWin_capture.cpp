// Desktop backend: dumps of the composed frames as numbered 24-bit BMP files.
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mox_bmpFile.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "mox_safeFile.h"

char g_strSaveFilePath[MOX_SAVE_PREFIX_MAX + 1] = "";
int g_nDiskWriteFrameID = 0;

int MOX_SaveOnDisk(int bEnable, const char* szFilePrefix) {
    if (szFilePrefix) {
        const size_t n = strnlen(szFilePrefix, sizeof g_strSaveFilePath);
        if (n > size_t(MOX_SAVE_PREFIX_MAX)) {
            g_bSaveOnDisk = 0;
            return MOX_ERR_FAILED;
        }
        std::memcpy(g_strSaveFilePath, szFilePrefix, n + 1);
    } else if (bEnable) {
        g_bSaveOnDisk = 0;
        return MOX_ERR_FAILED;
    }
    g_bSaveOnDisk = bEnable ? 1 : 0;
    return MOX_ERR_NOT_AVAILABLE;
}

bool MOX_WinReadPresentedFrame(bool (*pfnUse)(void* pCtx, const uint8_t* pPixels, int nWidth,
                                              int nHeight, int nPitch),
                               void* pCtx) {
    if (!g_Screen || !pfnUse) return false;
    if (SDL_MUSTLOCK(g_Screen)) SDL_LockSurface(g_Screen);
    const bool bResult = pfnUse(pCtx, static_cast<const uint8_t*>(g_Screen->pixels), g_Screen->w,
                                g_Screen->h, g_Screen->pitch);
    const int nErr = errno;  // what the reader's failure left, for its caller
    if (SDL_MUSTLOCK(g_Screen)) SDL_UnlockSurface(g_Screen);
    errno = nErr;
    return bResult;
}

int MOX_LowLevelAPI_SaveBMP(const char* szFilePrefix) {
    int w, h;
    MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, &w, &h);
    if (!szFilePrefix || !g_Screen || g_Screen->w != w || g_Screen->h != h) return 0;
    // The prefix, "_", at least six digits and ".bmp".
    char szName[MOX_SAVE_PREFIX_MAX + 24];
    const int nLen =
        std::snprintf(szName, sizeof szName, "%s_%.6d.bmp", szFilePrefix, g_nDiskWriteFrameID);
    if (nLen < 0 || size_t(nLen) >= sizeof szName) return 0;

    size_t nBytes = 0;
    if (SDL_MUSTLOCK(g_Screen)) SDL_LockSurface(g_Screen);
    uint8_t* pImage = MOX_BMPImage(static_cast<const uint8_t*>(g_Screen->pixels), w, h,
                                   g_Screen->pitch, &nBytes);
    if (SDL_MUSTLOCK(g_Screen)) SDL_UnlockSurface(g_Screen);
    // A frame that could not even be held in memory takes no number; one that could not
    // be written does, so the numbers keep counting presented frames.
    if (!pImage) return 0;
    ++g_nDiskWriteFrameID;
    const int nWritten = MOX_WriteWholeFile(szName, pImage, nBytes);
    std::free(pImage);
    return nWritten;
}

void MOX_WinDumpFrame() {
    static bool s_bFailing = false;
    const int nId = g_nDiskWriteFrameID;
    errno = 0;
    if (MOX_LowLevelAPI_SaveBMP(g_strSaveFilePath)) {
        s_bFailing = false;
        return;
    }
    // Said once per run of failures, so a full disk does not flood the terminal.
    if (s_bFailing) return;
    s_bFailing = true;
    std::fprintf(stderr, "vorlane: cannot write frame dump %s_%.6d.bmp: %s\n",
                 g_strSaveFilePath, nId, MOX_FileErrorText(errno));
}
