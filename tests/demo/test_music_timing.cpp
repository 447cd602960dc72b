// The song against the show's clock, as libmikmod plays the embedded module at the show's
// rate: where every row really starts (the player's own row, watched sample by sample),
// the seek that a start inside the show uses, the beat over the whole show and what can
// be heard at every cut.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <mikmod.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music.h"
#include "music_reader.h"
#include "music_seek.h"

namespace {
constexpr uint32_t kRate = 22050;
constexpr uint32_t kCutsMs[] = {11000, 21000, 35000, 47000, 67000};
constexpr double kFrameMs = 1000.0 / 60;

struct RowStart {
    int nOrder, nRow;
    uint64_t ullSample;  // first sample of the row
};

// The whole song mixed one sample at a time, noting the sample at which the player takes
// up each row, and the mix itself (left and right summed).
struct Played {
    std::vector<RowStart> rows;
    std::vector<double> mono;
    MODULE* pModule = nullptr;
};

const Played& PlayOnce() {
    static Played s_played = [] {
        Played p;
        PrepareMainMusicMREADER();
        g_pMainMusic = g_MUSIC_MAIN;
        g_nMainMusicLength = g_nMUSIC_MAIN_LENGTH;
        MikMod_RegisterDriver(&drv_nos);
        MikMod_RegisterLoader(&load_it);
        md_mixfreq = kRate;
        md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX | DMODE_SOFT_MUSIC;
        if (MikMod_Init("") != 0) return p;
        p.pModule = Player_LoadGeneric(&g_MainMusic, 64, 0);
        if (!p.pModule) return p;
        Player_Start(p.pModule);
        Player_SetVolume(128);
        int16_t asSample[2];
        for (uint64_t n = 0; n < uint64_t(83) * kRate && Player_Active(); ++n) {
            VC_WriteBytes(reinterpret_cast<SBYTE*>(asSample), 4);
            p.mono.push_back(double(asSample[0]) + asSample[1]);
            if (p.rows.empty() || p.rows.back().nOrder != p.pModule->sngpos ||
                p.rows.back().nRow != p.pModule->patpos)
                p.rows.push_back({p.pModule->sngpos, p.pModule->patpos, n});
        }
        return p;
    }();
    return s_played;
}

// Milliseconds of a sample.
double Ms(uint64_t ullSample) { return double(ullSample) * 1000.0 / kRate; }

TEST(MusicTiming, EveryRowStartsOnTheShowsClockWithinAFrame) {
    const Played& p = PlayOnce();
    ASSERT_GT(p.rows.size(), 600u);
    // Row k belongs at k * 125 ms; the figure is the largest distance over the show.
    double dWorst = 0;
    for (size_t k = 0; k < p.rows.size() && Ms(p.rows[k].ullSample) < 82000; ++k)
        dWorst = std::max(dWorst, std::fabs(Ms(p.rows[k].ullSample) - 125.0 * double(k)));
    std::printf("rows at most %.2f ms from the 125 ms grid\n", dWorst);
    EXPECT_LT(dWorst, 2.0);
    // The beat over 96 beats (384 rows) is 48 s, wherever it is counted from.
    for (size_t k = 0; k + 384 < p.rows.size() && k < 250; k += 31) {
        const double dPeriod = Ms(p.rows[k + 384].ullSample - p.rows[k].ullSample);
        EXPECT_NEAR(dPeriod, 48000.0, 2.0) << "from row " << k;
    }
    // Each part starts with its section's first row.
    for (uint32_t ulCut : kCutsMs) {
        const auto it = std::find_if(p.rows.begin(), p.rows.end(), [&](const RowStart& r) {
            return r.nRow == 0 && Ms(r.ullSample) > ulCut - 100.0;
        });
        ASSERT_NE(it, p.rows.end());
        std::printf("cut %5u ms: section row 0 at %+.2f ms\n", ulCut, Ms(it->ullSample) - ulCut);
        EXPECT_NEAR(Ms(it->ullSample), double(ulCut), kFrameMs) << ulCut;
    }
}

// A start at any millisecond puts the song on the row that the player, having played from
// the beginning, is playing then.
TEST(MusicTiming, SeekFindsThePlayersOwnRowAtEveryMillisecond) {
    const Played& p = PlayOnce();
    ASSERT_NE(p.pModule, nullptr);
    size_t k = 0;
    int nWrong = 0;
    for (uint32_t ulMs = 0; ulMs < 82000; ++ulMs) {
        // The row whose first sample lies at or before the moment.
        while (k + 1 < p.rows.size() && p.rows[k + 1].ullSample * 1000 <= uint64_t(ulMs) * kRate)
            ++k;
        const MusicPosition pos = Music_PositionAt(p.pModule, kRate, ulMs);
        if (pos.nOrder != p.rows[k].nOrder || pos.nRow != p.rows[k].nRow) {
            if (nWrong++ < 5)
                ADD_FAILURE() << ulMs << " ms: seek gives " << pos.nOrder << "/" << pos.nRow
                              << ", the player plays " << p.rows[k].nOrder << "/"
                              << p.rows[k].nRow;
        }
    }
    EXPECT_EQ(nWrong, 0);
}

// Level of the sound, whole or above 2 kHz (the band a handheld's small speaker plays: a
// second-order Butterworth high-pass), as the mean square over [dFromMs, dToMs).
struct Band {
    std::vector<double> power;  // squared output per sample
    Band(const std::vector<double>& x, bool bHighPass) {
        const double w = 2 * M_PI * 2000.0 / kRate, c = std::cos(w), a = std::sin(w) / std::sqrt(2.0);
        const double b0 = bHighPass ? (1 + c) / 2 / (1 + a) : 1, b1 = bHighPass ? -(1 + c) / (1 + a) : 0;
        const double b2 = bHighPass ? b0 : 0;
        const double a1 = bHighPass ? -2 * c / (1 + a) : 0, a2 = bHighPass ? (1 - a) / (1 + a) : 0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y;
            power.push_back(y * y);
        }
    }
    double Db(double dFromMs, double dToMs) const {
        const size_t from = size_t(dFromMs * kRate / 1000), to = size_t(dToMs * kRate / 1000);
        double d = 0;
        for (size_t i = from; i < to && i < power.size(); ++i) d += power[i];
        return 10 * std::log10(std::max(d / double(to - from), 1e-9));
    }
    // The onset within 100 ms of dMs: the millisecond where the next 5 ms rise most over
    // the 20 ms before.
    double OnsetNear(double dMs) const {
        double dBest = -1e9, dAt = dMs;
        for (double t = dMs - 100.0; t <= dMs + 100.0; t += 1.0) {
            const double dRise = Db(t, t + 5) - Db(t - 20, t);
            if (dRise > dBest) dBest = dRise, dAt = t;
        }
        return dAt;
    }
};

