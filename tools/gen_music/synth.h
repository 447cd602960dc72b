// Synthesis of the module's samples: drums from shaped sines and filtered noise, pitched
// instruments from band-limited additive waveforms whose loops hold whole cycles.
#ifndef GEN_MUSIC_SYNTH_H
#define GEN_MUSIC_SYNTH_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// Every sample is made at the player's mixing rate, so unpitched sounds play at step 1.
constexpr double RATE = 22050.0;

struct Wave {
    std::vector<float> data;
    double dC5Speed = RATE;  // rate that makes note C-5 sound as middle C
    bool bLoop = false;
    size_t nLoopStart = 0, nLoopEnd = 0;
};

// Pitched sounds take the frequency they are made at and the highest partial frequency
// kept, chosen by the caller so that the highest note played still stays below Nyquist.
Wave Kick();
Wave Snare();
Wave Clap();
Wave ClosedHat();
Wave OpenHat();
Wave Crash();
Wave Tom();
Wave Boom();
Wave Riser();
Wave ReverseCymbal(double dSeconds);
Wave Bass(double dBaseHz, double dCapHz);
Wave Pad(double dBaseHz, double dCapHz);
Wave Lead(double dBaseHz, double dCapHz);
Wave Pluck(double dBaseHz, double dCapHz);
Wave Bell(double dBaseHz, double dCapHz);

// Peak-normalised signed 16-bit samples.
std::vector<int16_t> ToPcm16(const std::vector<float>& data, double dPeak = 0.95);

}  // namespace synth

#endif  // GEN_MUSIC_SYNTH_H
