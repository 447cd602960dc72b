// Progress bar of the recorder on standard error: frames done, frames per second of the
// recording itself, and the time left.
#ifndef RECORD_PROGRESS_H
#define RECORD_PROGRESS_H

#include <cstdint>

// Starts the clock of the recording for nTotal frames.
void RecordProgress_Start(uint32_t ulTotalFrames);
// Redraws the bar, at most ten times a second.
void RecordProgress_Update(uint32_t ulFramesDone);
// Draws the final state and ends the bar's line.
void RecordProgress_Finish(uint32_t ulFramesDone);

#endif  // RECORD_PROGRESS_H
