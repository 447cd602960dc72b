// libmikmod output driver for the handheld's Open Sound System device (/dev/dsp): 16-bit
// stereo at the mixing rate the program asks for (22050 Hz), written a fragment at a time
// as the device has room. Built only into the handheld binary.
#ifndef MOX_GP2XOSS_H
#define MOX_GP2XOSS_H

#include <mikmod.h>

extern MDRIVER drv_gp2x_oss;

#endif  // MOX_GP2XOSS_H
