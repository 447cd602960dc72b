// Song position from show time. The song's rows follow its tempo plan, so time maps onto
// rows through their lengths as the mixer plays them; the rows of each order come from its
// pattern.
#include "music_seek.h"

#include "music_tempo.h"

namespace {
// Samples of a whole cycle of the tempo plan.
uint64_t CycleSamples(uint32_t ulMixRate) {
    uint64_t ullCycle = 0;
    for (int r = 0; r < MUSIC_TEMPO_CYCLE; ++r) ullCycle += MusicRowSamples(r, ulMixRate);
    return ullCycle;
}

// Number of the song's row playing ulMs into it: the last row whose first sample lies at
// or before that moment.
uint64_t RowAt(uint32_t ulMixRate, uint32_t ulMs) {
    // Times a thousand, so that the comparison is exact.
    const uint64_t ullAt = uint64_t(ulMs) * ulMixRate;
    const uint64_t ullCycle = CycleSamples(ulMixRate);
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

// Rows of the song before order nOrder; markers and the end of song carry none.
uint64_t RowsBefore(const MODULE* pModule, int nOrder) {
    uint64_t ullRows = 0;
    for (int n = 0; n < nOrder && n < pModule->numpos; ++n) {
        const uint16_t usPattern = pModule->positions[n];
        ullRows += usPattern < pModule->numpat ? pModule->pattrows[usPattern] : 0;
    }
    return ullRows;
}

// Milliseconds of song time at which tick nTick of row nRow of order nOrder begins.
uint32_t TimeOf(const MODULE* pModule, uint32_t ulMixRate, int nOrder, int nRow, int nTick) {
    if (ulMixRate == 0) return 0;
    const uint64_t ullRow = RowsBefore(pModule, nOrder) + uint64_t(nRow > 0 ? nRow : 0);
    uint64_t ullSamples = ullRow / MUSIC_TEMPO_CYCLE * CycleSamples(ulMixRate);
    for (uint64_t r = ullRow - ullRow % MUSIC_TEMPO_CYCLE; r < ullRow; ++r)
        ullSamples += MusicRowSamples(int64_t(r), ulMixRate);
    ullSamples += uint64_t(nTick) * (MusicRowSamples(int64_t(ullRow), ulMixRate) / MUSIC_SPEED);
    return uint32_t(ullSamples * 1000 / ulMixRate);
}

// Slack beyond the song's own steps before it counts as behind: a frame at 50 Hz, the
// slowest the show presents.
constexpr uint32_t kFrameMs = 20;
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

uint32_t Music_PlayerTime(const MODULE* pModule, uint32_t ulMixRate) {
    // A jump not yet taken (the start, a seek) lands on the pattern-break row at its first
    // tick; otherwise the player stands on the tick it last played.
    if (pModule->posjmp)
        return TimeOf(pModule, ulMixRate, pModule->sngpos + pModule->posjmp - 2, pModule->patbrk, 0);
    return TimeOf(pModule, ulMixRate, pModule->sngpos, pModule->patpos, pModule->vbtick);
}

bool Music_CatchUp(MODULE* pModule, uint32_t ulMs) {
    if (!pModule || !md_mixfreq || Player_Paused()) return false;
    // The song is known to the tick it plays, and a seek lands on the start of a row: it
    // is behind when the clock has gone a frame beyond a row and a tick past it (the
    // longest row of the tempo plan).
    const uint64_t ullTick = MusicRowSamples(MUSIC_TEMPO_CYCLE - 1, md_mixfreq) / MUSIC_SPEED;
    const uint32_t ulSlack =
        uint32_t(ullTick * (MUSIC_SPEED + 1) * 1000 / md_mixfreq) + kFrameMs;
    if (ulMs <= Music_PlayerTime(pModule, md_mixfreq) + ulSlack) return false;
    Music_SeekTo(pModule, ulMs);
    return true;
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
