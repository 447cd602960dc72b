// The simulated MMSP2's scan-out: reads the display controller's and the mixer's
// registers, its table memories and video memory the way the hardware does, rebuilds from
// them a display state of its own and composes the picture with the shared
// compositor. This is what a screen attached to the simulated console would show.
#ifndef MOX_GP2XSIMDISPLAY_H
#define MOX_GP2XSIMDISPLAY_H

#include <cstdint>

#include "mox_layerModel.h"

// Rebuilds the simulated display's own state (display mode, RGB layer and regions, YUV
// regions and scalers, colour adjustment, OSD, SPU, cursor, gamma) from the simulated
// registers. Addresses are turned back into video-memory offsets. The program's display
// state is never touched.
void MOX_GP2XSimDisplay_Decode();
// The state the last decode built.
const MOX_DisplayState& MOX_GP2XSimDisplay_State();

// Decodes the registers and composes the current picture into pOut (at least
// MOX_MAX_OUTPUT_PIXELS x 3 bytes, blue-green-red, rows of width x 3 bytes); writes the
// output size. MOX_OK, or MOX_ERR_FAILED with a null pointer.
int MOX_GP2XSimDisplay_Compose(uint8_t* pOut, int* pnWidth, int* pnHeight);

// The frame the program presents after its vertical sync, for vorlane_gp2x on the
// simulation: composes it; shows it in a window when VORLANE_SIM_WINDOW is set (not 0),
// whose keys then hold the buttons; and, when VORLANE_SIM_DUMP names a file prefix, writes
// it as "<prefix>_NNNNNN.bmp" (numbered from 0), or as "<folder>/frame_NNNNNN.bmp" when it
// names an existing folder. A dump that cannot be written is told on
// stderr and asks the show to end with a failure (MOX_QUIT_FAILURE); 0 then, else 1.
int MOX_GP2XSimDisplay_Present();
// The last composed frame (720 x 576 x 3 bytes of room) and its size.
const uint8_t* MOX_GP2XSimDisplay_Frame(int* pnWidth, int* pnHeight);

#endif  // MOX_GP2XSIMDISPLAY_H
