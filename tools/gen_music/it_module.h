// An Impulse Tracker module in memory (instrument mode, 16-bit samples, linear slides)
// and its serialisation to the "IMPM" file format.
#ifndef GEN_MUSIC_IT_MODULE_H
#define GEN_MUSIC_IT_MODULE_H

#include <cstdint>
#include <string>
#include <vector>

namespace itm {

// Pattern note values besides 0..119 (C-0..B-9).
constexpr int NOTE_NONE = -1;
constexpr int NOTE_CUT = 254;
constexpr int NOTE_OFF = 255;
constexpr int VOL_NONE = -1;

// Effect letters as stored in the file (A = 1 ... Z = 26).
constexpr uint8_t FX(char cLetter) { return uint8_t(cLetter - 'A' + 1); }

// Volume-column codes (the column also holds slides, portamento and vibrato).
constexpr int VolSlideUp(int n) { return 85 + n; }    // n = 0..9 per tick
constexpr int VolSlideDown(int n) { return 95 + n; }  // n = 0..9 per tick

struct Cell {
    int nNote = NOTE_NONE;
    int nInstrument = 0;  // 1-based, 0 = none
    int nVolume = VOL_NONE;
    uint8_t ucCommand = 0;
    uint8_t ucParam = 0;
};

struct Pattern {
    int nRows = 64;
    int nChannels = 0;
    std::vector<Cell> cells;  // row-major: cells[row * nChannels + channel]
    Cell& At(int nRow, int nChannel) { return cells[size_t(nRow * nChannels + nChannel)]; }
    const Cell& At(int nRow, int nChannel) const {
        return cells[size_t(nRow * nChannels + nChannel)];
    }
};

struct Sample {
    std::string name;
    std::vector<int16_t> data;
    uint32_t ulC5Speed = 22050;  // playback rate of note C-5
    bool bLoop = false;
    uint32_t ulLoopStart = 0, ulLoopEnd = 0;  // end is the first sample after the loop
    int nGlobalVolume = 64;                   // 0..64
    int nDefaultVolume = 64;                  // 0..64
};

struct EnvelopePoint {
    int nTick;
    int nValue;  // 0..64
};

struct Instrument {
    std::string name;
    int nNewNoteAction = 0;  // 0 cut, 1 continue, 2 note off, 3 note fade
    int nFadeOut = 0;        // 0..128 per tick out of 1024
    int nGlobalVolume = 128; // 0..128
    // Sample (1-based) for every note 0..119; 0 = none.
    uint8_t aucNoteSample[120] = {};
    std::vector<EnvelopePoint> volumeEnvelope;  // empty = no envelope
    int nSustainPoint = -1;                     // node index, -1 = no sustain
};

struct Module {
    std::string title;
    int nInitialSpeed = 6;
    int nInitialTempo = 125;
    int nGlobalVolume = 128;
    int nMixVolume = 48;
    std::vector<int> channelPan;  // 0..64 for each used channel
    std::vector<Instrument> instruments;
    std::vector<Sample> samples;
    std::vector<Pattern> patterns;
    std::vector<int> orders;  // pattern indices; the end marker is added on writing
};

// The module as the bytes of an .it file.
std::vector<uint8_t> Serialise(const Module& module);

}  // namespace itm

#endif  // GEN_MUSIC_IT_MODULE_H
