// Moves a loaded song to a moment of the show: the order and row that play at that time.
#ifndef MUSIC_SEEK_H
#define MUSIC_SEEK_H

#include <mikmod.h>

#include <cstdint>

struct MusicPosition {
    int nOrder;  // song position (index into the order list)
    int nRow;    // row within that order's pattern
};

// The order and row playing ulMs milliseconds into the song when it is mixed at ulMixRate
// samples a second, with the rows as long as the song's tempo plan makes them (about
// 125 ms). Past the last order: { numpos, 0 }.
MusicPosition Music_PositionAt(const MODULE* pModule, uint32_t ulMixRate, uint32_t ulMs);

// Makes the started player continue at Music_PositionAt(pModule, md_mixfreq, ulMs): the next tick
// plays that row. Nothing happens for a null module or at 0 ms.
void Music_SeekTo(MODULE* pModule, uint32_t ulMs);

#endif  // MUSIC_SEEK_H
