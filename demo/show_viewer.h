// What the viewer's keys ask of the show each frame: freeze the picture and the music
// (the demo clock paused as the menu pauses it), step one frame while frozen, and keep
// the layer records written on the debug console.
#ifndef SHOW_VIEWER_H
#define SHOW_VIEWER_H

#include <mikmod.h>

#include <cstdint>

// Show time one step adds (about one frame at 60 frames a second).
constexpr uint32_t SHOW_STEP_MS = 16;

// Takes this frame's viewer commands. Returns whether the show paints and mixes this
// frame: not while frozen, except once per step.
bool ShowViewer_BeginFrame(MODULE* pModule);
// After the frame's Paint: writes the layer records over the picture while asked to.
void ShowViewer_EndFrame();
// Back to a running show without records (a new show in the same process).
void ShowViewer_Reset();

#endif  // SHOW_VIEWER_H
