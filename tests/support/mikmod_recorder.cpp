// The libmikmod calls intercepted, recorded and passed on, and the synthetic module.
#include "mikmod_recorder.h"

#include <dlfcn.h>

#include <cstring>

#include "music_reader.h"

MikModRecord g_mikmodRecord;
const std::vector<uint8_t>* g_pMikModTestModule = nullptr;

namespace {
// libmikmod's own function of that name, behind the one defined here.
template <typename Fn>
Fn Next(const char* szName) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, szName));
}

void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    Put16(v, at, x & 0xFFFF);
    Put16(v, at + 2, x >> 16);
}
}  // namespace

std::vector<uint8_t> MakeTestItModule(int nOrders) {
    constexpr size_t kHeader = 0xC0, kSampleHeader = 0x50, kSampleLength = 64;
    const size_t ulPointers = kHeader + size_t(nOrders) + 1;
    const size_t ulSample = ulPointers + 8;
    const size_t ulPattern = ulSample + kSampleHeader;

    std::vector<uint8_t> pattern;
    const uint8_t notes[] = {48, 55, 60, 67, 64, 60, 55, 52};
    for (int nRow = 0; nRow < 64; ++nRow) {
        if (nRow % 8 == 0) {
            // Channel 1 with a new mask: note, instrument and volume.
            pattern.insert(pattern.end(), {0x81, 0x07, notes[nRow / 8], 1, 48});
        }
        pattern.push_back(0);  // end of row
    }
    const size_t ulData = ulPattern + 8 + pattern.size();
    std::vector<uint8_t> m(ulData + kSampleLength, 0);

    std::memcpy(&m[0], "IMPM", 4);
    std::memcpy(&m[4], "vorlane test", 12);
    Put16(m, 0x20, uint32_t(nOrders) + 1);  // orders, with the end marker
    Put16(m, 0x22, 0);                      // instruments
    Put16(m, 0x24, 1);                      // samples
    Put16(m, 0x26, 1);                      // patterns
    Put16(m, 0x28, 0x0214);                 // made with
    Put16(m, 0x2A, 0x0200);                 // compatible with
    Put16(m, 0x2C, 1);                      // stereo
    m[0x30] = 128;                          // global volume
    m[0x31] = 48;                           // mix volume
    m[0x32] = 6;                            // speed
    m[0x33] = 125;                          // tempo
    m[0x34] = 128;                          // panning separation
    for (int c = 0; c < 64; ++c) {
        m[0x40 + c] = c == 0 ? 32 : 32 + 128;  // channel 1 centred, the others off
        m[0x80 + c] = 64;
    }
    for (int i = 0; i < nOrders; ++i) m[kHeader + i] = 0;
    m[kHeader + nOrders] = 255;
    Put32(m, ulPointers, uint32_t(ulSample));
    Put32(m, ulPointers + 4, uint32_t(ulPattern));

    std::memcpy(&m[ulSample], "IMPS", 4);
    m[ulSample + 0x11] = 64;       // global volume
    m[ulSample + 0x12] = 1 | 16;   // has data, looped
    m[ulSample + 0x13] = 64;       // volume
    m[ulSample + 0x2E] = 1;        // signed
    m[ulSample + 0x2F] = 32;       // panning
    Put32(m, ulSample + 0x30, kSampleLength);
    Put32(m, ulSample + 0x34, 0);
    Put32(m, ulSample + 0x38, kSampleLength);
    Put32(m, ulSample + 0x3C, 8363);
    Put32(m, ulSample + 0x48, uint32_t(ulData));

    Put16(m, ulPattern, uint32_t(pattern.size()));
    Put16(m, ulPattern + 2, 64);
    std::memcpy(&m[ulPattern + 8], pattern.data(), pattern.size());
    for (size_t i = 0; i < kSampleLength; ++i)
        m[ulData + i] = uint8_t(i < kSampleLength / 2 ? 64 : -64);
    return m;
}

MODULE* Player_LoadGeneric(MREADER* pReader, int nMaxChannels, BOOL bCurious) {
    MikModRecord& r = g_mikmodRecord;
    r.calls.push_back("Player_LoadGeneric");
    r.pLoadReader = pReader;
    r.nLoadMaxChannels = nMaxChannels;
    r.bLoadCurious = bCurious;
    // The test's module stands in for the embedded one while the loader reads it (it reads
    // the whole module in this call); the embedded one is put back after.
    const auto* pMusic = g_pMainMusic;
    const int nLength = g_nMainMusicLength;
    if (g_pMikModTestModule) {
        g_pMainMusic = g_pMikModTestModule->data();
        g_nMainMusicLength = int(g_pMikModTestModule->size());
    }
    r.pLoaded = Next<MODULE* (*)(MREADER*, int, BOOL)>("Player_LoadGeneric")(pReader, nMaxChannels,
                                                                           bCurious);
    g_pMainMusic = pMusic;
    g_nMainMusicLength = nLength;
    return r.pLoaded;
}

void Player_Start(MODULE* pModule) {
    g_mikmodRecord.calls.push_back("Player_Start");
    Next<void (*)(MODULE*)>("Player_Start")(pModule);
}

void Player_SetVolume(SWORD nVolume) {
    g_mikmodRecord.volumes.push_back(nVolume);
    Next<void (*)(SWORD)>("Player_SetVolume")(nVolume);
}

void Player_TogglePause() {
    g_mikmodRecord.calls.push_back("Player_TogglePause");
    Next<void (*)()>("Player_TogglePause")();
}

void MikMod_Update() {
    ++g_mikmodRecord.nUpdates;
    Next<void (*)()>("MikMod_Update")();
}

void Player_Stop() {
    g_mikmodRecord.calls.push_back("Player_Stop");
    Next<void (*)()>("Player_Stop")();
}

void Player_Free(MODULE* pModule) {
    g_mikmodRecord.calls.push_back(pModule ? "Player_Free" : "Player_Free(null)");
    Next<void (*)(MODULE*)>("Player_Free")(pModule);
}

void MikMod_Exit() {
    g_mikmodRecord.calls.push_back("MikMod_Exit");
    Next<void (*)()>("MikMod_Exit")();
}
