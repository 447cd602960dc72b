// Writing a composed frame as a 24-bit BMP file (both programs' frame dumps).
#ifndef MOX_BMPFILE_H
#define MOX_BMPFILE_H

#include <cstddef>
#include <cstdint>

// The whole file of nWidth x nHeight pixels of three bytes blue, green, red, rows nPitch
// bytes apart starting at pBGR, as a bottom-up 24-bit bitmap, in memory from malloc (the
// caller frees it) with its size in *pnBytes; null when the size is unusable or memory
// runs out.
uint8_t* MOX_BMPImage(const uint8_t* pBGR, int nWidth, int nHeight, int nPitch,
                      size_t* pnBytes);

// Writes that bitmap as the file szName, through a temporary name and never through a
// symbolic link (see MOX_WriteWholeFile). Returns 1 when the whole file was written; 0
// otherwise (errno set when the file was the cause), leaving no partial file behind.
int MOX_WriteBMPFile(const char* szName, const uint8_t* pBGR, int nWidth, int nHeight,
                     int nPitch);

#endif  // MOX_BMPFILE_H
