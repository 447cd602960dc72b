// Sample synthesis. Everything is computed in double precision from fixed seeds, so the
// same build always makes the same bytes.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double MIDDLE_C = 261.6255653005986;

size_t Frames(double dSeconds) { return size_t(std::lround(dSeconds * RATE)); }
double TimeOf(size_t n) { return double(n) / RATE; }

// xorshift32: a small deterministic noise source; each sound has its own seed.
class Noise {
  public:
    explicit Noise(uint32_t ulSeed) : m_ul(ulSeed) {}
    double Next() {  // -1..1
        m_ul ^= m_ul << 13;
        m_ul ^= m_ul >> 17;
        m_ul ^= m_ul << 5;
        return double(m_ul) / 2147483648.0 - 1.0;
    }

  private:
    uint32_t m_ul;
};

// Second-order filter (RBJ cookbook forms).
class Biquad {
  public:
    enum Kind { LOWPASS, HIGHPASS, BANDPASS };
    Biquad(Kind kind, double dHz, double dQ) {
        const double w = 2.0 * PI * dHz / RATE, c = std::cos(w), a = std::sin(w) / (2.0 * dQ);
        double b0, b1, b2;
        switch (kind) {
            case LOWPASS: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
            case HIGHPASS: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
            default: b0 = a; b1 = 0; b2 = -a; break;
        }
        const double a0 = 1 + a;
        m_b0 = b0 / a0; m_b1 = b1 / a0; m_b2 = b2 / a0;
        m_a1 = -2 * c / a0; m_a2 = (1 - a) / a0;
    }
    double operator()(double x) {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1; m_x1 = x; m_y2 = m_y1; m_y1 = y;
        return y;
    }

  private:
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// A short linear ramp in and out so one-shot sounds start and end without a click.
void Edges(std::vector<float>& v, double dInSeconds, double dOutSeconds) {
    const size_t nIn = std::min(v.size(), Frames(dInSeconds));
    const size_t nOut = std::min(v.size(), Frames(dOutSeconds));
    for (size_t i = 0; i < nIn; ++i) v[i] *= float(double(i) / double(nIn));
    for (size_t i = 0; i < nOut; ++i) v[v.size() - 1 - i] *= float(double(i) / double(nOut));
}

double Saturate(double x, double dDrive) { return std::tanh(dDrive * x) / std::tanh(dDrive); }

// A sine whose frequency follows pfnHz(t), for drum bodies.
template <typename F>
std::vector<float> Sweep(double dSeconds, F pfnHz, double dDecay, double dHold) {
    std::vector<float> v(Frames(dSeconds));
    double dPhase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = TimeOf(i);
        const double dAmp = t < dHold ? 1.0 : std::exp(-(t - dHold) / dDecay);
        v[i] = float(std::sin(dPhase) * dAmp);
        dPhase += 2.0 * PI * pfnHz(t) / RATE;
    }
    return v;
}

// Filtered noise for hats and cymbals, with a few inharmonic partials for a metallic ring.
std::vector<float> Metal(double dSeconds, uint32_t ulSeed, double dHighpass) {
    std::vector<float> v(Frames(dSeconds));
    Noise noise(ulSeed);
    Biquad hp1(Biquad::HIGHPASS, dHighpass, 0.7), hp2(Biquad::HIGHPASS, dHighpass, 0.7);
    static const double RING_HZ[] = {3270.0, 4155.0, 5119.0, 6302.0, 7411.0, 8633.0};
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = TimeOf(i);
        double dRing = 0;
        for (double f : RING_HZ) dRing += std::sin(2.0 * PI * f * t + f);
        v[i] = float(hp2(hp1(noise.Next())) + 0.05 * dRing);
    }
    return v;
}

void Decay(std::vector<float>& v, double dAttack, double dDecay) {
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = TimeOf(i);
        v[i] *= float(std::min(1.0, t / dAttack) * std::exp(-t / dDecay));
    }
}

