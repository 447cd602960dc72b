// What vorlane_desktop does differently on each system: its sound output, the console it
// writes to, and the environment variables its --help lists for them.
#ifndef DESKTOP_PLATFORM_H
#define DESKTOP_PLATFORM_H

#include "vorlane_main.h"

// Called first in main: sets up the console the program writes to, and how the system
// sees the program's window.
void DesktopPlatform_Start();

// Fills in the sound output of *pPlatform: libmikmod's driver of this system and its
// settings.
void DesktopPlatform_SetSound(VorlanePlatform* pPlatform);

// The lines of --help for the environment variables that are this system's own.
extern const char DESKTOP_PLATFORM_ENVIRONMENT[];

#endif  // DESKTOP_PLATFORM_H
