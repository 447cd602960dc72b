// What both backends do alike, compiled into each: the OSD and sub-picture block writers
// (a block's words stored in the backend's video memory, whose address fields count from
// the base the backend names) and the video-memory and display-size getters.
#ifndef MOX_BACKENDCOMMON_H
#define MOX_BACKENDCOMMON_H

#include <cstdint>

struct MOX_BlockMemory {
    uint8_t* pVideo;         // video memory, null before start-up
    uint32_t ulSize;         // its bytes
    uint32_t ulAddressBase;  // added to the video-memory offsets stored inside blocks
};

// Defined by each backend: the desktop's blocks hold video-memory offsets (base 0), the
// handheld's physical addresses.
MOX_BlockMemory MOX_BackendVideoMemory();

#endif  // MOX_BACKENDCOMMON_H