// A drum hit from noise through two filters, shaped by pfnShape(t, filtered noise).
template <typename F>
Wave NoiseHit(double dSeconds, uint32_t ulSeed, Biquad first, Biquad second, F pfnShape) {
    Wave w;
    w.data.resize(Frames(dSeconds));
    Noise noise(ulSeed);
    for (size_t i = 0; i < w.data.size(); ++i)
        w.data[i] = float(pfnShape(TimeOf(i), second(first(noise.Next()))));
    Edges(w.data, 0.0005, 0.01);
    return w;
}

// Hats and cymbals: metal that strikes and dies away.
Wave Cymbal(double dSeconds, uint32_t ulSeed, double dHighpass, double dAttack, double dDecay,
            double dFadeOut) {
    Wave w;
    w.data = Metal(dSeconds, ulSeed, dHighpass);
    Decay(w.data, dAttack, dDecay);
    Edges(w.data, 0.0, dFadeOut);
    return w;
}

// One band-limited partial series: cycles per loop, amplitude, phase.
struct Partial {
    int nCycles;
    double dAmp;
    double dPhase;
};

// A saw-like series on a voice of nCycles per loop: harmonics h with amplitude
// 1/h^dSlope, shaped by a gentle low-pass at dToneHz; bOdd keeps odd harmonics only
// (square-like). Phases come from the noise source so that the voices' peaks do not
// line up.
void AddVoice(std::vector<Partial>& partials, int nCycles, size_t nLoop, double dGain,
              double dCapHz, double dToneHz, double dSlope, bool bOdd, Noise& rng) {
    const double dHz = double(nCycles) * RATE / double(nLoop);
    for (int h = 1; h * dHz <= dCapHz; ++h) {
        if (bOdd && h % 2 == 0) continue;
        const double f = h * dHz;
        const double dTone = 1.0 / std::sqrt(1.0 + std::pow(f / dToneHz, 4.0));
        partials.push_back({h * nCycles, dGain * dTone / std::pow(h, dSlope), PI * rng.Next()});
    }
}

std::vector<float> Render(const std::vector<Partial>& partials, size_t nLoop) {
    std::vector<float> v(nLoop);
    for (size_t i = 0; i < nLoop; ++i) {
        double x = 0;
        for (const Partial& p : partials)
            x += p.dAmp * std::sin(2.0 * PI * double(p.nCycles) * double(i) / double(nLoop) +
                                   p.dPhase);
        v[i] = float(x);
    }
    return v;
}

// A whole-sample loop holding nBase cycles of the base voice: the detune of a voice
// nBase + 1 is then 1200 * log2((nBase + 1) / nBase) cents.
Wave LoopedWave(const std::vector<Partial>& partials, size_t nLoop, int nBase) {
    Wave w;
    w.data = Render(partials, nLoop);
    w.bLoop = true;
    w.nLoopStart = 0;
    w.nLoopEnd = nLoop;
    w.dC5Speed = MIDDLE_C * double(nLoop) / double(nBase);
    return w;
}

// Loop length for a base voice of nBase cycles at about dBaseHz.
size_t LoopFor(double dBaseHz, int nBase) {
    return size_t(std::lround(double(nBase) * RATE / dBaseHz));
}

}  // namespace

Wave Kick() {
    Wave w;
    w.data = Sweep(0.42,
                   [](double t) {
                       return 46.0 + 115.0 * std::exp(-t / 0.035) + 220.0 * std::exp(-t / 0.004);
                   },
                   0.17, 0.045);
    Noise noise(0x1234567u);
    Biquad lp(Biquad::LOWPASS, 4000.0, 0.7);
    for (size_t i = 0; i < w.data.size(); ++i) {
        const double dClick = lp(noise.Next()) * 0.6 * std::exp(-TimeOf(i) / 0.003);
        w.data[i] = float(Saturate(w.data[i] + dClick, 1.8));
    }
    Edges(w.data, 0.0005, 0.01);
    return w;
}

Wave Snare() {
    return NoiseHit(0.3, 0x2468ACEu, Biquad(Biquad::HIGHPASS, 1200.0, 0.7),
                    Biquad(Biquad::LOWPASS, 8500.0, 0.7), [](double t, double dNoise) {
                        const double dTone =
                            0.55 * std::sin(2 * PI * 185.0 * t) * std::exp(-t / 0.045) +
                            0.3 * std::sin(2 * PI * 330.0 * t) * std::exp(-t / 0.025);
                        return Saturate(dTone + 0.9 * dNoise * std::exp(-t / 0.085), 1.4);
                    });
}

