// The song grid's cells and the figures written into them, cut into patterns at the end.
#include "song.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "instruments.h"

namespace music {
namespace {

constexpr int LEAD_VIBRATO = 0x57;   // speed 5, depth 7
constexpr int MELODY_GLIDE = 0x0A;   // tone portamento speed of melody slides
constexpr int BASS_GLIDE = 0x06;     // held bass gliding into the next root
constexpr int DROP_GLIDE = 0x20;     // the drop line's fast fall into the next bar
constexpr int RETRIGGER_32ND = 0x03; // retrigger every 3 ticks: two hits per row
constexpr int SWELL_UP = 0x10;       // volume slide up 1 per tick
constexpr int SWELL_DOWN = 0x01;     // volume slide down 1 per tick
constexpr int RISER_OCTAVES = 2;
// 64 units per semitone, the scale of linear slides.
constexpr int SLIDE_UNITS_PER_OCTAVE = 768;

// Integer division drops the fraction: 44 at 40 percent gives 17, not 17.6.
int Scale(int nVolume, int nPercent) { return nVolume * nPercent / 100; }

}  // namespace

Chord Transposed(const Chord& c, int n) {
    return {c.nBass + n, {c.anPad[0] + n, c.anPad[1] + n, c.anPad[2] + n}, c.bMinor};
}

Song::Song(int nRows) : m_nRows(nRows), m_cells(size_t(nRows * CHANNEL_COUNT)) {}

// Only the row is checked; the channel must lie in 0..CHANNEL_COUNT - 1. The outside cell is
// shared and emptied on each such access, so figures may run over either end of the song, and
// reading there finds no note.
itm::Cell& Song::At(int nRow, int nChannel) {
    static itm::Cell s_outside;  // writes beyond the song's end go nowhere
    if (nRow < 0 || nRow >= m_nRows) return s_outside = itm::Cell{};
    return m_cells[size_t(nRow * CHANNEL_COUNT + nChannel)];
}

// Leaves the effect alone, so Note and Effect may be called in either order for a cell.
void Song::Note(int nChannel, int nRow, int nNote, int nInstrument, int nVolume) {
    itm::Cell& c = At(nRow, nChannel);
    c.nNote = nNote;
    c.nInstrument = nInstrument;
    c.nVolume = nVolume;
}

// A cell holds one effect; a later call replaces the earlier one.
void Song::Effect(int nChannel, int nRow, char cLetter, int nParam) {
    itm::Cell& c = At(nRow, nChannel);
    c.ucCommand = itm::FX(cLetter);
    c.ucParam = uint8_t(nParam);
}

// Changes only the note field. A Note written to the same row afterwards replaces the release, and
// the bass figures and successive sections rely on that order.
void Song::Off(int nChannel, int nRow) { At(nRow, nChannel).nNote = itm::NOTE_OFF; }

// Cuts consecutive runs of rows; the grid and the patterns share the row-major layout, so a run is
// copied whole. The lengths must not add up to more than the song's rows, or the copy reads past
// the end.
std::vector<itm::Pattern> Song::Patterns(const std::vector<int>& lengths) const {
    std::vector<itm::Pattern> patterns;
    int nFirst = 0;
    for (int nLength : lengths) {
        itm::Pattern p;
        p.nRows = nLength;
        p.nChannels = CHANNEL_COUNT;
        const auto from = m_cells.begin() + nFirst * CHANNEL_COUNT;
        p.cells.assign(from, from + nLength * CHANNEL_COUNT);
        patterns.push_back(p);
        nFirst += nLength;
    }
    return patterns;
}

void PadChord(Song& s, int nRow, const Chord& chord, int nVolume) {
    for (int i = 0; i < 3; ++i) s.Note(C_PAD1 + i, nRow, chord.anPad[i], I_PAD, nVolume);
}

// Swells over rows 1 to 4 and sinks again from row 12 to the bar's end, leaving the level steady
// between.
void PadBreath(Song& s, int nRow, const Chord& chord, int nVolume) {
    PadChord(s, nRow, chord, nVolume);
    for (int i = 0; i < 3; ++i) {
        for (int r = 1; r <= 4; ++r) s.Effect(C_PAD1 + i, nRow + r, 'D', SWELL_UP);
        for (int r = 12; r < ROWS_PER_BAR; ++r) s.Effect(C_PAD1 + i, nRow + r, 'D', SWELL_DOWN);
    }
}

void Melody(Song& s, const Voice& v, int nRow, const std::vector<MelodyBar>& bars,
            int nTranspose) {
    struct Placed {
        int nRow;
        Tone tone;
    };
    // Tones are first laid out on absolute rows, so that the release test below can look across a
    // bar line to the next tone.
    std::vector<Placed> placed;
    for (size_t b = 0; b < bars.size(); ++b)
        for (const Tone& t : bars[b])
            placed.push_back({nRow + int(b) * ROWS_PER_BAR + t.nStep, t});
    for (size_t i = 0; i < placed.size(); ++i) {
        const int r = placed[i].nRow;
        const Tone& t = placed[i].tone;
        // A slide sets no instrument or volume: with the portamento effect the sounding note
        // glides to the new pitch instead of starting again.
        if (t.nStyle & SLIDE) {
            s.At(r, v.nChannel).nNote = t.nNote + nTranspose;
            s.Effect(v.nChannel, r, 'G', MELODY_GLIDE);
        } else {
            s.Note(v.nChannel, r, t.nNote + nTranspose, v.nInstrument, v.nVolume);
        }
        // Vibrato waits two rows, which also keeps it off the row holding a slide's portamento: a
        // tone of 8 rows has it on rows 2 to 7.
        if (t.nStyle & VIBRATO)
            for (int k = 2; k < t.nRows; ++k) s.Effect(v.nChannel, r + k, 'H', LEAD_VIBRATO);
        // A release is written only where a gap follows. In a tone of 4 rows at step 0 with the
        // next at step 4 none is needed; the last tone has no successor, so it is released when
        // its rows are over.
        const int nNext = i + 1 < placed.size() ? placed[i + 1].nRow : INT_MAX;
        if (v.bReleaseOnRest && r + t.nRows < nNext) s.Off(v.nChannel, r + t.nRows);
    }
}

// Copies whole cells, with releases and effects, so the source channel must be complete before the
// call. Only plain volumes are scaled; an absent volume (-1) and slide codes above 64 pass
// unchanged.
void Echo(Song& s, int nFrom, int nTo, int nRowBegin, int nRowEnd, int nDelay, int nPercent) {
    for (int r = nRowBegin; r + nDelay < nRowEnd; ++r) {
        itm::Cell c = s.At(r, nFrom);
        if (c.nVolume >= 0 && c.nVolume <= 64) c.nVolume = Scale(c.nVolume, nPercent);
        s.At(r + nDelay, nTo) = c;
    }
    // The source's last nDelay rows are not echoed, so a release among them would be lost and the
    // echo would ring on; this ends it unless a note already stands there.
    if (s.At(nRowEnd, nTo).nNote == itm::NOTE_NONE) s.Off(nTo, nRowEnd);
}

void FourOnTheFloor(Song& s, int nRow, int nVolume) {
    for (int r = 0; r < ROWS_PER_BAR; r += 4) s.Note(C_KICK, nRow + r, 60, I_KICK, nVolume);
}

// A volume of 0 leaves that instrument out, as when only claps are wanted.
void Backbeat(Song& s, int nRow, int nSnareVolume, int nClapVolume) {
    for (int r : {4, 12}) {
        if (nSnareVolume > 0) s.Note(C_SNARE, nRow + r, 60, I_SNARE, nSnareVolume);
        if (nClapVolume > 0) s.Note(C_CLAP, nRow + r, 60, I_CLAP, nClapVolume);
    }
}

void HatsOffbeat(Song& s, int nRow, int nVolume) {
    for (int r = 2; r < ROWS_PER_BAR; r += 4) s.Note(C_HAT, nRow + r, 60, I_HAT_CLOSED, nVolume);
}

void HatsSixteenths(Song& s, int nRow, int nVolume, bool bOpenOffbeats) {
    for (int r = 0; r < ROWS_PER_BAR; ++r) {
        if (bOpenOffbeats && r % 4 == 2) {
            // The next closed hat chokes it, as on a real hi-hat.
            s.Note(C_HAT, nRow + r, 60, I_HAT_OPEN, Scale(nVolume, 90));
            continue;
        }
        // Beats are loudest, then the eighths between, then the odd rows: volume 30 gives 30, 24
        // and 16.
        const int nPercent = r % 4 == 0 ? 100 : r % 2 == 0 ? 80 : 55;
        s.Note(C_HAT, nRow + r, 60, I_HAT_CLOSED, Scale(nVolume, nPercent));
    }
}

void SnareRoll(Song& s, int nRow, int nVolumeFrom, int nVolumeTo) {
    // The last row is left out: a breath before the beat's accent.
    for (int r = 0; r + 1 < ROWS_PER_BAR; ++r) {
        // The roll thickens: every second row up to row 6, then each row from 8, and double hits
        // from 12.
        if (r < 8 && r % 2) continue;
        // The ramp would reach nVolumeTo on the row left out, so the last hit stays just below:
        // from 16 to 56, row 14 gets 53.
        const int nVolume = nVolumeFrom + (nVolumeTo - nVolumeFrom) * r / (ROWS_PER_BAR - 1);
        s.Note(C_SNARE, nRow + r, 60, I_SNARE, nVolume);
        if (r >= 12) s.Effect(C_SNARE, nRow + r, 'Q', RETRIGGER_32ND);
    }
}

// The fill occupies the second half of the bar starting at nRow; a caller can pass an earlier row
// to move it forward.
void TomFill(Song& s, int nRow, int nVolume) {
    static const int STEPS[][2] = {{8, 67}, {10, 64}, {12, 60}, {13, 60}, {14, 55}, {15, 52}};
    for (const auto& st : STEPS) s.Note(C_TOM, nRow + st[0], st[1], I_TOM, nVolume);
}

void BassHeld(Song& s, int nRow, const Chord& chord, const Chord& next, int nVolume) {
    s.Note(C_BASS, nRow, chord.nBass, I_BASS, nVolume);
    // With equal roots there is nothing to glide to, so passing the chord as its own successor
    // simply holds the note.
    if (next.nBass == chord.nBass) return;
    s.At(nRow + 12, C_BASS).nNote = next.nBass;
    for (int r = 12; r < ROWS_PER_BAR; ++r) s.Effect(C_BASS, nRow + r, 'G', BASS_GLIDE);
}

// Eight notes alternate between the root and its octave, the upper ones 6 quieter; the release on
// the odd rows makes the pumping gaps.
void BassPump(Song& s, int nRow, const Chord& chord, int nVolume) {
    for (int i = 0; i < 8; ++i) {
        s.Note(C_BASS, nRow + 2 * i, chord.nBass + (i % 2 ? 12 : 0), I_BASS,
               i % 2 ? nVolume - 6 : nVolume);
        s.Off(C_BASS, nRow + 2 * i + 1);
    }
}

void BassDrop(Song& s, int nRow, const Chord& chord, const Chord& next, int nVolume,
              bool bGlide) {
    // step, octave up, length in rows
    static const int STEPS[][3] = {{0, 0, 2}, {2, 1, 1}, {3, 0, 1}, {6, 0, 2},
                                   {8, 0, 1}, {10, 1, 1}, {11, 0, 2}, {14, 1, 2}};
    for (const auto& st : STEPS) {
        // Steps 0 and 8 carry the accent; the others are 8 quieter.
        const int nAccent = st[0] % 8 == 0 ? 0 : 8;
        s.Note(C_BASS, nRow + st[0], chord.nBass + 12 * st[1], I_BASS, nVolume - nAccent);
        // Where one step ends as the next begins, the next Note overwrites this release. Step 14
        // gets none: it would land on the following bar's first row, and the glide on row 15 needs
        // the note still sounding.
        if (st[0] != 14) s.Off(C_BASS, nRow + st[0] + st[2]);
    }
    if (!bGlide) return;
    s.At(nRow + 15, C_BASS).nNote = next.nBass;
    s.Effect(C_BASS, nRow + 15, 'G', DROP_GLIDE);
}

void ArpTracker(Song& s, int nRow, int nRows, const Chord& chord, int nVolume) {
    // Keeps only the root's pitch class and places it in one octave, 72..83: a bass of 45 gives
    // 81.
    const int nNote = 72 + chord.nBass % 12;
    for (int r = 0; r < nRows; ++r) {
        if (r % 2 == 0) s.Note(C_ARP, nRow + r, nNote, I_PLUCK, nVolume);
        // The two digits are semitones above the note, 3 and 7 for minor or 4 and 7 for major. The
        // effect is repeated on rows without a note because it acts only on its own row.
        s.Effect(C_ARP, nRow + r, 'J', chord.bMinor ? 0x37 : 0x47);
    }
}

void ArpRun(Song& s, int nRow, int nRows, const Chord& chord, int nVolume) {
    // The pad voicing an octave up, closed by its lowest voice two octaves up: pads 57, 60, 64 run
    // 69, 72, 76, 81.
    const int anNotes[4] = {chord.anPad[0] + 12, chord.anPad[1] + 12, chord.anPad[2] + 12,
                            chord.anPad[0] + 24};
    for (int r = 0; r < nRows; ++r)
        s.Note(C_ARP, nRow + r, anNotes[r % 4], I_PLUCK, r % 4 ? nVolume - 6 : nVolume);
}

// Needs nRow to be at least nRowFrom + 2; otherwise no rows remain for the rise and the divisions
// fail.
void BuildInto(Song& s, int nRowFrom, int nRow, int nRiserVolume) {
    // Riser and cymbal stop a row before the beat, so that the highs fall silent for a
    // moment and the accent on the beat stands out, also on a small speaker. Pitch slides
    // move 4 units per tick per step of the parameter.
    const int nRows = nRow - 1 - nRowFrom;
    const double dUnitsPerRow =
        double(RISER_OCTAVES * SLIDE_UNITS_PER_OCTAVE) / (nRows * TICKS_SLIDING_PER_ROW);
    // At least 1, since a parameter of 0 would repeat the channel's previous slide.
    const int nSlide = std::max(1, int(std::lround(dUnitsPerRow / 4.0)));
    s.Note(C_RISER, nRowFrom, 48, I_RISER, 2);
    for (int r = 0; r < nRows; ++r) {
        // For 15 rows and a riser volume of 30, row 5 gets 5, row 10 gets 14 and row 14 gets 26.
        const double dRise = double(r) / double(nRows);
        // The volume grows with the square of the time: slow at first, fast at the end.
        if (r) s.At(nRowFrom + r, C_RISER).nVolume = 2 + int((nRiserVolume - 2) * dRise * dRise);
        s.Effect(C_RISER, nRowFrom + r, 'F', nSlide);
    }
    s.At(nRow - 1, C_RISER).nNote = itm::NOTE_CUT;
    // The cymbal starts its own length before the silent row and gets no cut. It shares C_FX with
    // the boom of Impact, which takes over the channel when struck on the beat.
    s.Note(C_FX, nRow - 1 - REVERSE_CYMBAL_ROWS, 60, I_REVERSE_CYMBAL, 48);
}

void Impact(Song& s, int nRow, int nCrashVolume, int nBoomVolume) {
    s.Note(C_CRASH, nRow, 60, I_CRASH, nCrashVolume);
    s.Note(C_FX, nRow, 60, I_BOOM, nBoomVolume);
}

}  // namespace music
