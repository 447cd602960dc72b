// The module's instruments: one sample per key zone, volume envelopes and new-note
// actions, balanced against each other through the samples' global volumes.
#ifndef GEN_MUSIC_INSTRUMENTS_H
#define GEN_MUSIC_INSTRUMENTS_H

#include "it_module.h"

namespace music {

// Instrument numbers as used in the patterns (1-based).
enum InstrumentId {
    I_KICK = 1,
    I_SNARE,
    I_CLAP,
    I_HAT_CLOSED,
    I_HAT_OPEN,
    I_CRASH,
    I_TOM,
    I_BOOM,
    I_RISER,
    I_REVERSE_CYMBAL,
    I_BASS,
    I_PAD,
    I_LEAD,
    I_PLUCK,
    I_BELL,
};

// Rows at speed 6 and tempo 120: 8 rows per second.
constexpr int ROWS_PER_SECOND = 8;
// The reverse cymbal swells over this many rows into the beat that follows it.
constexpr int REVERSE_CYMBAL_ROWS = 11;

// Appends the instruments (in InstrumentId order) and their samples.
void AddInstruments(itm::Module& module);

}  // namespace music

#endif  // GEN_MUSIC_INSTRUMENTS_H
