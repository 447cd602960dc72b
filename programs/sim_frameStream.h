// vorlane_gp2x on the simulated console: the frame stream and the scripted run that the
// comparison with the desktop program plays, switched on by environment variables.
//   VORLANE_SIM_STREAM=PATH   writes every presented frame with its layer records to PATH
//                             (a file or a pipe such as /dev/fd/3; never a terminal)
//   VORLANE_SIM_SCRIPT=SECS   plays the comparison's run: a real-time clock that counts
//                             displayed frames, the scripted buttons, and the quit
//                             combination after SECS seconds (0: the whole show)
#ifndef SIM_FRAMESTREAM_H
#define SIM_FRAMESTREAM_H

// Reads the variables and sets the simulation up before the show starts. 0 when the show
// may start; 2 (the exit status of a wrong invocation) after saying what is wrong.
int SimStream_Start();
// The program's present: the simulated display's frame (window, dumps), then the stream.
int SimStream_Present();
// Closes the stream after the show; the program's exit status: nStatus, or 1 when the
// stream could not be written whole.
int SimStream_Finish(int nStatus);

#endif  // SIM_FRAMESTREAM_H
