// Recording's sound: libmikmod's software mixer driven frame by frame into a WAV file.
#include "record_audio.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "mox_littleEndian.h"

namespace {
constexpr long kWavHeaderSize = 44;

struct AudioState {
    std::FILE* pFile = nullptr;
    uint32_t ulFps = 60;
    uint32_t ulRate = 0;  // set when libmikmod starts the driver
    uint32_t ulChannels = 2;
    uint32_t ulBytesPerSample = 2;
    uint64_t ullFrame = 0;     // frame being recorded
    uint64_t ullSamples = 0;   // sample frames written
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
    return std::fseek(s_audio.pFile, 0, SEEK_SET) == 0 &&
           std::fwrite(h, 1, sizeof h, s_audio.pFile) == sizeof h;
}
}  // namespace

uint32_t RecordAudio_FrameSamples(uint64_t ullFrame, uint32_t ulRate, uint32_t ulFps) {
    return uint32_t((ullFrame + 1) * ulRate / ulFps - ullFrame * ulRate / ulFps);
}

bool RecordAudio_Open(const char* szPath, uint32_t ulFps) {
    s_audio = AudioState{};
    s_audio.ulFps = ulFps;
    s_audio.pFile = std::fopen(szPath, "wb");
    if (!s_audio.pFile) return false;
    // Room for the header, filled in at the end when the length is known.
    const uint8_t zero[kWavHeaderSize] = {};
    return std::fwrite(zero, 1, sizeof zero, s_audio.pFile) == sizeof zero;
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
    s_audio.ullSamples += ulBytes / (s_audio.ulChannels * s_audio.ulBytesPerSample);
    ++s_audio.ullFrame;
    return std::fwrite(s_audio.block.data(), 1, ulBytes, s_audio.pFile) == ulBytes;
}

uint64_t RecordAudio_SamplesWritten() { return s_audio.ullSamples; }
uint32_t RecordAudio_Rate() { return s_audio.ulRate; }

bool RecordAudio_Close() {
    if (!s_audio.pFile) return true;
    // A failed flush of the samples must not be hidden by a later successful header write.
    bool bOk = std::fflush(s_audio.pFile) == 0 && WriteHeader();
    const int nErr = errno;
    bOk = std::fclose(s_audio.pFile) == 0 && bOk;
    if (!bOk && errno == 0) errno = nErr;
    s_audio.pFile = nullptr;
    return bOk;
}
