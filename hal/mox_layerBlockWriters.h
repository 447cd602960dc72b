// The OSD and sub-picture block writers of the interface, compiled into each backend:
// they build a block's words and store them in the backend's video memory, whose address
// fields count from the base the backend names.
#ifndef MOX_LAYERBLOCKWRITERS_H
#define MOX_LAYERBLOCKWRITERS_H

#include <cstdint>

struct MOX_BlockMemory {
    uint8_t* pVideo;         // video memory, null before start-up
    uint32_t ulSize;         // its bytes
    uint32_t ulAddressBase;  // added to the video-memory offsets stored inside blocks
};

// Defined by each backend: the desktop's blocks hold video-memory offsets (base 0), the
// handheld's physical addresses.
MOX_BlockMemory MOX_LayerBlockMemory();

#endif  // MOX_LAYERBLOCKWRITERS_H
