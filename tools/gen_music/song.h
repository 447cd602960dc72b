// The song as one long grid of rows and channels, and the building blocks the score is
// written with: chords, melodies, drum figures, bass lines, arpeggios and transitions.
#ifndef GEN_MUSIC_SONG_H
#define GEN_MUSIC_SONG_H

#include <vector>

#include "it_module.h"

namespace music {

constexpr int ROWS_PER_BAR = 16;  // a row is a sixteenth note
// Speed 6: slides act on the five ticks of a row after its first.
constexpr int TICKS_SLIDING_PER_ROW = 5;

enum Channel {
    C_KICK,
    C_SNARE,
    C_CLAP,
    C_HAT,
    C_TOM,
    C_BASS,
    C_PAD1,
    C_PAD2,
    C_PAD3,
    C_LEAD,
    C_ECHO,
    C_ARP,
    C_BELL,
    C_RISER,
    C_CRASH,
    C_FX,
    C_TEMPO,  // no notes: every row's tempo
    CHANNEL_COUNT
};

struct Chord {
    int nBass;     // bass root
    int anPad[3];  // pad voicing, low to high
    bool bMinor;
};
Chord Transposed(const Chord& chord, int nSemitones);

// Melody notes: start row in the bar, note, length in rows, and how it is played.
enum ToneStyle { PLAIN = 0, VIBRATO = 1, SLIDE = 2 };
struct Tone {
    int nStep;
    int nNote;
    int nRows;
    int nStyle;
};
using MelodyBar = std::vector<Tone>;

class Song {
  public:
    explicit Song(int nRows);
    int Rows() const { return m_nRows; }
    itm::Cell& At(int nRow, int nChannel);
    void Note(int nChannel, int nRow, int nNote, int nInstrument, int nVolume);
    void Effect(int nChannel, int nRow, char cLetter, int nParam);
    void Off(int nChannel, int nRow);
    // The grid cut into consecutive patterns of the given lengths.
    std::vector<itm::Pattern> Patterns(const std::vector<int>& lengths) const;

  private:
    int m_nRows;
    std::vector<itm::Cell> m_cells;
};

// Pads: the chord's three notes on the pad channels.
void PadChord(Song& s, int nRow, const Chord& chord, int nVolume);
// Pads that swell up from nVolume over the first rows of the bar and ease back at its end.
void PadBreath(Song& s, int nRow, const Chord& chord, int nVolume);

// Melody on one channel; bars follow each other from nRow. With bReleaseOnRest a rest
// ends the note before it with a note-off (instruments with a sustained envelope).
struct Voice {
    int nChannel;
    int nInstrument;
    int nVolume;
    bool bReleaseOnRest;
};
void Melody(Song& s, const Voice& voice, int nRow, const std::vector<MelodyBar>& bars,
            int nTranspose = 0);
// The channel's notes repeated nDelay rows later on another channel, quieter (an echo).
void Echo(Song& s, int nFrom, int nTo, int nRowBegin, int nRowEnd, int nDelay, int nPercent);

// Drums, one bar from nRow.
void FourOnTheFloor(Song& s, int nRow, int nVolume);
// Snare and clap on beats 2 and 4; a volume of 0 leaves that drum out.
void Backbeat(Song& s, int nRow, int nSnareVolume, int nClapVolume);
void HatsOffbeat(Song& s, int nRow, int nVolume);
void HatsSixteenths(Song& s, int nRow, int nVolume, bool bOpenOffbeats);
// Snare in eighths, then sixteenths, then a retriggered last beat, growing louder.
void SnareRoll(Song& s, int nRow, int nVolumeFrom, int nVolumeTo);
// Toms falling over the second half of the bar.
void TomFill(Song& s, int nRow, int nVolume);

// Bass: held roots gliding into the next one; pumping octaves; the syncopated drop line.
void BassHeld(Song& s, int nRow, const Chord& chord, const Chord& next, int nVolume);
void BassPump(Song& s, int nRow, const Chord& chord, int nVolume);
// With bGlide the drop line's last note falls into the next bar's root.
void BassDrop(Song& s, int nRow, const Chord& chord, const Chord& next, int nVolume,
              bool bGlide);

// Arpeggios: a pluck rattling through the chord with the tracker's arpeggio effect, or
// running up the chord in sixteenths.
void ArpTracker(Song& s, int nRow, int nRows, const Chord& chord, int nVolume);
void ArpRun(Song& s, int nRow, int nRows, const Chord& chord, int nVolume);

// Transition into the beat at nRow: a noise riser from nRowFrom and a reverse cymbal
// that swells into it.
void BuildInto(Song& s, int nRowFrom, int nRow, int nRiserVolume);
// The beat that opens a section: crash and sub boom.
void Impact(Song& s, int nRow, int nCrashVolume, int nBoomVolume);

}  // namespace music

#endif  // GEN_MUSIC_SONG_H