Wave Clap() {
    // Three quick slaps, then the room.
    return NoiseHit(0.35, 0x13579BDu, Biquad(Biquad::BANDPASS, 1300.0, 1.2),
                    Biquad(Biquad::HIGHPASS, 700.0, 0.7), [](double t, double dNoise) {
                        double dEnv = 0;
                        for (double dBurst : {0.0, 0.011, 0.022})
                            if (t >= dBurst) dEnv += std::exp(-(t - dBurst) / 0.005);
                        if (t >= 0.03) dEnv += 0.9 * std::exp(-(t - 0.03) / 0.1);
                        return dNoise * dEnv;
                    });
}

Wave ClosedHat() { return Cymbal(0.08, 0x0BADF00Du, 7000.0, 0.0008, 0.018, 0.005); }
Wave OpenHat() { return Cymbal(0.45, 0x0DEFACEDu, 6500.0, 0.001, 0.13, 0.03); }
Wave Crash() { return Cymbal(1.5, 0x00C0FFEEu, 3500.0, 0.002, 0.5, 0.2); }

Wave Tom() {
    Wave w;
    w.data = Sweep(0.45, [](double t) { return 100.0 + 70.0 * std::exp(-t / 0.06); }, 0.2, 0.01);
    Noise noise(0x7077u);
    for (size_t i = 0; i < w.data.size(); ++i)
        w.data[i] += float(0.25 * noise.Next() * std::exp(-TimeOf(i) / 0.01));
    Edges(w.data, 0.0005, 0.02);
    return w;
}

Wave Boom() {
    Wave w;
    w.data = Sweep(1.3, [](double t) { return 38.0 + 40.0 * std::exp(-t / 0.15); }, 0.45, 0.02);
    for (float& x : w.data) x = float(Saturate(x, 1.3));
    Edges(w.data, 0.002, 0.1);
    return w;
}

Wave Riser() {
    Wave w;
    w.data.resize(Frames(0.6));
    Noise noise(0x5EEDu);
    Biquad lp(Biquad::LOWPASS, 5000.0, 0.7);
    for (float& x : w.data) x = float(lp(noise.Next()));
    w.bLoop = true;
    w.nLoopEnd = w.data.size();
    return w;
}

Wave ReverseCymbal(double dSeconds) {
    Wave w;
    w.data = Metal(dSeconds, 0xFEEDBEEFu, 3000.0);
    for (size_t i = 0; i < w.data.size(); ++i) {
        const double dRise = double(i) / double(w.data.size());
        w.data[i] *= float(dRise * dRise * dRise);
    }
    Edges(w.data, 0.0, 0.004);
    return w;
}

Wave Bass(double dBaseHz, double dCapHz) {
    // An attack that opens bright and settles, then four periods of the settled tone as
    // the loop; every partial is a harmonic of the period, so the loop joins seamlessly.
    const size_t nPeriod = size_t(std::lround(RATE / dBaseHz));
    const double dHz = RATE / double(nPeriod);
    const size_t nAttack = 14 * nPeriod, nLoop = 4 * nPeriod;
    Wave w;
    w.data.resize(nAttack + nLoop);
    Noise rng(0xBA55u);
    std::vector<double> phases;
    for (int h = 1; h * dHz <= dCapHz; ++h) phases.push_back(PI * 0.1 * rng.Next());
    const double dAttackSeconds = TimeOf(nAttack);
    const double dFloor = std::exp(-dAttackSeconds / 0.05);
    for (size_t i = 0; i < w.data.size(); ++i) {
        const double t = TimeOf(i);
        const double dOpen = std::max(0.0, (std::exp(-t / 0.05) - dFloor) / (1.0 - dFloor));
        const double dTone = 700.0 + 2600.0 * dOpen;
        double x = 0;
        for (size_t k = 0; k < phases.size(); ++k) {
            const double h = double(k + 1), f = h * dHz;
            const double dAmp = (k == 0 ? 1.6 : 1.0) / h / (1.0 + std::pow(f / dTone, 2.0));
            x += dAmp * std::sin(2.0 * PI * f * t + phases[k]);
        }
        w.data[i] = float(x);
    }
    w.bLoop = true;
    w.nLoopStart = nAttack;
    w.nLoopEnd = nAttack + nLoop;
    w.dC5Speed = MIDDLE_C * double(nPeriod);
    return w;
}

