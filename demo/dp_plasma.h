// The plasma part's precomputed tables and drawing steps.
#ifndef DP_PLASMA_H
#define DP_PLASMA_H

#include <cstdint>

// Screen column / line mapped into the space of the ripple centres: (25 i - 2000) / 7.
extern int* g_lfx;
extern int* g_lfy;
// Per pixel (row-major, W x H): cos E, sin E, cos F, sin F scaled to +-1024.
struct PlasmaRecord {
    int nCosE, nSinE, nCosF, nSinF;
};
extern PlasmaRecord* g_modcs12;
extern uint16_t g_usPlasmaColor[36];
extern int g_bPlasmaPaint;

// Fills the palette and allocates and fills the three tables for a W x H picture
// (replacing tables of an earlier call). Returns 0, or 1 when memory runs out (the tables
// are then left null and the plasma is not drawn).
int PreComputePlasma(int nWidth, int nHeight);
// Draws the plasma window at time nTime into a picture of pitch nWidth. A size larger
// than the precomputed one, or missing tables, draws nothing.
void DrawPlasma(uint16_t* pPixels, unsigned nTime, int nWidth, int nHeight);
// Rounded-down square root.
uint32_t isqrt(uint32_t n);

// One frame: next draw buffer, cleared during the part's first three frames, then the
// plasma.
int Do_Plasma(uint32_t ulElapsedMs, int nDisplayMode);
uint16_t ConvertColTo16(int r, int g, int b);
int Div1024(int v);

#endif  // DP_PLASMA_H
