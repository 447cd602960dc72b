// The instruments' definitions and the samples synthesised for them.
#include "instruments.h"

#include <cmath>
#include <functional>

#include "synth.h"

namespace music {
namespace {

// The mixer does not interpolate: a sample played much faster than it was made folds its
// upper partials back below Nyquist. Each key zone therefore has its own sample, made at
// the zone's base note with partials only up to what the zone's top note keeps clean.
constexpr double CLEAN_TOP_HZ = 10000.0;

double NoteHz(int nNote) { return 440.0 * std::pow(2.0, (nNote - 69) / 12.0); }

struct Zone {
    int nLastNote;  // the zone covers notes up to this one (the first zone from 0)
    int nBaseNote;  // the note the sample is made at
    int nTopNote;   // the highest note the zone must keep clean
};

using PitchedSynth = std::function<synth::Wave(double dBaseHz, double dCapHz)>;

struct Definition {
    const char* pszName;
    int nSampleVolume;  // 0..64: the balance of the mix
    int nNewNoteAction;
    int nFadeOut;
    std::vector<itm::EnvelopePoint> envelope;
    int nSustainPoint;
};

itm::Sample MakeSample(const char* pszName, const synth::Wave& wave, int nVolume) {
    itm::Sample s;
    s.name = pszName;
    s.data = synth::ToPcm16(wave.data);
    s.ulC5Speed = uint32_t(std::lround(wave.dC5Speed));
    s.bLoop = wave.bLoop;
    s.ulLoopStart = uint32_t(wave.nLoopStart);
    s.ulLoopEnd = uint32_t(wave.nLoopEnd);
    s.nGlobalVolume = nVolume;
    return s;
}

itm::Instrument MakeInstrument(const Definition& def) {
    itm::Instrument ins;
    ins.name = def.pszName;
    ins.nNewNoteAction = def.nNewNoteAction;
    ins.nFadeOut = def.nFadeOut;
    ins.volumeEnvelope = def.envelope;
    ins.nSustainPoint = def.nSustainPoint;
    return ins;
}

void AddUnpitched(itm::Module& m, const Definition& def, const synth::Wave& wave) {
    m.samples.push_back(MakeSample(def.pszName, wave, def.nSampleVolume));
    itm::Instrument ins = MakeInstrument(def);
    for (uint8_t& uc : ins.aucNoteSample) uc = uint8_t(m.samples.size());
    m.instruments.push_back(ins);
}

void AddPitched(itm::Module& m, const Definition& def, const PitchedSynth& make,
                const std::vector<Zone>& zones) {
    itm::Instrument ins = MakeInstrument(def);
    int nFirst = 0;
    for (const Zone& z : zones) {
        const double dCap = CLEAN_TOP_HZ / std::pow(2.0, (z.nTopNote - z.nBaseNote) / 12.0);
        m.samples.push_back(MakeSample(def.pszName, make(NoteHz(z.nBaseNote), dCap),
                                       def.nSampleVolume));
        for (int n = nFirst; n <= z.nLastNote && n < 120; ++n)
            ins.aucNoteSample[n] = uint8_t(m.samples.size());
        nFirst = z.nLastNote + 1;
    }
    m.instruments.push_back(ins);
}

constexpr int CUT = 0, CONTINUE = 1, NOTE_OFF = 2, FADE = 3;

}  // namespace

void AddInstruments(itm::Module& m) {
    const double dReverseSeconds = double(REVERSE_CYMBAL_ROWS) / ROWS_PER_SECOND;
    AddUnpitched(m, {"Kick", 50, CUT, 0, {}, -1}, synth::Kick());
    AddUnpitched(m, {"Snare", 56, CUT, 0, {}, -1}, synth::Snare());
    AddUnpitched(m, {"Clap", 50, CUT, 0, {}, -1}, synth::Clap());
    AddUnpitched(m, {"Closed hat", 56, CUT, 0, {}, -1}, synth::ClosedHat());
    AddUnpitched(m, {"Open hat", 46, CUT, 0, {}, -1}, synth::OpenHat());
    AddUnpitched(m, {"Crash", 56, CUT, 0, {}, -1}, synth::Crash());
    AddUnpitched(m, {"Tom", 44, CUT, 0, {}, -1}, synth::Tom());
    AddUnpitched(m, {"Boom", 40, CUT, 0, {}, -1}, synth::Boom());
    AddUnpitched(m, {"Riser", 28, CUT, 0, {}, -1}, synth::Riser());
    AddUnpitched(m, {"Reverse cymbal", 34, CUT, 0, {}, -1},
                 synth::ReverseCymbal(dReverseSeconds));
    AddPitched(m, {"Bass", 50, CUT, 32, {{0, 64}, {2, 56}, {10, 44}, {14, 0}}, 2}, synth::Bass,
               {{119, 41, 59}});
    AddPitched(m, {"Pad", 34, NOTE_OFF, 32, {{0, 0}, {18, 64}, {58, 0}}, 1}, synth::Pad,
               {{60, 55, 60}, {119, 64, 69}});
    AddPitched(m, {"Lead", 56, NOTE_OFF, 32, {{0, 48}, {2, 64}, {8, 54}, {20, 0}}, 2},
               synth::Lead, {{76, 69, 76}, {119, 83, 91}});
    AddPitched(m, {"Pluck", 40, FADE, 64, {{0, 64}, {3, 44}, {12, 22}, {30, 0}}, -1},
               synth::Pluck, {{79, 72, 79}, {119, 86, 96}});
    AddPitched(m, {"Bell", 40, CONTINUE, 0, {}, -1}, synth::Bell, {{119, 81, 90}});
}

}  // namespace music
