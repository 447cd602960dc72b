// The score, section by section: each part of the show gets its own bars.
#include "score.h"

#include <algorithm>

#include "instruments.h"
#include "music_tempo.h"
#include "song.h"

namespace music {
namespace {

const Chord AM{45, {57, 60, 64}, true};
const Chord F{41, {57, 60, 65}, false};
const Chord C{36, {55, 60, 64}, false};
const Chord G{43, {55, 59, 62}, false};
const Chord E{40, {56, 59, 64}, false};
const Chord DM{38, {57, 62, 65}, true};

// The main theme, eight bars over Am F C G Am F C G.
const MelodyBar T1 = {{0, 69, 4, PLAIN}, {4, 72, 2, PLAIN}, {6, 76, 2, PLAIN},
                      {8, 81, 6, VIBRATO}, {14, 79, 2, PLAIN}};
const MelodyBar T2 = {{0, 77, 4, PLAIN}, {4, 76, 2, PLAIN}, {6, 72, 2, PLAIN},
                      {8, 69, 6, VIBRATO}, {14, 72, 2, PLAIN}};
const MelodyBar T3 = {{0, 76, 4, PLAIN}, {4, 79, 2, PLAIN}, {6, 76, 2, PLAIN},
                      {8, 84, 4, SLIDE}, {12, 83, 2, PLAIN}, {14, 79, 2, PLAIN}};
const MelodyBar T4 = {{0, 83, 6, VIBRATO}, {6, 81, 2, PLAIN}, {8, 79, 4, PLAIN},
                      {12, 74, 4, PLAIN}};
const MelodyBar T5 = {{0, 81, 4, PLAIN}, {4, 84, 2, PLAIN}, {6, 83, 2, PLAIN},
                      {8, 81, 4, PLAIN}, {12, 76, 4, PLAIN}};
const MelodyBar T6 = {{0, 77, 2, PLAIN}, {2, 81, 2, PLAIN}, {4, 84, 4, PLAIN},
                      {8, 86, 4, SLIDE}, {12, 84, 4, PLAIN}};
const MelodyBar T7 = {{0, 88, 6, VIBRATO}, {6, 86, 2, PLAIN}, {8, 84, 4, PLAIN},
                      {12, 79, 4, PLAIN}};
const MelodyBar T8 = {{0, 83, 8, VIBRATO}, {8, 86, 8, VIBRATO}};
// The theme's close over E, leading back to A minor.
const MelodyBar T8_ON_E = {{0, 83, 8, VIBRATO}, {8, 80, 8, VIBRATO}};
// The bridge over F and G that lifts into the last section.
const MelodyBar BRIDGE1 = {{0, 81, 12, VIBRATO}, {12, 84, 4, PLAIN}};
const MelodyBar BRIDGE2 = {{0, 86, 8, VIBRATO}, {8, 83, 4, PLAIN}, {12, 86, 4, PLAIN}};
// The finale's last steps down the scale into the closing chord (twelve rows).
const MelodyBar FINAL_STEPS = {{0, 86, 4, VIBRATO}, {4, 84, 4, PLAIN}, {8, 83, 4, PLAIN}};

// The breakdown's slow line over Dm Am F E Dm E.
const std::vector<MelodyBar> BREAKDOWN = {
    {{0, 77, 8, VIBRATO}, {8, 76, 4, PLAIN}, {12, 74, 4, PLAIN}},
    {{0, 76, 12, VIBRATO}, {12, 72, 4, PLAIN}},
    {{0, 69, 6, PLAIN}, {6, 72, 2, PLAIN}, {8, 77, 8, VIBRATO}},
    {{0, 80, 8, VIBRATO | SLIDE}, {8, 83, 8, VIBRATO}},
    {{0, 81, 8, VIBRATO}, {8, 77, 4, PLAIN}, {12, 74, 4, PLAIN}},
    {{0, 76, 16, VIBRATO}},
};

// The bell motif of the opening.
const std::vector<MelodyBar> BELLS = {
    {{0, 76, 4, PLAIN}, {6, 81, 4, PLAIN}, {10, 83, 4, PLAIN}},
    {{0, 84, 4, PLAIN}, {6, 81, 4, PLAIN}, {12, 77, 4, PLAIN}},
    {{0, 79, 4, PLAIN}, {6, 76, 4, PLAIN}, {10, 84, 4, PLAIN}},
    {{0, 86, 4, PLAIN}, {6, 83, 4, PLAIN}, {12, 79, 4, PLAIN}},
    {{0, 81, 4, PLAIN}, {4, 84, 4, PLAIN}, {8, 88, 4, PLAIN}, {12, 84, 4, PLAIN}},
    {{0, 83, 4, PLAIN}, {4, 80, 4, PLAIN}},
};

int Bar(int nRow, int nBar) { return nRow + nBar * ROWS_PER_BAR; }

// 0-11 s: the logo. A pad swells in under a bell motif; the arpeggio and the bass creep
// in, a riser climbs, and from 9 s, while the logo goes dark, a snare roll and a tom fill
// carry it over into the beat.
void Splash(Song& s, int r0) {
    const Chord chords[] = {AM, F, C, G, F, E};
    for (int b = 0; b < 6; ++b) {
        const int r = Bar(r0, b);
        PadChord(s, r, chords[b], b == 0 ? 6 : 36);
        if (b >= 2) {
            ArpTracker(s, r, b == 5 ? 8 : ROWS_PER_BAR, chords[b], 18 + 4 * (b - 2));
            BassHeld(s, r, chords[b], b < 5 ? chords[b + 1] : chords[b], 26 + 2 * b);
        }
    }
    for (int ch = C_PAD1; ch <= C_PAD3; ++ch)
        for (int r = 1; r <= 6; ++r) s.Effect(ch, r0 + r, 'D', 0x10);
    Melody(s, {C_BELL, I_BELL, 40, false}, r0, BELLS);
    BuildInto(s, Bar(r0, 3), Bar(r0, 5) + 8, 48);
    s.Note(C_KICK, Bar(r0, 4), 60, I_KICK, 40);
    s.Note(C_KICK, Bar(r0, 4) + 8, 60, I_KICK, 40);
    SnareRoll(s, Bar(r0, 4) + 8, 12, 50);
    TomFill(s, Bar(r0, 4) + 8, 46);
}

// 11-21 s: the dots morph. Four on the floor, pumping octave bass and running arpeggios
// build up to a snare roll.
void DotMorph(Song& s, int r0) {
    const Chord chords[] = {AM, F, C, G, E};
    Impact(s, r0, 48, 56);
    for (int b = 0; b < 5; ++b) {
        const int r = Bar(r0, b);
        PadChord(s, r, chords[b], 24);
        BassPump(s, r, chords[b], 42);
        ArpRun(s, r, ROWS_PER_BAR, chords[b], 26 + 2 * b);
        if (b < 2)
            HatsOffbeat(s, r, 28);
        else
            HatsSixteenths(s, r, 26, false);
        if (b < 4) FourOnTheFloor(s, r, 52);
        if (b >= 2 && b < 4) Backbeat(s, r, 0, 32);
    }
    Melody(s, {C_BELL, I_BELL, 24, false}, r0, {BELLS[0], BELLS[1], BELLS[2], BELLS[3]});
    const int rLast = Bar(r0, 4);
    for (int k = 0; k < 12; k += 4) s.Note(C_KICK, rLast + k, 60, I_KICK, 52);
    SnareRoll(s, rLast, 16, 56);
    BuildInto(s, Bar(r0, 3), Bar(r0, 5), 44);
}

// 21-35 s: the plasma. The drop: full beat, syncopated bass with glides, the theme on
// the lead with its echo, arpeggio sparkle on top.
void Plasma(Song& s, int r0) {
    const Chord chords[] = {AM, F, C, G, AM, F, E};
    const Chord next = DM;
    Impact(s, r0, 52, 60);
    s.Note(C_CRASH, Bar(r0, 4), 60, I_CRASH, 40);
    for (int b = 0; b < 7; ++b) {
        const int r = Bar(r0, b);
        if (b < 6) {
            FourOnTheFloor(s, r, 56);
            Backbeat(s, r, 48, 36);
        } else {
            for (int k = 0; k < 12; k += 4) s.Note(C_KICK, r + k, 60, I_KICK, 56);
            s.Note(C_SNARE, r + 4, 60, I_SNARE, 48);
            // Snares growing louder, then a breath before the breakdown's accent.
            for (int k = 12; k + 1 < ROWS_PER_BAR; ++k)
                s.Note(C_SNARE, r + k, 60, I_SNARE, 30 + 6 * (k - 12));
        }
        HatsSixteenths(s, r, 30, b < 6);
        BassDrop(s, r, chords[b], b < 6 ? chords[b + 1] : next, 50, b % 2 == 1);
        PadChord(s, r, chords[b], 24);
        ArpTracker(s, r, ROWS_PER_BAR, chords[b], 16);
    }
    Melody(s, {C_LEAD, I_LEAD, 44, true}, r0, {T1, T2, T3, T4, T5, T6, T8_ON_E});
    Echo(s, C_LEAD, C_ECHO, r0, Bar(r0, 7), 3, 40);
    BuildInto(s, Bar(r0, 6), Bar(r0, 7), 30);
}

// 35-47 s: the curlicue fractal. The breakdown: breathing pads, held bass gliding from
// root to root, a slow singing line with a long echo; the beat comes back and builds.
void Curlicue(Song& s, int r0) {
    const Chord chords[] = {DM, AM, F, E, DM, E};
    Impact(s, r0, 44, 52);
    for (int b = 0; b < 6; ++b) {
        const int r = Bar(r0, b);
        PadBreath(s, r, chords[b], 22);
        BassHeld(s, r, chords[b], b < 5 ? chords[b + 1] : AM, 40);
        s.Note(C_BELL, r, chords[b].anPad[2] + 12, I_BELL, 22);
        s.Note(C_BELL, r + 8, chords[b].anPad[1] + 12, I_BELL, 18);
        if (b < 4)
            HatsOffbeat(s, r, 16);
        else
            HatsSixteenths(s, r, 18, false);
        if (b >= 2) ArpRun(s, r, ROWS_PER_BAR, chords[b], 14 + 2 * (b - 2));
    }
    FourOnTheFloor(s, Bar(r0, 4), 40);
    for (int k = 0; k < 12; k += 4) s.Note(C_KICK, Bar(r0, 5) + k, 60, I_KICK, 46);
    SnareRoll(s, Bar(r0, 5), 14, 52);
    Melody(s, {C_LEAD, I_LEAD, 40, true}, r0, BREAKDOWN);
    Echo(s, C_LEAD, C_ECHO, r0, Bar(r0, 6), 4, 45);
    BuildInto(s, Bar(r0, 4), Bar(r0, 6), 44);
}

// 47-67 s: the scroller. The theme in full with ghost snares and crashes every four bars,
// the bells answering it, then a bridge over F and G that rolls up into the key change.
void Scroller(Song& s, int r0) {
    const Chord chords[] = {AM, F, C, G, AM, F, C, G, F, G};
    const Chord next = Transposed(AM, 2);
    Impact(s, r0, 52, 60);
    for (int b : {4, 8}) s.Note(C_CRASH, Bar(r0, b), 60, I_CRASH, 42);
    for (int b = 0; b < 10; ++b) {
        const int r = Bar(r0, b);
        if (b < 9) {
            FourOnTheFloor(s, r, 58);
            Backbeat(s, r, 48, 38);
            HatsSixteenths(s, r, 30, true);
            if (b % 2 == 1 && b < 8) s.Note(C_SNARE, r + 15, 60, I_SNARE, 18);
        } else {
            for (int k = 0; k < 12; k += 4) s.Note(C_KICK, r + k, 60, I_KICK, 58);
            SnareRoll(s, r, 20, 60);
            HatsSixteenths(s, r, 24, false);
        }
        BassDrop(s, r, chords[b], b < 9 ? chords[b + 1] : next, 50, b % 2 == 1);
        PadChord(s, r, chords[b], 26);
        if (b < 8)
            ArpTracker(s, r, ROWS_PER_BAR, chords[b], 18);
        else
            ArpRun(s, r, ROWS_PER_BAR, chords[b], 28);
    }
    Melody(s, {C_LEAD, I_LEAD, 46, true}, r0,
           {T1, T2, T3, T4, T5, T6, T7, T8, BRIDGE1, BRIDGE2});
    // The opening's bell motif returns as a counter-melody to the theme's second half.
    Melody(s, {C_BELL, I_BELL, 26, false}, Bar(r0, 4), {BELLS[0], BELLS[1], BELLS[2], BELLS[3]});
    Echo(s, C_LEAD, C_ECHO, r0, Bar(r0, 10), 3, 40);
    BuildInto(s, Bar(r0, 8), Bar(r0, 10), 46);
}

// 67-82 s: the rotozoomer. The finale a tone higher in B minor; a fill of twelve rows
// into the last chord, struck at 80.5 s, which dies away by 81.875 s: the show ends in
// silence.
void Rotozoomer(Song& s, int r0) {
    const Chord base[] = {AM, F, C, G, AM, F, G};
    const Chord last = Transposed(AM, 2);
    const int rEnd = Bar(r0, 6) + 12;
    Impact(s, r0, 56, 60);
    s.Note(C_CRASH, Bar(r0, 4), 60, I_CRASH, 44);
    for (int b = 0; b < 6; ++b) {
        const int r = Bar(r0, b);
        const Chord chord = Transposed(base[b], 2);
        FourOnTheFloor(s, r, 58);
        Backbeat(s, r, 50, 40);
        HatsSixteenths(s, r, 32, true);
        BassDrop(s, r, chord, Transposed(base[b + 1], 2), 52, b % 2 == 1);
        PadChord(s, r, chord, 28);
        ArpTracker(s, r, ROWS_PER_BAR, chord, 20);
    }
    // The fill: kicks, a tom run and snares growing louder, bass in eighths.
    const int rFill = Bar(r0, 6);
    const Chord fill = Transposed(base[6], 2);
    for (int k = 0; k < 12; k += 4) s.Note(C_KICK, rFill + k, 60, I_KICK, 58);
    for (int k : {4, 6, 8, 9, 10, 11}) s.Note(C_SNARE, rFill + k, 60, I_SNARE, 30 + 2 * k);
    TomFill(s, rFill - 4, 50);
    HatsSixteenths(s, rFill, 26, false);
    for (int k = 0; k < 12; k += 2) {
        s.Note(C_BASS, rFill + k, fill.nBass + (k % 4 ? 12 : 0), I_BASS, 50);
        s.Off(C_BASS, rFill + k + 1);
    }
    PadChord(s, rFill, fill, 30);
    ArpTracker(s, rFill, 12, fill, 20);
    Melody(s, {C_LEAD, I_LEAD, 46, true}, r0, {T1, T2, T3, T4, T5, T6, FINAL_STEPS}, 2);
    Echo(s, C_LEAD, C_ECHO, r0, rEnd, 3, 45);

    // The last chord.
    Impact(s, rEnd, 52, 48);
    s.Note(C_KICK, rEnd, 60, I_KICK, 50);
    PadChord(s, rEnd, last, 34);
    s.Note(C_BASS, rEnd, last.nBass, I_BASS, 50);
    s.Note(C_LEAD, rEnd, 83, I_LEAD, 46);
    s.Note(C_BELL, rEnd, 83, I_BELL, 36);
    ArpTracker(s, rEnd, 8, last, 20);
    for (int k = 2; k < 8; ++k) s.Effect(C_LEAD, rEnd + k, 'H', 0x57);
    for (int r = rEnd + 1; r < rEnd + 4; ++r) s.At(r, C_HAT) = itm::Cell{};
    // It rings for two rows; then the global volume falls by a third per row and every
    // channel is cut once it is silent (row 655, 81.875 s).
    int nGlobal = 128;
    int r = rEnd + 2;
    for (; nGlobal > 1; ++r) {
        nGlobal = nGlobal * 65 / 100;
        s.Effect(C_RISER, r, 'V', nGlobal);
    }
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) s.At(r, ch).nNote = itm::NOTE_CUT;
}

}  // namespace

void ComposeScore(itm::Module& module) {
    Song song(SECTION_ROWS[SECTION_COUNT]);
    Splash(song, SECTION_ROWS[0]);
    DotMorph(song, SECTION_ROWS[1]);
    Plasma(song, SECTION_ROWS[2]);
    Curlicue(song, SECTION_ROWS[3]);
    Scroller(song, SECTION_ROWS[4]);
    Rotozoomer(song, SECTION_ROWS[5]);
    // Every row says its tempo, so a seek to any row plays it at its own.
    for (int r = 0; r < song.Rows(); ++r) song.Effect(C_TEMPO, r, 'T', MusicRowTempo(r));

    std::vector<int> lengths;
    for (int i = 0; i < SECTION_COUNT; ++i)
        lengths.push_back(SECTION_ROWS[i + 1] - SECTION_ROWS[i]);
    module.patterns = song.Patterns(lengths);
    module.orders.clear();
    for (int i = 0; i < SECTION_COUNT; ++i) module.orders.push_back(i);
}

}  // namespace music
