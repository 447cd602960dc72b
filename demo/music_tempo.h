// The song's tempo, shared by the module's generator and the seek. libmikmod mixes a tick
// as a whole number of samples, rate * 125 / (tempo * 50) rounded down: at 22050 Hz and
// tempo 120 that is 459 samples instead of 459.375, so rows of six ticks would last
// 124.9 ms instead of 125 and the song would run ahead of the picture by 55 ms at the
// last cut. Three rows in every 32 therefore play at tempo 119 (463 samples a tick):
// 32 rows are then exactly 4 s at 22050 Hz, and every row starts at most 24 samples
// (1.1 ms) before its place on the 125 ms grid, never after it.
#ifndef MUSIC_TEMPO_H
#define MUSIC_TEMPO_H

#include <cstdint>

constexpr int MUSIC_SPEED = 6;          // ticks per row
constexpr int MUSIC_TEMPO = 120;        // with speed 6: 8 rows a second
constexpr int MUSIC_TEMPO_SLOW = 119;   // the rows that make up for the rounding
constexpr int MUSIC_TEMPO_CYCLE = 32;   // rows after which the pattern of tempos repeats

// Tempo of row nRow of the song, counted from its first row over all orders.
constexpr int MusicRowTempo(int64_t llRow) {
    const int64_t r = llRow % MUSIC_TEMPO_CYCLE;
    return r == 10 || r == 21 || r == 31 ? MUSIC_TEMPO_SLOW : MUSIC_TEMPO;
}

// Samples of row nRow as libmikmod mixes it at ulMixRate.
constexpr uint64_t MusicRowSamples(int64_t llRow, uint32_t ulMixRate) {
    return uint64_t(MUSIC_SPEED) * (uint64_t(ulMixRate) * 125 / (uint64_t(MusicRowTempo(llRow)) * 50));
}

#endif  // MUSIC_TEMPO_H