Wave Pad(double dBaseHz, double dCapHz) {
    // Three saws 9 cents apart, a softer octave above and a sine an octave below.
    constexpr int BASE = 192;
    const size_t nLoop = LoopFor(dBaseHz, BASE);
    Noise rng(0x9AD5u);
    std::vector<Partial> partials;
    for (int nDetune : {-1, 0, 1})
        AddVoice(partials, BASE + nDetune, nLoop, 1.0, dCapHz, 2200.0, 1.1, false, rng);
    AddVoice(partials, 2 * BASE + 1, nLoop, 0.25, dCapHz, 2200.0, 1.3, false, rng);
    partials.push_back({BASE / 2, 0.6, 0.0});
    return LoopedWave(partials, nLoop, BASE);
}

Wave Lead(double dBaseHz, double dCapHz) {
    // A saw and a square 6 cents apart: their beating sweeps the tone like pulse-width
    // modulation.
    constexpr int BASE = 288;
    const size_t nLoop = LoopFor(dBaseHz, BASE);
    Noise rng(0x1EADu);
    std::vector<Partial> partials;
    AddVoice(partials, BASE, nLoop, 1.0, dCapHz, 3800.0, 1.0, false, rng);
    AddVoice(partials, BASE + 1, nLoop, 0.8, dCapHz, 3800.0, 1.0, true, rng);
    return LoopedWave(partials, nLoop, BASE);
}

Wave Pluck(double dBaseHz, double dCapHz) {
    // A 25 % pulse: harmonic h has amplitude sin(pi h / 4) / h.
    constexpr int BASE = 8;
    const size_t nLoop = LoopFor(dBaseHz, BASE);
    const double dHz = BASE * RATE / double(nLoop);
    std::vector<Partial> partials;
    for (int h = 1; h * dHz <= dCapHz; ++h) {
        const double dTone = 1.0 / (1.0 + std::pow(h * dHz / 4500.0, 2.0));
        partials.push_back({h * BASE, std::sin(PI * h / 4.0) / h * dTone, 0.0});
    }
    return LoopedWave(partials, nLoop, BASE);
}

Wave Bell(double dBaseHz, double dCapHz) {
    // Inharmonic partials (ratio, amplitude, decay in seconds), the higher ones dying first.
    static const double PARTIALS[][3] = {{0.5, 0.25, 1.2}, {1.0, 1.0, 0.6},  {2.0, 0.45, 0.45},
                                         {2.76, 0.4, 0.3}, {4.07, 0.22, 0.2}, {5.4, 0.18, 0.12}};
    Wave w;
    w.data.resize(Frames(1.4));
    for (size_t i = 0; i < w.data.size(); ++i) {
        const double t = TimeOf(i);
        double x = 0;
        for (const auto& p : PARTIALS)
            if (p[0] * dBaseHz <= dCapHz)
                x += p[1] * std::exp(-t / p[2]) * std::sin(2.0 * PI * p[0] * dBaseHz * t);
        w.data[i] = float(x);
    }
    Edges(w.data, 0.002, 0.3);
    w.dC5Speed = RATE * MIDDLE_C / dBaseHz;
    return w;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& data, double dPeak) {
    float fMax = 1e-9f;
    for (float x : data) fMax = std::max(fMax, std::fabs(x));
    const double dScale = dPeak * 32767.0 / double(fMax);
    std::vector<int16_t> pcm(data.size());
    for (size_t i = 0; i < data.size(); ++i)
        pcm[i] = int16_t(std::lround(double(data[i]) * dScale));
    return pcm;
}

}  // namespace synth