// At every cut something a small speaker plays comes in with the part: the band above
// 2 kHz is louder in the cut's first 100 ms than in the 100 ms before it, and its sharpest
// rise around the cut lies within a frame of the part's first frame.
TEST(MusicTiming, EachCutOpensWithAnAccentAboveTwoKilohertz) {
    const Played& p = PlayOnce();
    ASSERT_GT(p.mono.size(), size_t(82) * kRate);
    const Band band(p.mono, true);
    for (uint32_t ulCut : kCutsMs) {
        const double dBefore = band.Db(ulCut - 100.0, ulCut), dAfter = band.Db(ulCut, ulCut + 100.0);
        const double dAt = band.OnsetNear(ulCut);
        std::printf("cut %5u ms: above 2 kHz %.1f dB before, %.1f dB after; onset %+.1f ms\n",
                    ulCut, dBefore, dAfter, dAt - ulCut);
        EXPECT_GT(dAfter, dBefore + 3.0) << ulCut;
        EXPECT_LT(std::fabs(dAt - ulCut), kFrameMs) << ulCut;
    }
}
// A whole 60 fps recording: the accent of every cut sounds where the recording's frame of
// the part's start begins, and the kicks 96 beats apart lie 48 s apart in its sound.
TEST(MusicTiming, OnARecordingTheHitsLandOnTheFramesOfTheCuts) {
    char szDir[] = "/tmp/vorlane_music_timing_XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    const std::string dir = szDir;
    const std::string command =
        std::string(VORLANE_RECORD) + " --out " + dir + " --raw-video >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream f(dir + "/vorlane.wav", std::ios::binary);
    const std::string wav((std::istreambuf_iterator<char>(f)), {});
    std::system(("rm -rf '" + dir + "'").c_str());
    ASSERT_GT(wav.size(), 44u + size_t(82) * kRate * 4);
    std::vector<double> mono;
    for (size_t i = 44; i + 4 <= wav.size(); i += 4) {
        const auto Sample = [&](size_t at) {
            return double(int16_t(uint16_t(uint8_t(wav[at])) | uint16_t(uint8_t(wav[at + 1]) << 8)));
        };
        mono.push_back(Sample(i) + Sample(i + 2));
    }
    const Band high(mono, true), whole(mono, false);
    for (uint32_t ulCut : kCutsMs) {
        // The part's first frame, and the first sample of its sound.
        const uint64_t ullFrame = uint64_t(ulCut) * 60 / 1000;
        const double dFrameMs = Ms(ullFrame * kRate / 60);
        const double dHit = high.OnsetNear(dFrameMs);
        std::printf("recording, cut %5u ms (frame %llu): hit %+.1f ms from the frame\n", ulCut,
                    static_cast<unsigned long long>(ullFrame), dHit - dFrameMs);
        EXPECT_LT(std::fabs(dHit - dFrameMs), kFrameMs) << ulCut;
    }
    // Kicks on the beat at the plasma's start and 96 beats later in the rotozoomer.
    const double dPeriod = whole.OnsetNear(69000) - whole.OnsetNear(21000);
    std::printf("recording: 96 beats from 21 s last %.1f ms\n", dPeriod);
    EXPECT_NEAR(dPeriod, 48000.0, kFrameMs);
}
}  // namespace
