// Frame files: a composed blue-green-red frame as a bottom-up 24-bit BMP.
#include "mox_bmpFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "mox_littleEndian.h"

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

int MOX_WriteBMPFile(const char* szName, const uint8_t* pBGR, int nWidth, int nHeight,
                     int nPitch) {
    if (!szName || !pBGR || nWidth <= 0 || nHeight <= 0 || nPitch < nWidth * 3) return 0;
    // Widths of the outputs (320, 720) give lines that are already multiples of 4 bytes.
    const size_t line = size_t(nWidth) * 3;
    if (line % 4) return 0;
    const size_t fileSize = kHeaderSize + line * size_t(nHeight);
    std::unique_ptr<uint8_t, FreeDeleter> pFile(static_cast<uint8_t*>(std::malloc(fileSize)));
    if (!pFile) return 0;
    FillHeaders(pFile.get(), uint32_t(nWidth), uint32_t(nHeight));
    for (int y = 0; y < nHeight; ++y)
        std::memcpy(pFile.get() + kHeaderSize + size_t(nHeight - 1 - y) * line,
                    pBGR + size_t(y) * size_t(nPitch), line);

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
