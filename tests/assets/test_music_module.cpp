// The embedded music module: an Impulse Tracker file that two independent players accept,
// whose sections follow the show, and that the show's mixer plays cleanly from start to end.
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "music.h"
#include "music_module.h"
#include "music_render.h"

namespace {

constexpr double SHOW_SECONDS = 82.0;
// Where the show's parts begin, and its end.
constexpr double SECTION_SECONDS[] = {0, 11, 21, 35, 47, 67, 82};
constexpr int FULL_VOLUME = 128;
constexpr int DEFAULT_VOLUME = 44;  // the overlay's starting step

std::vector<uint8_t> Embedded() {
    return std::vector<uint8_t>(g_MUSIC_MAIN, g_MUSIC_MAIN + g_nMUSIC_MAIN_LENGTH);
}

TEST(MusicModule, IsTheGeneratorsDeterministicOutput) {
    const std::vector<uint8_t> first = music::BuildMusicModule();
    EXPECT_EQ(first, music::BuildMusicModule());
    // The embedded bytes were written by another run of the generator, at build time.
    EXPECT_EQ(first, Embedded());
    ASSERT_GE(g_nMUSIC_MAIN_LENGTH, 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_MUSIC_MAIN), 4), "IMPM");
}

struct OpenMpt {
    std::vector<std::string> log;
    openmpt_module* pModule = nullptr;
    OpenMpt() {
        int nError = 0;
        pModule = openmpt_module_create_from_memory2(
            g_MUSIC_MAIN, size_t(g_nMUSIC_MAIN_LENGTH),
            [](const char* pszMessage, void* pUser) {
                static_cast<OpenMpt*>(pUser)->log.push_back(pszMessage);
            },
            this, nullptr, nullptr, &nError, nullptr, nullptr);
    }
    ~OpenMpt() { openmpt_module_destroy(pModule); }
    std::string Effect(int nPattern, int nRow, int nChannel) const {
        const char* psz = openmpt_module_format_pattern_row_channel_command(
            pModule, nPattern, nRow, nChannel, OPENMPT_MODULE_COMMAND_EFFECT);
        std::string text = psz ? psz : "";
        openmpt_free_string(psz);
        return text;
    }
};

TEST(MusicModule, OpenMptLoadsItSilentlyAndItsSectionsFollowTheShow) {
    OpenMpt mpt;
    ASSERT_NE(mpt.pModule, nullptr);
    for (const std::string& line : mpt.log) ADD_FAILURE() << "libopenmpt: " << line;
    const char* pszWarnings = openmpt_module_get_metadata(mpt.pModule, "warnings");
    EXPECT_STREQ(pszWarnings, "");
    openmpt_free_string(pszWarnings);
    EXPECT_GE(openmpt_module_get_num_channels(mpt.pModule), 8);
    EXPECT_GE(openmpt_module_get_duration_seconds(mpt.pModule), SHOW_SECONDS);

    // One order per section, each starting where its part of the show starts. libopenmpt
    // times ticks without the rounding to whole samples that libmikmod does, so the few
    // slower rows that make up for it put its sections up to 0.08 % later; the show's own
    // timing is checked against libmikmod in the demo tests.
    ASSERT_GE(openmpt_module_get_num_orders(mpt.pModule), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(openmpt_module_set_position_order_row(mpt.pModule, i, 0),
                    SECTION_SECONDS[i], 0.0008 * SECTION_SECONDS[i] + 0.01)
            << "order " << i;

    // It is played with the tracker's own expression: slides, vibrato, arpeggio, glides.
    std::set<char> effects;
    for (int p = 0; p < openmpt_module_get_num_patterns(mpt.pModule); ++p)
        for (int r = 0; r < openmpt_module_get_pattern_num_rows(mpt.pModule, p); ++r)
            for (int c = 0; c < openmpt_module_get_num_channels(mpt.pModule); ++c) {
                const std::string text = mpt.Effect(p, r, c);
                if (!text.empty() && text[0] != '.') effects.insert(text[0]);
            }
    for (char cEffect : {'D', 'H', 'J', 'G', 'F'})
        EXPECT_TRUE(effects.count(cEffect)) << "effect " << cEffect << " unused";
}

// The show's mixer, fed through the program's memory reader and loader.
class MikModMix : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::vector<uint8_t> module = Embedded();
        s_bFull = music::RenderWithMikMod(module.data(), int(module.size()), FULL_VOLUME,
                                          120.0, s_full);
        s_bDefault = music::RenderWithMikMod(module.data(), int(module.size()),
                                             DEFAULT_VOLUME, 120.0, s_default);
    }
    static double Seconds(const std::vector<int16_t>& mix) {
        return double(mix.size()) / music::MIX_CHANNELS / music::MIX_RATE;
    }
    // RMS of both channels over [dFrom, dTo) seconds.
    static double Rms(const std::vector<int16_t>& mix, double dFrom, double dTo) {
        const size_t nFrom = size_t(dFrom * music::MIX_RATE) * music::MIX_CHANNELS;
        const size_t nTo =
            std::min(mix.size(), size_t(dTo * music::MIX_RATE) * music::MIX_CHANNELS);
        double dSum = 0;
        for (size_t i = nFrom; i < nTo; ++i) dSum += double(mix[i]) * mix[i];
        return nTo > nFrom ? std::sqrt(dSum / double(nTo - nFrom)) : 0.0;
    }
    static double Dbfs(double dRms) { return 20.0 * std::log10(std::max(dRms, 1e-3) / 32768.0); }

    static bool s_bFull, s_bDefault;
    static std::vector<int16_t> s_full, s_default;
};
bool MikModMix::s_bFull = false;
bool MikModMix::s_bDefault = false;
std::vector<int16_t> MikModMix::s_full;
std::vector<int16_t> MikModMix::s_default;

