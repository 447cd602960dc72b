// Screenshots of the presented frame: numbered BMP files in the current folder.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "mox_bmpFile.h"
#include "mox_safeFile.h"
#include "mox_viewer.h"

namespace {
char s_szLastShot[64] = "";
constexpr int kMaxShots = 10000;
}  // namespace

int MOX_Viewer_PresentFrame(const uint8_t* pBGR, int nWidth, int nHeight, int nPitch) {
    if (!MOX_Viewer_TakeScreenshotRequest()) return 0;
    size_t nBytes = 0;
    uint8_t* pImage = MOX_BMPImage(pBGR, nWidth, nHeight, nPitch, &nBytes);
    if (!pImage) {
        std::fprintf(stderr, "vorlane: no memory for a screenshot\n");
        return -1;
    }
    char szName[sizeof s_szLastShot];
    int nResult = -1;
    errno = 0;
    for (int n = 1; n < kMaxShots; ++n) {
        std::snprintf(szName, sizeof szName, "vorlane_shot_%04d.bmp", n);
        // Taken. A link to nothing looks free here; writing then fails with EEXIST.
        if (access(szName, F_OK) == 0) continue;
        if (MOX_WriteNewFile(szName, pImage, nBytes)) {
            nResult = 1;
            break;
        }
        if (errno != EEXIST) break;  // a real failure, not a name taken meanwhile
    }
    const int nErr = errno;
    std::free(pImage);
    if (nResult == 1) {
        std::snprintf(s_szLastShot, sizeof s_szLastShot, "%s", szName);
        std::fprintf(stderr, "vorlane: screenshot %s\n", szName);
    } else {
        std::fprintf(stderr, "vorlane: cannot write a screenshot: %s\n",
                     nErr ? MOX_FileErrorText(nErr) : "every name up to 9999 is taken");
    }
    return nResult;
}

const char* MOX_Viewer_LastScreenshot() { return s_szLastShot; }
