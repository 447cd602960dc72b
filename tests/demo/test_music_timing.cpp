// The song against the show's clock, as libmikmod plays the embedded module at the show's
// rate: where every row really starts (the player's own row, watched sample by sample),
// the seek that a start inside the show uses, the beat over the whole show and what can
// be heard at every cut.
#include <gtest/gtest.h>
#include <mikmod.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Level above 2 kHz, the band a handheld's small speaker plays: a second-order high-pass
// (Butterworth at 2 kHz) and the mean square over [dFromMs, dToMs).
struct HighBand {
    std::vector<double> power;  // squared output per sample
    explicit HighBand(const std::vector<double>& x) {
        const double w = 2 * M_PI * 2000.0 / kRate, c = std::cos(w), a = std::sin(w) / std::sqrt(2.0);
        const double b0 = (1 + c) / 2 / (1 + a), b1 = -(1 + c) / (1 + a), b2 = b0;
        const double a1 = -2 * c / (1 + a), a2 = (1 - a) / (1 + a);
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
};

// At every cut something a small speaker plays comes in with the part: the band above
// 2 kHz is louder in the cut's first 100 ms than in the 100 ms before it, and its sharpest
// rise around the cut lies within a frame of the part's first frame.
TEST(MusicTiming, EachCutOpensWithAnAccentAboveTwoKilohertz) {
    const Played& p = PlayOnce();
    ASSERT_GT(p.mono.size(), size_t(82) * kRate);
    const HighBand band(p.mono);
    for (uint32_t ulCut : kCutsMs) {
        const double dBefore = band.Db(ulCut - 100.0, ulCut), dAfter = band.Db(ulCut, ulCut + 100.0);
        // The onset: the 5 ms step of the largest rise over the previous 20 ms, within 100 ms.
        double dBest = -1e9, dAt = 0;
        for (double t = ulCut - 100.0; t <= ulCut + 100.0; t += 1.0) {
            const double dRise = band.Db(t, t + 5) - band.Db(t - 20, t);
            if (dRise > dBest) dBest = dRise, dAt = t;
        }
        std::printf("cut %5u ms: above 2 kHz %.1f dB before, %.1f dB after; onset %+.1f ms\n",
                    ulCut, dBefore, dAfter, dAt - ulCut);
        EXPECT_GT(dAfter, dBefore + 3.0) << ulCut;
        EXPECT_LT(std::fabs(dAt - ulCut), kFrameMs) << ulCut;
    }
}
}  // namespace
