// libmikmod output driver for the handheld's Open Sound System device (/dev/dsp): 16-bit
// stereo at the mixing rate the program asks for (22050 Hz), written a fragment at a time
// as the device has room. It reaches the device through the backend's hardware door, so
// the simulated console's builds play through it too, on the simulation's sound device.
#ifndef MOX_GP2XOSS_H
#define MOX_GP2XOSS_H

#include <mikmod.h>

extern MDRIVER drv_gp2x_oss;

#endif  // MOX_GP2XOSS_H
