// The web page's presentation of the show, on top of the desktop backend compiled for the
// browser: the composed frame on the page's canvas, the pace of 60 frames a second with the
// browser's turn between frames, and the page's callbacks.
#ifndef MOX_WEBPAGE_H
#define MOX_WEBPAGE_H

#include <cstdint>

// Starts a show's presentation. ulStepFps non-zero plays on a clock that advances exactly
// 1000 / ulStepFps ms per presented frame instead of the real clock, and jumps ulStallMs
// after frame ulStallAt (non-zero), as after a page hidden for that long; ulHoldAt
// non-zero stops presenting after that frame (the picture stays).
void MOX_Web_Start(uint32_t ulStepFps, uint32_t ulHoldAt, uint32_t ulStallAt,
                   uint32_t ulStallMs);
// The program's present: composes the frame onto the canvas, tells the page
// (Module.onFrame with the frame's number) and waits until the next frame is due.
int MOX_Web_Present();
// Frames presented since MOX_Web_Start.
uint32_t MOX_Web_Frames();

#endif  // MOX_WEBPAGE_H
