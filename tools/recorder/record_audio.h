// The recording's sound: a libmikmod output driver that mixes exactly one frame's worth
// of samples per MikMod_Update, so the music advances with the virtual clock and not with
// real time, and the WAV file those samples go to.
#ifndef RECORD_AUDIO_H
#define RECORD_AUDIO_H

#include <mikmod.h>

#include <cstdint>

// Samples that frame nFrame of a recording at nFps frames per second carries at nRate
// samples per second: frame n ends at sample floor((n + 1) rate / fps), so after any
// number of frames the sound is less than one sample away from the picture.
uint32_t RecordAudio_FrameSamples(uint64_t ullFrame, uint32_t ulRate, uint32_t ulFps);

// Creates the WAV file (never through a symbolic link), whose header then counts every
// sample written, so the file stays valid however the recording ends; false with errno set
// when it cannot be created.
bool RecordAudio_Open(const char* szPath, uint32_t ulFps);
// The output driver to register with libmikmod.
MDRIVER* RecordAudio_Driver();
// Ends a presented frame: writes what MikMod_Update mixed during it, or silence when it
// was not called (silent show, pause, music over). false with errno set on a write error;
// the header then counts only the samples that were written.
bool RecordAudio_EndFrame();
// Sample frames written so far, and their rate (0 until libmikmod started the driver).
uint64_t RecordAudio_SamplesWritten();
uint32_t RecordAudio_Rate();
// Closes the file; false with errno set on an error.
bool RecordAudio_Close();

#endif  // RECORD_AUDIO_H
