// Drawing toolkit shared by the demo parts: triple-buffered RGB draw buffers, dot-morph
// picture preparation, the curlicue walker, the zooming text strip and its glyph strings,
// plus general routines the show does not call (line, triangle, sprites, rotations).
// Everything draws straight into video memory; 16-bit pixels are RGB565.
#ifndef DP_EFFECTS_H
#define DP_EFFECTS_H

#include <cstdint>

#include "show_sheet.h"

// ---------------------------------------------------------------------------------------
// Draw buffers: three 360 x 288 x 16-bit pictures in video memory. A part draws a picture
// of its current width and height at the start of a buffer, pitch = width.
// ---------------------------------------------------------------------------------------
// (DP_DRAW_BUFFER, DP_DRAW_BUFFER_BYTES: show_sheet.h)

// Index of the buffer the RGB layer shows; the rotation runs on from part to part.
extern int g_nRGB_Buffer_Index;

// Shows the buffer drawn during the previous call (RGB start address), advances the
// rotation and returns the offset of the buffer to draw the next picture into.
int SetRGBBuffer();
// Video base + the offset rounded down to even, as a pixel pointer.
uint16_t* DP_PixelsAt(uint32_t ulOffset);

int _absInt(int v);

// ---------------------------------------------------------------------------------------
// Dot-morph pictures. A record is 4 bytes: x, y, RGB565 high byte first. Positions are
// packed (y << 16) + x; colours are spread (red bits 21-25, green 10-15, blue 0-4) so that
// weighted sums of them cannot carry from one field into the next.
// ---------------------------------------------------------------------------------------
// Allocates nCount positions and nCount colours and fills them from the records, reusing
// the records from the first one when nCount exceeds nRecords. Returns 0; returns 1 and
// leaves both pointers null when an argument is null, a count is not positive or memory
// runs out.
int MorphPixels_Prepare(const unsigned char* pData, int nRecords, uint32_t** ppPositions,
                        uint32_t** ppColors, int nCount);
// Frees each array that is not null and sets its pointer to null.
void MorphPixels_UnPrepare(uint32_t** ppPositions, uint32_t** ppColors);

// ---------------------------------------------------------------------------------------
// One curlicue walk from (nStartX, nStartY), darkening what it passes: the pixel under the
// walker AND usCenterMask, its four neighbours AND usNeighbourMask. Indices wrap modulo
// nWidth x nHeight (a torus), so nothing outside the picture is touched. usStepLength is
// the step in 1/8192 pixel (at most 32767); nStartAngle is in 1/32768 of a turn; the
// heading's modulation repeats every nPeriod of nTime. A picture without pixels or a
// period that is not positive draws nothing.
// ---------------------------------------------------------------------------------------
void DrawCurlicueFractal(int nTime, uint16_t* pBuffer, int nWidth, int nHeight, int nStartX,
                         int nStartY, int nSteps, uint16_t usStepLength,
                         uint16_t usCenterMask, uint16_t usNeighbourMask, int nStartAngle,
                         int nPeriod);

// ---------------------------------------------------------------------------------------
// Zooming text strip
// ---------------------------------------------------------------------------------------
constexpr int DP_FONT_GLYPHS = 27;  // a..z and the space
constexpr int DP_GLYPH_SIZE = 32;   // 32 x 32 RGB565 pixels, row-major
// The scroller font: DP_FONT_GLYPHS glyphs one after another; null until the scroller
// builds it.
extern uint16_t* g_usFontTable;

// Draws glyphs pGlyphs[0..nGlyphs-1] of g_usFontTable, opaque, into a picture of pitch
// nWidth. nStep is the source step per screen pixel in 1/256 glyph pixel (magnification
// 256 / nStep), nX the start in half glyph pixels (negative starts left of the picture),
// nY the start line in units of nStep / 256 lines. Nothing is drawn when the top line
// lies outside the picture, nStep is not positive or the font is missing; glyph indices
// outside 0..26 leave their pixels alone.
void DrawText16(uint16_t* pBuffer, int nWidth, int nHeight, const char* pGlyphs, int nGlyphs,
                int nX, int nY, int nStep);

// Appends for each character of szText that is a letter or a space (any case) its glyph
// index 0..26; other characters are dropped. Writes at most nMaxGlyphs indices (no
// terminator) and returns how many it wrote.
int GetScrollerString(const char* szText, char* pGlyphs, int nMaxGlyphs);

// ---------------------------------------------------------------------------------------
// General routines the show does not call
// ---------------------------------------------------------------------------------------
// Line from (x1, y1) to (x2, y2), both ends included, clipped to the picture.
void DrawLine16(uint16_t* pBuffer, int nWidth, int nHeight, int x1, int y1, int x2, int y2,
                uint16_t usColor);
// Flat-filled triangle, clipped to the picture.
void DrawFillTri(uint16_t* pBuffer, int nWidth, int nHeight, int x1, int y1, int x2, int y2,
                 int x3, int y3, uint16_t usColor);

// Rotation by three angles in tenths of a degree into nine floats, row-major.
void compute_rotation_matrix(int a, int b, int c, float* m);
// (x, y, z) := m (x, y, z), each result truncated to an integer.
void apply_rotation_matrix(int* px, int* py, int* pz, const float* m);
// m := m n.
void combine_rotation(float* m, const float* n);
void compute_translation(int* px, int* py, int* pz, int dx, int dy, int dz);

// Copies an nSrcW x nSrcH sprite of 8-bit pixels (pitch nSrcW) to (x, y) of an
// nDstW x nDstH picture (pitch nDstW), clipped on all four edges. With bKeyed, source
// bytes equal to ucKey leave the destination alone. The W8 variant writes each byte b as
// the 16-bit unit (b << 8) | b.
void DrawSprite8(uint8_t* pDst, int nDstW, int nDstH, int x, int y, const uint8_t* pSrc,
                 int nSrcW, int nSrcH, int bKeyed, uint8_t ucKey);
void DrawSpriteW8(uint16_t* pDst, int nDstW, int nDstH, int x, int y, const uint8_t* pSrc,
                  int nSrcW, int nSrcH, int bKeyed, uint8_t ucKey);
// 16-bit sprites are not supported: takes no action.
void DrawSprite16();

#endif  // DP_EFFECTS_H
