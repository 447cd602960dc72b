// The embedded music module served to libmikmod through a memory reader, and the
// drivers and loader the show registers.
#include "music_reader.h"

#include <algorithm>
#include <vector>

MREADER g_MainMusic;
const unsigned char* g_pMainMusic = nullptr;
int g_nMainMusicLength = 0;
int g_nMainMusicPtr = 0;

namespace {
// Get never moves past the last byte, so it keeps its own account of the end: whether it
// has given the last byte since the position last moved, and whether it has been asked
// for a byte after that (a cut-off module read on by the loader), which is end of file.
bool s_bLastByteGiven = false;
bool s_bReadPastEnd = false;

void PositionMoved() {
    s_bLastByteGiven = false;
    s_bReadPastEnd = false;
}
}  // namespace

void PrepareMainMusicMREADER() {
    g_nMainMusicPtr = 0;
    PositionMoved();
    g_MainMusic.Seek = MIKMOD_MEM_SEEK;
    g_MainMusic.Tell = MIKMOD_MEM_TELL;
    g_MainMusic.Read = MIKMOD_MEM_READ;
    g_MainMusic.Get = MIKMOD_MEM_GET;
    g_MainMusic.Eof = MIKMOD_MEM_EOF;
}

int MIKMOD_MEM_SEEK(MREADER* pReader, long lOffset, int nWhence) {
    if (pReader != &g_MainMusic) return 1;
    long lBase;
    switch (nWhence) {
        case SEEK_SET: lBase = 0; break;
        case SEEK_CUR: lBase = g_nMainMusicPtr; break;
        case SEEK_END: lBase = g_nMainMusicLength; break;
        default: return 1;
    }
    // Limit to 0..length before adding, so that no offset can overflow the sum.
    if (lOffset > long(g_nMainMusicLength) - lBase)
        g_nMainMusicPtr = g_nMainMusicLength;
    else if (lOffset < -lBase)
        g_nMainMusicPtr = 0;
    else
        g_nMainMusicPtr = int(lBase + lOffset);
    PositionMoved();
    return 0;
}

long MIKMOD_MEM_TELL(MREADER* pReader) {
    return pReader == &g_MainMusic ? g_nMainMusicPtr : 0;
}

BOOL MIKMOD_MEM_READ(MREADER* pReader, void* pDest, size_t size) {
    if (pReader != &g_MainMusic || g_nMainMusicPtr >= g_nMainMusicLength) return 0;
    size_t n = size_t(g_nMainMusicLength - g_nMainMusicPtr);
    if (size < n) n = size;
    const unsigned char* pSrc = g_pMainMusic + g_nMainMusicPtr;
    unsigned char* pOut = static_cast<unsigned char*>(pDest);
    for (size_t i = 0; i < n; ++i) pOut[i] = pSrc[i];
    g_nMainMusicPtr += int(n);
    PositionMoved();
    return BOOL(n);
}

int MIKMOD_MEM_GET(MREADER* pReader) {
    if (pReader != &g_MainMusic) return 0;
    if (g_nMainMusicLength <= 0) return EOF;
    if (g_nMainMusicPtr < g_nMainMusicLength - 1) return g_pMainMusic[g_nMainMusicPtr++];
    // At the end every Get leaves the position on the last byte. The last byte is given
    // once; asked again, or at the length (after Seek or Read), there is no byte to give:
    // end of file, which Eof reports from then on.
    const bool bPast = g_nMainMusicPtr >= g_nMainMusicLength || s_bLastByteGiven;
    g_nMainMusicPtr = g_nMainMusicLength - 1;
    if (bPast) {
        s_bReadPastEnd = true;
        return EOF;
    }
    s_bLastByteGiven = true;
    return g_pMainMusic[g_nMainMusicPtr];
}

BOOL MIKMOD_MEM_EOF(MREADER* pReader) {
    if (pReader != &g_MainMusic) return 1;
    return g_nMainMusicPtr >= g_nMainMusicLength || s_bReadPastEnd ? 1 : 0;
}

UWORD RegisterMusicPlugins(MDRIVER* pDriver) {
    static std::vector<MDRIVER*> s_drivers;
    static bool s_bLoader = false;
    auto it = std::find(s_drivers.begin(), s_drivers.end(), pDriver);
    if (it == s_drivers.end()) {
        MikMod_RegisterDriver(pDriver);
        it = s_drivers.insert(s_drivers.end(), pDriver);
    }
    if (!s_bLoader) {
        MikMod_RegisterLoader(&load_it);
        s_bLoader = true;
    }
    return UWORD(it - s_drivers.begin() + 1);
}
