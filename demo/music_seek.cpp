// Song position from show time. The show's module keeps one speed and tempo, so time maps
// onto rows at a fixed rate; the rows of each order come from its pattern.
#include "music_seek.h"

namespace {
// The mixer plays a tick as a whole number of samples, so its rows run a little short of
// 2500 * speed / tempo ms; counting them the same way keeps the song where it would be
// after playing from the start.
uint64_t TickSamples(const MODULE* pModule, uint32_t ulMixRate) {
    const uint64_t ullTempo = pModule->inittempo ? pModule->inittempo : 125;
    return ulMixRate * 125ull / (ullTempo * 50);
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
    const uint64_t ullTicks =
        (RowsBefore(pModule, nOrder) + uint64_t(nRow)) * pModule->initspeed + uint64_t(nTick);
    return ulMixRate ? uint32_t(ullTicks * TickSamples(pModule, ulMixRate) * 1000 / ulMixRate) : 0;
}

// Slack beyond the song's own steps before it counts as behind: a frame at 50 Hz, the
// slowest the show presents.
constexpr uint32_t kFrameMs = 20;
}  // namespace

MusicPosition Music_PositionAt(const MODULE* pModule, uint32_t ulMixRate, uint32_t ulMs) {
    const uint64_t ullRowSamples = uint64_t(pModule->initspeed) * TickSamples(pModule, ulMixRate);
    uint64_t ullRow = ullRowSamples ? uint64_t(ulMs) * ulMixRate / (1000 * ullRowSamples) : 0;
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
    // is behind when the clock has gone a frame beyond a row and a tick past it.
    const uint32_t ulTickMs = uint32_t(TickSamples(pModule, md_mixfreq) * 1000 / md_mixfreq);
    const uint32_t ulSlack = ulTickMs * (pModule->initspeed + 1u) + kFrameMs;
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
