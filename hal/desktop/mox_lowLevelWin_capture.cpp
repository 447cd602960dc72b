// Desktop backend: dumps of the composed frames as numbered 24-bit BMP files.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "mox_layerModel.h"
#include "mox_littleEndian.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

char g_strSaveFilePath[MOX_SAVE_PREFIX_MAX + 1] = "";
int g_nDiskWriteFrameID = 0;

namespace {
constexpr uint32_t kHeaderSize = 54;  // 14-byte file header + 40-byte info header

// File and info headers of a W x H bottom-up 24-bit bitmap.
void FillHeaders(uint8_t* p, uint32_t w, uint32_t h) {
    const uint32_t ulImage = w * h * 3;
    std::memset(p, 0, kHeaderSize);
    p[0] = 'B';
    p[1] = 'M';
    MOX_PutLE32(p + 2, kHeaderSize + ulImage);
    MOX_PutLE32(p + 10, kHeaderSize);
    MOX_PutLE32(p + 14, 40);
    MOX_PutLE32(p + 18, w);
    MOX_PutLE32(p + 22, h);
    MOX_PutLE16(p + 26, 1);
    MOX_PutLE16(p + 28, 24);
    MOX_PutLE32(p + 34, ulImage);
    MOX_PutLE32(p + 38, 4000);
    MOX_PutLE32(p + 42, 3000);
}

// The composition buffer is already blue, green, red: copy its lines in reverse order.
void CopyLinesBottomUp(uint8_t* pDst, int w, int h) {
    const size_t line = size_t(w) * 3;
    if (SDL_MUSTLOCK(g_Screen)) SDL_LockSurface(g_Screen);
    const auto* pSrc = static_cast<const uint8_t*>(g_Screen->pixels);
    for (int y = 0; y < h; ++y)
        std::memcpy(pDst + size_t(h - 1 - y) * line, pSrc + size_t(y) * g_Screen->pitch, line);
    if (SDL_MUSTLOCK(g_Screen)) SDL_UnlockSurface(g_Screen);
}

struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};
}  // namespace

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

int MOX_LowLevelAPI_SaveBMP(const char* szFilePrefix) {
    int w, h;
    MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, &w, &h);
    if (!szFilePrefix || !g_Screen || g_Screen->w != w || g_Screen->h != h) return 0;
    // The prefix, "_", at least six digits and ".bmp".
    char szName[MOX_SAVE_PREFIX_MAX + 24];
    const int nLen =
        std::snprintf(szName, sizeof szName, "%s_%.6d.bmp", szFilePrefix, g_nDiskWriteFrameID);
    if (nLen < 0 || size_t(nLen) >= sizeof szName) return 0;

    const size_t fileSize = kHeaderSize + size_t(w) * h * 3;
    std::unique_ptr<uint8_t, FreeDeleter> pFile(static_cast<uint8_t*>(std::malloc(fileSize)));
    if (!pFile) return 0;
    FillHeaders(pFile.get(), uint32_t(w), uint32_t(h));
    CopyLinesBottomUp(pFile.get() + kHeaderSize, w, h);

    ++g_nDiskWriteFrameID;
    std::FILE* f = std::fopen(szName, "wb");
    if (!f) return 0;
    const bool bWritten = std::fwrite(pFile.get(), 1, fileSize, f) == fileSize;
    // A full disk may only show when the buffered tail is flushed at close.
    if (std::fclose(f) != 0 || !bWritten) {
        std::remove(szName);
        return 0;
    }
    return 1;
}
