// The splash part's colour strip and logo renderers.
#ifndef DP_SPLASHMOX_H
#define DP_SPLASHMOX_H

#include <cstdint>

// 1 once draw buffer 0 has been cleared (once per run).
extern int g_bMoxLogoInit;

// The colour strip: entries of 3 bytes in the order blue, green, red.
constexpr int DP_STRIP_LENGTH = 1390;

// A stop of a gradient: position 0..10000 along its segment, colour 0x00RRGGBB.
struct MOX_ColorStop {
    int nPosition;
    uint32_t ulColor;
};

// Builds the strip of the frame at ulElapsedMs (cleared first). Returns 0 when the frame
// draws nothing (after 10000 ms), 1 otherwise.
int MOX_DP_SplashMox_FillStrip(unsigned char* pStrip, uint32_t ulElapsedMs);

// Adds the gradient through pStops, laid from nStart over nSpan entries, to the strip,
// each channel saturating at 255. Entries outside 0..nLength-1 are skipped; segment ends
// are exclusive.
void MOX_DP_SplashMox_DrawColorStrip(unsigned char* pStrip, int nLength, int nStart,
                                     unsigned nSpan, const MOX_ColorStop* pStops, int nStops);

// Draws the logo codes (ended by a code 0, lines of 360 pixels) in RGB565 at video offset
// ulOffset, colouring each pixel from the strip. On the LCD (bLcd) only the middle 320
// columns are drawn at a pitch of 320 pixels, on TV all 360 at a pitch of 360. Returns 1.
int MOX_DrawSingleSegment(int bLcd, unsigned long ulOffset, const unsigned short* pCodes,
                          const unsigned char* pStrip, int nStripLength);
// The same logo as 3-byte pixels without line wrapping: strip entry
// ((code & 0xFF) * (ulScale & 0xFFFFFF)) >> 8 times the band number / 16. Pixels whose
// entry lies beyond nStripLength are left alone. Returns 1.
int MOX_DrawMultiSegment(unsigned long ulOffset, const unsigned short* pCodes,
                         const unsigned char* pStrip, unsigned long ulScale, int nStripLength);

#endif  // DP_SPLASHMOX_H
