// A libmikmod reader that serves the embedded music module from memory.
#ifndef MUSIC_READER_H
#define MUSIC_READER_H

#include <mikmod.h>

extern MREADER g_MainMusic;
extern const unsigned char* g_pMainMusic;
extern int g_nMainMusicLength;
extern int g_nMainMusicPtr;

// Position 0 and the five callbacks; the caller sets the data pointer and the length.
void PrepareMainMusicMREADER();

// The callbacks. Each answers a reader other than g_MainMusic without touching the
// position: Seek 1, Tell 0, Read 0, Get 0, Eof 1.
int MIKMOD_MEM_SEEK(MREADER* pReader, long lOffset, int nWhence);  // 0 ok, 1 failure
long MIKMOD_MEM_TELL(MREADER* pReader);
BOOL MIKMOD_MEM_READ(MREADER* pReader, void* pDest, size_t size);  // bytes copied
int MIKMOD_MEM_GET(MREADER* pReader);  // 0..255; never moves past the last byte
BOOL MIKMOD_MEM_EOF(MREADER* pReader);

// Registers the output driver and the Impulse Tracker loader with libmikmod, each only
// once per process, and returns the driver's number for md_device. libmikmod keeps every
// driver it is given in one list for the life of the process, links them in without
// checking for repeats (a second registration ties the list into a loop) and opens the
// md_device-th of them, so a second show in one process must select its driver by number.
UWORD RegisterMusicPlugins(MDRIVER* pDriver);

#endif  // MUSIC_READER_H
