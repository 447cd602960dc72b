// The size of video memory, the 8 MiB the display controller reads: every layer, cursor,
// OSD, SPU and blitter address of the interface is a byte offset below it. A header of
// its own, needing only <stdint.h>, so that the second core's freestanding image can
// include it too.
#ifndef MOX_VIDEOMEMORY_H
#define MOX_VIDEOMEMORY_H

#include <stdint.h>

constexpr uint32_t MOX_VIDEO_MEM_SIZE = 0x800000;  // 8 MiB

#endif  // MOX_VIDEOMEMORY_H
