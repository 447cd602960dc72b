// The Open Sound System's output device as the handheld's kernel has it: its path, the
// requests the sound driver makes and the structure one of them fills. Shared by the
// driver and the simulated console's device.
#ifndef MOX_OSSDSP_H
#define MOX_OSSDSP_H

#include <cstdint>

namespace oss {
constexpr const char* kDevicePath = "/dev/dsp";
// Requests with a read-write int argument, except GETOSPACE, which fills a Space.
constexpr unsigned long kSpeed = 0xC0045002;         // SNDCTL_DSP_SPEED
constexpr unsigned long kGetBlockSize = 0xC0045004;  // SNDCTL_DSP_GETBLKSIZE
constexpr unsigned long kSetFormat = 0xC0045005;     // SNDCTL_DSP_SETFMT
constexpr unsigned long kChannels = 0xC0045006;      // SNDCTL_DSP_CHANNELS
constexpr unsigned long kSetFragment = 0xC004500A;   // SNDCTL_DSP_SETFRAGMENT
constexpr unsigned long kGetOutSpace = 0x8010500C;   // SNDCTL_DSP_GETOSPACE
constexpr int kFormatS16LE = 0x10;                   // AFMT_S16_LE

// SETFRAGMENT's argument: the number of fragments in the upper half, the log2 of their
// size in the lower.
constexpr int FragmentRequest(int nFragments, int nSizeLog2) { return nFragments << 16 | nSizeLog2; }

// What GETOSPACE reports: whole fragments free, fragments in all, their size, bytes free.
struct Space {
    int32_t nFragments, nFragmentsTotal, nFragmentSize, nBytes;
};
}  // namespace oss

#endif  // MOX_OSSDSP_H
