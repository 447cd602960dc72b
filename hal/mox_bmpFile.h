// Writing a composed frame as a 24-bit BMP file (both programs' frame dumps).
#ifndef MOX_BMPFILE_H
#define MOX_BMPFILE_H

#include <cstdint>

// Writes nWidth x nHeight pixels of three bytes blue, green, red, rows nPitch bytes apart
// starting at pBGR, as a bottom-up 24-bit bitmap named szName. Returns 1 when the whole
// file was written; 0 otherwise, leaving no partial file behind.
int MOX_WriteBMPFile(const char* szName, const uint8_t* pBGR, int nWidth, int nHeight,
                     int nPitch);

#endif  // MOX_BMPFILE_H
