// Starting libmikmod's sound output for the show.
#ifndef VORLANE_SOUND_START_H
#define VORLANE_SOUND_START_H

#include "vorlane_main.h"

// Registers the platform's output driver and the module loader, sets the mixer up and
// calls MikMod_Init. When the driver finds no sound device and the platform has a silent
// driver, says so in one line on stderr and starts that one instead. Whatever the sound
// libraries print while a device is tried stays off the terminal unless it opens.
// Returns true when an output started; otherwise MikMod_errno tells why.
bool StartSound(const VorlanePlatform& platform);

#endif  // VORLANE_SOUND_START_H
