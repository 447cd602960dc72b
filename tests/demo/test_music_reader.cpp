// The memory reader that serves the embedded music module to libmikmod.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "music.h"
#include "music_reader.h"

namespace {

// Checks the seek, tell, read, get and end-of-file callbacks against the whole embedded module.
// The reader's state lives in globals: the callbacks are reached through g_MainMusic, while the
// data pointer, the length and the position are separate variables. SetUp therefore rewinds and
// points them at the module again before each test, so no position or shortened length carries
// over from another one. Tests then place the position with At, call a callback directly and
// compare its result, the position and the end flag with values counted back from the length L.
class MusicReader : public ::testing::Test {
  protected:
    void SetUp() override {
        PrepareMainMusicMREADER();
        g_pMainMusic = g_MUSIC_MAIN;
        g_nMainMusicLength = g_nMUSIC_MAIN_LENGTH;
    }
    // A failed ASSERT here leaves only this helper: the test is marked failed but goes on from
    // wherever the position was.
    void At(long lPos) { ASSERT_EQ(MIKMOD_MEM_SEEK(&g_MainMusic, lPos, SEEK_SET), 0); }
    const long L = g_nMUSIC_MAIN_LENGTH;
};

TEST_F(MusicReader, PrepareRewindsAndInstallsTheCallbacks) {
    g_nMainMusicPtr = 123;
    PrepareMainMusicMREADER();
    EXPECT_EQ(g_nMainMusicPtr, 0);
    EXPECT_EQ(g_MainMusic.Seek, &MIKMOD_MEM_SEEK);
    EXPECT_EQ(g_MainMusic.Tell, &MIKMOD_MEM_TELL);
    EXPECT_EQ(g_MainMusic.Read, &MIKMOD_MEM_READ);
    EXPECT_EQ(g_MainMusic.Get, &MIKMOD_MEM_GET);
    EXPECT_EQ(g_MainMusic.Eof, &MIKMOD_MEM_EOF);
}

TEST_F(MusicReader, SeekLimitsThePositionToTheModule) {
    const struct {
        long lStart, lOffset;
        int nWhence;
        long lExpected;
        int nEof;
    } cases[] = {
        {0, -10, SEEK_END, L - 10, 0},
        {100, -5, SEEK_SET, 0, 0},
        {100, L + 61841, SEEK_SET, L, 1},
        {100, 7, SEEK_CUR, 107, 0},
        {100, -200, SEEK_CUR, 0, 0},
        {100, 5, SEEK_END, L, 1},
        // Extreme offsets are limited, not overflowed.
        {100, LONG_MAX, SEEK_CUR, L, 1},
        {100, LONG_MIN, SEEK_CUR, 0, 0},
        {100, LONG_MAX, SEEK_END, L, 1},
        {100, LONG_MIN, SEEK_END, 0, 0},
    };
    // Each row sets its own start, since SEEK_CUR counts from the position the row before left
    // behind. From 100, an offset of -200 would give -100 and is held at 0; 5 past the end is held
    // at L, where the end flag reads 1.
    for (const auto& c : cases) {
        At(c.lStart);
        EXPECT_EQ(MIKMOD_MEM_SEEK(&g_MainMusic, c.lOffset, c.nWhence), 0) << c.lOffset;
        EXPECT_EQ(MIKMOD_MEM_TELL(&g_MainMusic), c.lExpected) << c.lOffset;
        EXPECT_EQ(MIKMOD_MEM_EOF(&g_MainMusic), c.nEof) << c.lOffset;
    }
}

TEST_F(MusicReader, SeekWithAnUnknownWhenceFailsWithoutMoving) {
    At(321);
    for (int nWhence : {3, -1, 99}) {
        EXPECT_EQ(MIKMOD_MEM_SEEK(&g_MainMusic, 10, nWhence), 1);
        EXPECT_EQ(MIKMOD_MEM_TELL(&g_MainMusic), 321);
    }
}

TEST_F(MusicReader, ReadCopiesWhatIsLeftAndThenNothing) {
    // With 59 bytes left, a request for 100 returns 59. The 0xEE fill shows that the other 41
    // bytes of the buffer stay untouched.
    At(L - 59);
    std::vector<unsigned char> buffer(100, 0xEE);
    EXPECT_EQ(MIKMOD_MEM_READ(&g_MainMusic, buffer.data(), 100), 59);
    for (int i = 0; i < 59; ++i) ASSERT_EQ(buffer[size_t(i)], g_MUSIC_MAIN[L - 59 + i]) << i;
    for (size_t i = 59; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE) << i;
    EXPECT_EQ(MIKMOD_MEM_TELL(&g_MainMusic), L);
    EXPECT_EQ(MIKMOD_MEM_EOF(&g_MainMusic), 1);
    EXPECT_EQ(MIKMOD_MEM_READ(&g_MainMusic, buffer.data(), 100), 0);
    EXPECT_EQ(MIKMOD_MEM_TELL(&g_MainMusic), L);
}

TEST_F(MusicReader, ReadFromTheStartGivesTheSignature) {
    char signature[4] = {};
    EXPECT_EQ(MIKMOD_MEM_READ(&g_MainMusic, signature, 4), 4);
    EXPECT_EQ(std::string(signature, 4), "IMPM");
    EXPECT_EQ(MIKMOD_MEM_TELL(&g_MainMusic), 4);
}

// Get stays on the last byte and gives it once; asked again there is no byte left: end
// of file, so that a loader reading a cut-off module on stops instead of being served the
// last byte for ever. Moving the position reads the module again.
TEST_F(MusicReader, GetStopsOnTheLastByteThenReportsTheEnd) {
    EXPECT_EQ(MIKMOD_MEM_GET(&g_MainMusic), 'I');
    EXPECT_EQ(MIKMOD_MEM_TELL(&g_MainMusic), 1);

    At(L - 2);
    EXPECT_EQ(MIKMOD_MEM_GET(&g_MainMusic), g_MUSIC_MAIN[L - 2]);
    EXPECT_EQ(MIKMOD_MEM_GET(&g_MainMusic), g_MUSIC_MAIN[L - 1]);
    // The position is L - 1 both before and after the last byte is handed out, so Tell can't
    // distinguish the two; only the next Get, which returns EOF, raises the end flag.
    EXPECT_EQ(MIKMOD_MEM_TELL(&g_MainMusic), L - 1);
    EXPECT_EQ(MIKMOD_MEM_EOF(&g_MainMusic), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(MIKMOD_MEM_GET(&g_MainMusic), EOF);
        EXPECT_EQ(MIKMOD_MEM_TELL(&g_MainMusic), L - 1);
        EXPECT_EQ(MIKMOD_MEM_EOF(&g_MainMusic), 1);
    }
    // Stepping back from L - 1 to L - 2 also clears the end condition, so Get delivers bytes
    // again.
    ASSERT_EQ(MIKMOD_MEM_SEEK(&g_MainMusic, -1, SEEK_CUR), 0);
    EXPECT_EQ(MIKMOD_MEM_EOF(&g_MainMusic), 0);
    EXPECT_EQ(MIKMOD_MEM_GET(&g_MainMusic), g_MUSIC_MAIN[L - 2]);
}

TEST_F(MusicReader, GetAtTheEndStepsBackOntoTheLastByteAndReportsTheEnd) {
    At(L);
    ASSERT_EQ(MIKMOD_MEM_EOF(&g_MainMusic), 1);
    EXPECT_EQ(MIKMOD_MEM_GET(&g_MainMusic), EOF);
    EXPECT_EQ(MIKMOD_MEM_TELL(&g_MainMusic), L - 1);
    EXPECT_EQ(MIKMOD_MEM_EOF(&g_MainMusic), 1);
}

TEST_F(MusicReader, AForeignReaderGetsFixedAnswersAndMovesNothing) {
    // The copy carries the same callbacks, so what makes it foreign is being a different object
    // from g_MainMusic. Its Get answers 0 rather than EOF; only Eof reports the end.
    MREADER foreign = g_MainMusic;
    At(1000);
    unsigned char buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(MIKMOD_MEM_SEEK(&foreign, 0, SEEK_SET), 1);
    EXPECT_EQ(MIKMOD_MEM_TELL(&foreign), 0);
    EXPECT_EQ(MIKMOD_MEM_READ(&foreign, buffer, sizeof buffer), 0);
    EXPECT_EQ(MIKMOD_MEM_GET(&foreign), 0);
    EXPECT_EQ(MIKMOD_MEM_EOF(&foreign), 1);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[7], 8);
    // Read from the global directly, because Tell on the foreign reader answers 0 whatever the
    // position is.
    EXPECT_EQ(g_nMainMusicPtr, 1000);
}

}  // namespace
