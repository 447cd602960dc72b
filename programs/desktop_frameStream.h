// vorlane_desktop's frame stream and paced run, for the comparison with the handheld
// program, switched on by environment variables:
//   VORLANE_DESKTOP_STREAM=PATH  writes every presented frame with its layer records to
//                                PATH (a file or a pipe such as /dev/fd/3; never a terminal)
//   VORLANE_DESKTOP_PACE=PATH    plays on the handheld program's frame stream read from
//                                PATH: every pass of the frame loop on the clock of that
//                                pass's frame, with the comparison's scripted buttons, in
//                                the display mode its frame size gives (LCD, NTSC or PAL
//                                TV), quitting where the stream ends
#ifndef DESKTOP_FRAMESTREAM_H
#define DESKTOP_FRAMESTREAM_H

#include "vorlane_main.h"

// Reads the variables and sets the run up (present, clock, buttons, TV mode). 0 when the
// show may start; 1 when the paced stream cannot be used, 2 when a variable is wrong
// (after saying why).
int DesktopStream_Start(VorlanePlatform* pPlatform);
// Closes the streams after the show; the exit status: nStatus, or 1 when the frame stream
// could not be written whole or the paced stream was broken.
int DesktopStream_Finish(int nStatus);

#endif  // DESKTOP_FRAMESTREAM_H
