// A window on the simulated console's screen, for developers of programs on this library.
#ifndef MOX_GP2XSIMWINDOW_H
#define MOX_GP2XSIMWINDOW_H

#include <cstdint>

// Shows one composed frame (blue, green, red; rows of nWidth x 3 bytes) in an SDL window
// of its size, then holds the buttons whose keys are down (the desktop program's key map;
// Escape or closing the window hold L and R, the quit combination). Returns 0 when no
// window can be opened (said once on standard error), 1 otherwise.
int MOX_GP2XSimWindow_Show(const uint8_t* pBGR, int nWidth, int nHeight);

#endif  // MOX_GP2XSIMWINDOW_H
