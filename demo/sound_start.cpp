// Starting libmikmod's sound output, with the silent fallback of the desktop program.
#include "sound_start.h"

#ifndef VORLANE_NO_SDL
#include <unistd.h>
#endif

#include <cstdio>

#include "music_reader.h"

namespace {
#ifdef VORLANE_NO_SDL
// The handheld binary opens its sound device directly; nothing else prints.
bool InitHoldingDiagnostics(const char* szParams) { return MikMod_Init(szParams) == 0; }
#else
// MikMod_Init with the standard error stream held in a temporary file: the sound
// libraries behind SDL (ALSA, for one) print pages of diagnostics while a missing device
// is tried. They are passed on when the device opens and dropped when it does not, since
// the caller then reports the failure in its own words.
bool InitHoldingDiagnostics(const char* szParams) {
    std::fflush(stderr);
    FILE* pHeld = std::tmpfile();
    const int fdSaved = pHeld ? dup(STDERR_FILENO) : -1;
    if (fdSaved < 0 || dup2(fileno(pHeld), STDERR_FILENO) < 0) {
        if (fdSaved >= 0) close(fdSaved);
        if (pHeld) std::fclose(pHeld);
        return MikMod_Init(szParams) == 0;
    }
    const bool bStarted = MikMod_Init(szParams) == 0;
    std::fflush(stderr);
    dup2(fdSaved, STDERR_FILENO);
    close(fdSaved);
    if (bStarted) {
        std::rewind(pHeld);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pHeld)) > 0)
            std::fwrite(buffer, 1, n, stderr);
    }
    std::fclose(pHeld);
    return bStarted;
}
#endif
}  // namespace

bool StartSound(const VorlanePlatform& platform) {
    md_device = RegisterMusicPlugins(platform.pSoundDriver);
    md_mixfreq = 22050;
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX | DMODE_SOFT_MUSIC;
    // Without this the locks do nothing while the driver's thread mixes.
    if (platform.bSoundThread) MikMod_InitThreads();
    if (InitHoldingDiagnostics(platform.szSoundParams ? platform.szSoundParams : "")) return true;
    if (!platform.pSilentSoundDriver) return false;

    std::fprintf(stderr, "vorlane: no sound device (%s): playing without sound\n",
                 MikMod_strerror(MikMod_errno));
    md_device = RegisterMusicPlugins(platform.pSilentSoundDriver);
    return MikMod_Init("") == 0;
}
