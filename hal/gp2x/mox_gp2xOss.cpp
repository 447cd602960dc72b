// The handheld's sound output for libmikmod: OSS on /dev/dsp.
#include "mox_gp2xOss.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "mox_gp2xHw.h"
#include "mox_ossDsp.h"

namespace {
// Eight fragments of 1 KiB: about 93 ms of 22050 Hz 16-bit stereo, enough to ride over a
// slow frame without the music lagging the picture noticeably.
constexpr int kFragments = oss::FragmentRequest(8, 10);
// Fragments mixed in one update at most: a steady rate a little above what a frame at 50
// or 60 Hz plays (1.4-1.8 KiB), so an empty device (at the start, after the pause menu)
// fills over some frames instead of costing one frame the mixing of all eight.
constexpr int kMaxFragmentsPerUpdate = 2;

int s_hDsp = -1;
SBYTE* s_pFragment = nullptr;
int s_nFragmentSize = 0;

BOOL Oss_IsPresent() {
    const int h = MOX_GP2XHw_OpenDevice(oss::kDevicePath, O_WRONLY | O_NONBLOCK);
    if (h < 0) return 0;
    MOX_GP2XHw_CloseDevice(h);
    return 1;
}

void Oss_Close() {
    if (s_hDsp >= 0) MOX_GP2XHw_CloseDevice(s_hDsp);
    s_hDsp = -1;
    std::free(s_pFragment);
    s_pFragment = nullptr;
}

// Sets one device property; the device may answer with the value it chose instead.
bool Oss_Set(unsigned long ulRequest, int* pnValue) {
    return MOX_GP2XHw_ControlDevice(s_hDsp, ulRequest, pnValue) == 0;
}

int Oss_Init() {
    // Non-blocking: a write never holds the frame up; Update writes what the device has
    // room for.
    s_hDsp = MOX_GP2XHw_OpenDevice(oss::kDevicePath, O_WRONLY | O_NONBLOCK);
    if (s_hDsp < 0) {
        MikMod_errno = MMERR_OPENING_AUDIO;
        return 1;
    }
    int nFragments = kFragments, nFormat = oss::kFormatS16LE, nChannels = 2, nSpeed = md_mixfreq;
    Oss_Set(oss::kSetFragment, &nFragments);  // a wish only: the device keeps its own if it must
    if (!Oss_Set(oss::kSetFormat, &nFormat) || nFormat != oss::kFormatS16LE) {
        MikMod_errno = MMERR_16BIT_ONLY;
        Oss_Close();
        return 1;
    }
    if (!Oss_Set(oss::kChannels, &nChannels) || nChannels != 2) {
        MikMod_errno = MMERR_STEREO_ONLY;
        Oss_Close();
        return 1;
    }
    if (!Oss_Set(oss::kSpeed, &nSpeed) || nSpeed <= 0) {
        MikMod_errno = MMERR_OSS_SETSPEED;
        Oss_Close();
        return 1;
    }
    md_mixfreq = UWORD(nSpeed);
    md_mode |= DMODE_16BITS | DMODE_STEREO;
    if (!Oss_Set(oss::kGetBlockSize, &s_nFragmentSize) || s_nFragmentSize <= 0) s_nFragmentSize = 1024;
    s_pFragment = static_cast<SBYTE*>(std::malloc(size_t(s_nFragmentSize)));
    if (!s_pFragment) {
        MikMod_errno = MMERR_OUT_OF_MEMORY;
        Oss_Close();
        return 1;
    }
    if (VC_Init()) {
        Oss_Close();
        return 1;
    }
    return 0;
}

void Oss_Exit() {
    VC_Exit();
    Oss_Close();
}

// Fills the fragments the device has room for, a few at most; never waits for the device.
void Oss_Update() {
    if (s_hDsp < 0) return;
    oss::Space space{};
    int nFree = 1;
    if (MOX_GP2XHw_ControlDevice(s_hDsp, oss::kGetOutSpace, &space) == 0) nFree = space.nFragments;
    nFree = std::min(nFree, kMaxFragmentsPerUpdate);
    for (int i = 0; i < nFree; ++i) {
        const ULONG ulBytes = VC_WriteBytes(s_pFragment, ULONG(s_nFragmentSize));
        if (MOX_GP2XHw_WriteDevice(s_hDsp, s_pFragment, ulBytes) < 0) break;
    }
}

int Oss_Reset() {
    Oss_Exit();
    return Oss_Init();
}
}  // namespace

MDRIVER drv_gp2x_oss = {
    nullptr,
    "GP2X OSS",
    "GP2X Open Sound System output v1.0",
    0, 255,
    "gp2xoss",
    nullptr,
    nullptr,
    Oss_IsPresent,
    VC_SampleLoad,
    VC_SampleUnload,
    VC_SampleSpace,
    VC_SampleLength,
    Oss_Init,
    Oss_Exit,
    Oss_Reset,
    VC_SetNumVoices,
    VC_PlayStart,
    VC_PlayStop,
    Oss_Update,
    nullptr,
    VC_VoiceSetVolume,
    VC_VoiceGetVolume,
    VC_VoiceSetFrequency,
    VC_VoiceGetFrequency,
    VC_VoiceSetPanning,
    VC_VoiceGetPanning,
    VC_VoicePlay,
    VC_VoiceStop,
    VC_VoiceStopped,
    VC_VoiceGetPosition,
    VC_VoiceRealVolume,
};
