// Recording's sound: libmikmod's software mixer driven frame by frame into a WAV file.
#include "record_audio.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "mox_littleEndian.h"
#include "mox_safeFile.h"

namespace {
constexpr long kWavHeaderSize = 44;

struct AudioState {
    int fd = -1;
    uint32_t ulFps = 60;
    uint32_t ulRate = 0;  // set when libmikmod starts the driver
    uint32_t ulChannels = 2;
    uint32_t ulBytesPerSample = 2;
    uint64_t ullFrame = 0;     // frame being recorded
    uint64_t ullSamples = 0;   // sample frames in the file
    bool bMixed = false;       // this frame's block is already in the buffer
    std::vector<SBYTE> block;  // one frame's samples
};
AudioState s_audio;
MDRIVER s_driver;

uint32_t BlockBytes() {
    return RecordAudio_FrameSamples(s_audio.ullFrame, s_audio.ulRate, s_audio.ulFps) *
           s_audio.ulChannels * s_audio.ulBytesPerSample;
}

int DriverInit() {
    s_audio.ulRate = md_mixfreq;
    s_audio.ulChannels = md_mode & DMODE_STEREO ? 2 : 1;
    s_audio.ulBytesPerSample = md_mode & DMODE_16BITS ? 2 : 1;
    if (md_mode & DMODE_FLOAT) {
        MikMod_errno = MMERR_INITIALIZING_MIXER;  // this writer stores integer PCM only
        return 1;
    }
    // The largest block: one second's samples at one frame per second.
    s_audio.block.assign(size_t(s_audio.ulRate) * s_audio.ulChannels * s_audio.ulBytesPerSample,
                         0);
    return drv_nos.Init();
}

// Called by MikMod_Update: mix this frame's samples now; the frame's end writes them.
void DriverUpdate() {
    if (s_audio.bMixed) return;
    VC_WriteBytes(s_audio.block.data(), BlockBytes());
    s_audio.bMixed = true;
}

// The header, written in place: it always counts exactly the samples already in the file,
// so the file is a valid WAV however the recording ends.
bool WriteHeader() {
    const uint32_t ulRate = s_audio.ulRate ? s_audio.ulRate : 22050;
    const uint32_t ulAlign = s_audio.ulChannels * s_audio.ulBytesPerSample;
    const uint32_t ulData = uint32_t(s_audio.ullSamples * ulAlign);
    uint8_t h[kWavHeaderSize];
    std::memcpy(h, "RIFF", 4);
    MOX_PutLE32(h + 4, 36 + ulData);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    MOX_PutLE32(h + 16, 16);
    MOX_PutLE16(h + 20, 1);  // integer PCM
    MOX_PutLE16(h + 22, s_audio.ulChannels);
    MOX_PutLE32(h + 24, ulRate);
    MOX_PutLE32(h + 28, ulRate * ulAlign);
    MOX_PutLE16(h + 32, ulAlign);
    MOX_PutLE16(h + 34, s_audio.ulBytesPerSample * 8);
    std::memcpy(h + 36, "data", 4);
    MOX_PutLE32(h + 40, ulData);
    ssize_t n;
    while ((n = pwrite(s_audio.fd, h, sizeof h, 0)) < 0 && errno == EINTR) {
    }
    if (n >= 0 && n != ssize_t(sizeof h)) errno = ENOSPC;
    return n == ssize_t(sizeof h);
}
}  // namespace

uint32_t RecordAudio_FrameSamples(uint64_t ullFrame, uint32_t ulRate, uint32_t ulFps) {
    return uint32_t((ullFrame + 1) * ulRate / ulFps - ullFrame * ulRate / ulFps);
}

bool RecordAudio_Open(const char* szPath, uint32_t ulFps) {
    s_audio = AudioState{};
    s_audio.ulFps = ulFps;
    s_audio.fd = MOX_OpenOutputFile(szPath);
    if (s_audio.fd < 0) return false;
    // Data is appended after the header.
    return WriteHeader() && lseek(s_audio.fd, 0, SEEK_END) == kWavHeaderSize;
}

MDRIVER* RecordAudio_Driver() {
    s_driver = drv_nos;
    s_driver.next = nullptr;
    s_driver.Name = "Recorder";
    s_driver.Alias = "record";
    s_driver.Init = DriverInit;
    s_driver.Update = DriverUpdate;
    return &s_driver;
}

bool RecordAudio_EndFrame() {
    if (s_audio.ulRate == 0) return true;  // the sound never started: nothing to keep in step
    const uint32_t ulBytes = BlockBytes();
    if (!s_audio.bMixed) {
        // Silence: 0 in 16-bit samples, the midpoint 0x80 in unsigned 8-bit ones.
        std::memset(s_audio.block.data(), s_audio.ulBytesPerSample == 2 ? 0 : 0x80, ulBytes);
    }
    s_audio.bMixed = false;
    ++s_audio.ullFrame;
    const uint32_t ulAlign = s_audio.ulChannels * s_audio.ulBytesPerSample;
    const size_t nWritten = MOX_WriteAll(s_audio.fd, s_audio.block.data(), ulBytes);
    const int nErr = errno;
    // Only whole samples that reached the file are counted; a torn last sample is cut off
    // so the next frame (if any) stays aligned.
    s_audio.ullSamples += nWritten / ulAlign;
    if (nWritten % ulAlign &&
        ftruncate(s_audio.fd, off_t(kWavHeaderSize + s_audio.ullSamples * ulAlign)) == 0)
        lseek(s_audio.fd, 0, SEEK_END);
    const bool bHeader = WriteHeader();
    errno = nWritten == ulBytes ? errno : nErr;
    return nWritten == ulBytes && bHeader;
}

uint64_t RecordAudio_SamplesWritten() { return s_audio.ullSamples; }
uint32_t RecordAudio_Rate() { return s_audio.ulRate; }

bool RecordAudio_Close() {
    if (s_audio.fd < 0) return true;
    bool bOk = WriteHeader();
    const int nErr = errno;
    bOk = close(s_audio.fd) == 0 && bOk;
    if (!bOk && errno == 0) errno = nErr;
    s_audio.fd = -1;
    return bOk;
}
