// The fixed-point sine and cosine: telling table entries, lookups and negative angles.
#include <gtest/gtest.h>

#include "trig.h"

namespace {
class Trig : public ::testing::Test {
  protected:
    // The tests read g_SIN and g_COS directly, so the tables are filled once before the first test
    // runs.
    static void SetUpTestSuite() { precalc_sincos(); }
};

TEST_F(Trig, TableTellingValues) {
    EXPECT_EQ(g_SIN[0], 32768u);
    EXPECT_EQ(g_SIN[1], 32818u);
    EXPECT_EQ(g_SIN[1023], 65535u);
    EXPECT_EQ(g_SIN[1024], 65535u);
    // Equal to entry 0, as 1024 is to 1023: the half wave mirrors between two entries, where
    // sampling the sine at 2047 would give about 32818.
    EXPECT_EQ(g_SIN[2047], 32768u);
    EXPECT_EQ(g_SIN[2048], 32768u);
    EXPECT_EQ(g_SIN[3071], 1u);
    EXPECT_EQ(g_SIN[3072], 1u);
    EXPECT_EQ(g_SIN[4095], 32768u);
    EXPECT_EQ(g_COS[0], 65535u);
    EXPECT_EQ(g_COS[2048], 1u);
    for (int k = 0; k < 4096; ++k) {
        // Cosine leads by a quarter turn of 1024 entries; the mask wraps k = 3072 to entry 0.
        ASSERT_EQ(g_COS[k], g_SIN[(k + 1024) & 4095]) << k;
        // Entries swing 32767 either side of 32768, so 0 does not occur.
        ASSERT_GE(g_SIN[k], 1u);
        ASSERT_LE(g_SIN[k], 65535u);
    }
}

// At 90 degrees (200 * 65535 + 32768) >> 16 is 200, less 100 gives 100; without the added half it
// is 199, hence 99.
TEST_F(Trig, Lookups) {
    struct Case {
        const char* what;
        int32_t got, want;
    } cases[] = {
        {"sin 0", _intsin(100, 0, 360), 0},
        {"sin 90", _intsin(100, 90, 360), 100},
        {"sin 270", _intsin(100, 270, 360), -100},
        {"cos 0", _intcos(100, 0, 360), 100},
        {"sinFast 90 truncates", _intsinFast(100, 90, 360), 99},
        {"cosFast1024 0", _intcosFast1024(0, 4096), 1023},
        {"cosFast1024 half turn", _intcosFast1024(2048, 4096), -1024},
        {"angle = period wraps", _intsin(100, 360, 360), 0},
        {"negative angle", _intsin(100, -90, 360), -100},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(Trig, NegativeAngleReadsWrappedIndex) {
    // -90 degrees: quotient -1023 wraps to index 3073.
    const int32_t want = int32_t((2u * 100u * g_SIN[3073] + 32768u) >> 16) - 100;
    // Subtracting the amplitude removes the table's 32768 bias.
    EXPECT_EQ(_intsin(100, -90, 360), want);
}
}  // namespace
