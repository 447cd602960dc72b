// Song position from show time. The song's rows follow its tempo plan, so time maps onto
// rows through their lengths as the mixer plays them; the rows of each order come from its
// pattern.
#include "music_seek.h"

#include "music_tempo.h"

namespace {
// Number of the song's row playing ulMs into it: the last row whose first sample lies at
// or before that moment.
uint64_t RowAt(uint32_t ulMixRate, uint32_t ulMs) {
    // Times a thousand, so that the comparison is exact.
    const uint64_t ullAt = uint64_t(ulMs) * ulMixRate;
    uint64_t ullCycle = 0;
    for (int r = 0; r < MUSIC_TEMPO_CYCLE; ++r) ullCycle += MusicRowSamples(r, ulMixRate);
    if (ullCycle == 0) return 0;
    const uint64_t ullCycles = ullAt / (1000 * ullCycle);
    uint64_t ullStart = ullCycles * ullCycle * 1000;
    uint64_t ullRow = ullCycles * MUSIC_TEMPO_CYCLE;
    for (;; ++ullRow) {
        const uint64_t ullNext = ullStart + 1000 * MusicRowSamples(int64_t(ullRow), ulMixRate);
        if (ullNext > ullAt) return ullRow;
        ullStart = ullNext;
    }
}
}  // namespace

MusicPosition Music_PositionAt(const MODULE* pModule, uint32_t ulMixRate, uint32_t ulMs) {
    uint64_t ullRow = RowAt(ulMixRate, ulMs);
    for (int nOrder = 0; nOrder < pModule->numpos; ++nOrder) {
        const uint16_t usPattern = pModule->positions[nOrder];
        // Markers and the end of song carry no rows.
        const uint64_t ullRows =
            usPattern < pModule->numpat ? pModule->pattrows[usPattern] : 0;
        if (ullRow < ullRows) return {nOrder, int(ullRow)};
        ullRow -= ullRows;
    }
    return {pModule->numpos, 0};
}

void Music_SeekTo(MODULE* pModule, uint32_t ulMs) {
    if (!pModule || ulMs == 0) return;
    const MusicPosition pos = Music_PositionAt(pModule, md_mixfreq, ulMs);
    Player_SetPosition(UWORD(pos.nOrder));
    // The jump set up above lands on the row the pattern break names; the player takes it
    // modulo the rows of the pattern it is leaving, so that count must hold the row.
    pModule->patbrk = UWORD(pos.nRow);
    if (pModule->numrow <= pos.nRow) pModule->numrow = UWORD(pos.nRow + 1);
}