TEST_F(MikModMix, PlaysBeyondTheShowAndNeverClipsAtFullVolume) {
    ASSERT_TRUE(s_bFull);
    EXPECT_GE(Seconds(s_full), SHOW_SECONDS);
    int nPeak = 0;
    for (int16_t s : s_full) nPeak = std::max(nPeak, std::abs(int(s)));
    // The mixer saturates at full scale; stay clearly below it.
    EXPECT_LT(nPeak, 32000);
    RecordProperty("peak_dbfs", std::to_string(Dbfs(nPeak)));
}

TEST_F(MikModMix, HasNoSilenceLongerThanASecondBeforeTheShowEnds) {
    ASSERT_TRUE(s_bDefault);
    // 50 ms windows quieter than -60 dBFS count as silence, at the volume the show starts with.
    constexpr double WINDOW = 0.05;
    double dLongest = 0, dRun = 0;
    for (double t = 0; t + WINDOW <= SHOW_SECONDS; t += WINDOW) {
        dRun = Dbfs(Rms(s_default, t, t + WINDOW)) < -60.0 ? dRun + WINDOW : 0.0;
        dLongest = std::max(dLongest, dRun);
    }
    EXPECT_LE(dLongest, 1.0);
}

TEST_F(MikModMix, LastChordDiesAwayBeforeTheShowEnds) {
    ASSERT_TRUE(s_bDefault);
    const double dChord = Dbfs(Rms(s_default, 80.5, 81.0));
    const double dEnd = Dbfs(Rms(s_default, 81.9, 82.0));
    std::printf("last chord %.1f dBFS RMS, last 100 ms %.1f dBFS RMS\n", dChord, dEnd);
    EXPECT_GT(dChord, -40.0);
    EXPECT_LT(dEnd, -60.0);
}

TEST_F(MikModMix, LevelsRiseAndFallWithTheSections) {
    ASSERT_TRUE(s_bFull);
    double adDb[6];
    for (int i = 0; i < 6; ++i) {
        adDb[i] = Dbfs(Rms(s_full, SECTION_SECONDS[i], SECTION_SECONDS[i + 1]));
        std::printf("section %d (%2.0f-%2.0f s): %.1f dBFS RMS\n", i, SECTION_SECONDS[i],
                    SECTION_SECONDS[i + 1], adDb[i]);
        EXPECT_GT(adDb[i], -30.0) << "section " << i;
        EXPECT_LT(adDb[i], -12.0) << "section " << i;
    }
    // Intro < build < drop; the breakdown falls back; the last two sections carry the peak.
    EXPECT_LT(adDb[0], adDb[1]);
    EXPECT_LT(adDb[1], adDb[2]);
    EXPECT_LT(adDb[3], adDb[2]);
    EXPECT_LT(adDb[3], adDb[4]);
    EXPECT_GE(adDb[5], adDb[2]);
}

}  // namespace
