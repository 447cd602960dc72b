// Records the libmikmod calls a test program makes and serves a small synthetic Impulse
// Tracker module to the program's loader call. The calls are intercepted by name in the
// test executable and passed on to libmikmod.
#ifndef MIKMOD_RECORDER_H
#define MIKMOD_RECORDER_H

#include <mikmod.h>

#include <cstdint>
#include <string>
#include <vector>

struct MikModRecord {
    std::vector<std::string> calls;  // in order; MikMod_Update is counted, not listed
    int nUpdates = 0;
    std::vector<int> volumes;  // Player_SetVolume arguments
    MREADER* pLoadReader = nullptr;
    int nLoadMaxChannels = -1;
    int bLoadCurious = -1;
    MODULE* pLoaded = nullptr;
};
extern MikModRecord g_mikmodRecord;

// While set, the program's Player_LoadGeneric reads this module through its own reader
// instead of the embedded one.
extern const std::vector<uint8_t>* g_pMikModTestModule;

// A playable module: one looped square-wave sample on one channel, a new note every 8
// rows, 64-row patterns at speed 6 and tempo 125, repeated for nOrders positions.
std::vector<uint8_t> MakeTestItModule(int nOrders);

#endif  // MIKMOD_RECORDER_H
