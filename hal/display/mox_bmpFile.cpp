// Frame files: a composed blue-green-red frame as a bottom-up 24-bit BMP.
#include "mox_bmpFile.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "mox_littleEndian.h"
#include "mox_safeFile.h"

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

struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};
}  // namespace

uint8_t* MOX_BMPImage(const uint8_t* pBGR, int nWidth, int nHeight, int nPitch,
                      size_t* pnBytes) {
    if (!pBGR || !pnBytes || nWidth <= 0 || nHeight <= 0 || nPitch < nWidth * 3) return nullptr;
    // Widths of the outputs (320, 720) give lines that are already multiples of 4 bytes.
    const size_t line = size_t(nWidth) * 3;
    if (line % 4) return nullptr;
    const size_t fileSize = kHeaderSize + line * size_t(nHeight);
    uint8_t* pFile = static_cast<uint8_t*>(std::malloc(fileSize));
    if (!pFile) return nullptr;
    FillHeaders(pFile, uint32_t(nWidth), uint32_t(nHeight));
    for (int y = 0; y < nHeight; ++y)
        std::memcpy(pFile + kHeaderSize + size_t(nHeight - 1 - y) * line,
                    pBGR + size_t(y) * size_t(nPitch), line);
    *pnBytes = fileSize;
    return pFile;
}

int MOX_WriteBMPFile(const char* szName, const uint8_t* pBGR, int nWidth, int nHeight,
                     int nPitch) {
    if (!szName) return 0;
    size_t nBytes = 0;
    std::unique_ptr<uint8_t, FreeDeleter> pFile(MOX_BMPImage(pBGR, nWidth, nHeight, nPitch, &nBytes));
    return pFile && MOX_WriteWholeFile(szName, pFile.get(), nBytes);
}
