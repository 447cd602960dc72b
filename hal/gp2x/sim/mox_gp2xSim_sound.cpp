// The simulated sound device (/dev/dsp): an Open Sound System output that takes 16-bit
// little-endian samples into a buffer of fragments and plays them at the simulated
// clock's pace. Writes never wait: they take what fits.
#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "mox_gp2xHw.h"
#include "mox_gp2xSim_internal.h"
#include "mox_ossDsp.h"

namespace {
constexpr int kHandle = 9;  // below the event devices' handles
constexpr int kRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000};

struct Sound {
    bool bOpen = false;
    int nFlags = 0;
    int nFragments = 16, nFragmentLog2 = 12;  // until the program asks for others
    int nChannels = 1, nRate = 8000;
    bool bPlaying = false;           // from the first write on
    uint64_t ullWritten = 0;         // bytes taken since the open
    uint64_t ullPlayed = 0;          // bytes played since the open
    uint64_t ullSinceUs = 0;         // clock when ullPlayedAtSince had played
    uint64_t ullPlayedAtSince = 0;
    uint32_t ulUnderruns = 0;
    std::vector<uint8_t> written;    // every byte taken since the reset
};
Sound s_sound;

uint64_t BytesPerSecond() { return uint64_t(s_sound.nRate) * uint64_t(s_sound.nChannels) * 2; }
uint64_t Capacity() { return uint64_t(s_sound.nFragments) << s_sound.nFragmentLog2; }

// Plays what the clock has passed since the last look. A buffer that runs dry stops the
// playback until the next write, as a real device's would.
void Play() {
    if (!s_sound.bPlaying) return;
    const uint64_t ullNow = SimClock_Now();
    const uint64_t ullDue =
        s_sound.ullPlayedAtSince + (ullNow - s_sound.ullSinceUs) * BytesPerSecond() / 1000000;
    if (ullDue < s_sound.ullWritten || !s_sound.bOpen) {
        s_sound.ullPlayed = ullDue & ~uint64_t(2 * s_sound.nChannels - 1);
        return;
    }
    s_sound.ullPlayed = s_sound.ullWritten;
    s_sound.bPlaying = false;
    ++s_sound.ulUnderruns;
}

uint64_t FreeBytes() {
    Play();
    return Capacity() - (s_sound.ullWritten - s_sound.ullPlayed);
}

int NearestRate(int nAsked) {
    int nBest = kRates[0];
    for (int r : kRates)
        if (std::abs(r - nAsked) < std::abs(nBest - nAsked)) nBest = r;
    return nBest;
}

// Fragments of 2^7..2^16 bytes, 2..256 of them, as OSS devices allow.
void SetFragments(int nRequest) {
    s_sound.nFragmentLog2 = std::clamp(nRequest & 0xFFFF, 7, 16);
    s_sound.nFragments = std::clamp(nRequest >> 16 & 0xFFFF, 2, 256);
}

void SaveWritten() {
    const std::string& path = g_sim.config.szSoundFile;
    if (path.empty() || !s_sound.ullWritten) return;  // a look whether the device is there
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool bOk = f && std::fwrite(s_sound.written.data(), 1, s_sound.written.size(), f) ==
                              s_sound.written.size();
    if ((f && std::fclose(f) != 0) || !bOk) {
        std::fprintf(stderr, "gp2x simulation: cannot write the sound to %s\n", path.c_str());
        return;
    }
    // How the sound kept time: what played of it, and the gaps. (Counts in unsigned long:
    // the handheld's small C library prints no 64-bit numbers.)
    std::fprintf(stderr,
                 "gp2x simulation: sound device: %lu bytes written, %lu played at %d Hz, "
                 "%lu underruns\n",
                 (unsigned long)s_sound.ullWritten, (unsigned long)s_sound.ullPlayed,
                 s_sound.nRate, (unsigned long)s_sound.ulUnderruns);
}
}  // namespace

void SimSound_Reset() { s_sound = Sound{}; }

int SimSound_Open(int nFlags) {
    if (s_sound.bOpen || !g_sim.config.bSoundDevice) return -1;  // one user at a time
    std::vector<uint8_t> written = std::move(s_sound.written);
    s_sound = Sound{};
    s_sound.written = std::move(written);
    s_sound.bOpen = true;
    s_sound.nFlags = nFlags;
    ++g_sim.nOpenHandles;
    return kHandle;
}

bool SimSound_Owns(int hDevice) { return s_sound.bOpen && hDevice == kHandle; }

long SimSound_Write(const void* pBuffer, size_t nBytes) {
    const uint64_t ullTaken = std::min<uint64_t>(nBytes, FreeBytes());
    if (!ullTaken) return -1;  // the device is full: EAGAIN
    const auto* p = static_cast<const uint8_t*>(pBuffer);
    s_sound.written.insert(s_sound.written.end(), p, p + ullTaken);
    if (!s_sound.bPlaying) {
        s_sound.bPlaying = true;
        s_sound.ullSinceUs = SimClock_Now();
        s_sound.ullPlayedAtSince = s_sound.ullPlayed;
    }
    s_sound.ullWritten += ullTaken;
    return long(ullTaken);
}

int SimSound_Control(unsigned long ulRequest, void* pArgument) {
    if (!pArgument) return -1;
    int& n = *static_cast<int*>(pArgument);
    switch (ulRequest) {
    case oss::kSetFragment:
        if (s_sound.ullWritten) return -1;  // only before the first write
        SetFragments(n);
        return 0;
    case oss::kSetFormat:
        n = oss::kFormatS16LE;  // the only format this device plays
        return 0;
    case oss::kChannels:
        if (n != 1 && n != 2) n = 2;
        s_sound.nChannels = n;
        return 0;
    case oss::kSpeed:
        if (n <= 0) return -1;
        s_sound.nRate = n = NearestRate(n);
        return 0;
    case oss::kGetBlockSize:
        n = 1 << s_sound.nFragmentLog2;
        return 0;
    case oss::kGetOutSpace: {
        auto* pSpace = static_cast<oss::Space*>(pArgument);
        const uint64_t ullFree = FreeBytes();
        pSpace->nFragmentSize = 1 << s_sound.nFragmentLog2;
        pSpace->nFragmentsTotal = s_sound.nFragments;
        pSpace->nFragments = int(ullFree >> s_sound.nFragmentLog2);
        pSpace->nBytes = int(ullFree);
        return 0;
    }
    default:
        return -1;
    }
}

// What is still in the buffer when the program lets go is not played.
void SimSound_Close() {
    Play();
    s_sound.bOpen = false;
    --g_sim.nOpenHandles;
    SaveWritten();
}

const std::vector<uint8_t>& MOX_GP2XSim_SoundWritten() { return s_sound.written; }

MOX_GP2XSimSound MOX_GP2XSim_SoundState() {
    if (s_sound.bOpen) Play();
    return {s_sound.bOpen,  s_sound.nFlags,     s_sound.nRate,       s_sound.nChannels,
            s_sound.nFragments, 1 << s_sound.nFragmentLog2, s_sound.ullWritten,
            s_sound.ullPlayed,  s_sound.ulUnderruns};
}
