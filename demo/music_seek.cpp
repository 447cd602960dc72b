// Song position from show time. The show's module keeps one speed and tempo, so time maps
// onto rows at a fixed rate; the rows of each order come from its pattern.
#include "music_seek.h"

MusicPosition Music_PositionAt(const MODULE* pModule, uint32_t ulMixRate, uint32_t ulMs) {
    // The mixer plays a tick as a whole number of samples, so its rows run a little short
    // of 2500 * speed / tempo ms; counting them the same way keeps the song where it would
    // be after playing from the start.
    const uint64_t ullTempo = pModule->inittempo ? pModule->inittempo : 125;
    const uint64_t ullRowSamples = uint64_t(pModule->initspeed) * (ulMixRate * 125ull / (ullTempo * 50));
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

void Music_SeekTo(MODULE* pModule, uint32_t ulMs) {
    if (!pModule || ulMs == 0) return;
    const MusicPosition pos = Music_PositionAt(pModule, md_mixfreq, ulMs);
    Player_SetPosition(UWORD(pos.nOrder));
    // The jump set up above lands on the row the pattern break names; the player takes it
    // modulo the rows of the pattern it is leaving, so that count must hold the row.
    pModule->patbrk = UWORD(pos.nRow);
    if (pModule->numrow <= pos.nRow) pModule->numrow = UWORD(pos.nRow + 1);
}
