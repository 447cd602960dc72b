// The memory reader of the music module, alone and under libmikmod's Impulse Tracker
// loader: positions at the edges, reading past the end, and cut-off modules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "mikmod_recorder.h"
#include "music_reader.h"

namespace {
class MusicReader : public ::testing::Test {
  protected:
    void Use(const std::vector<uint8_t>& bytes) {
        PrepareMainMusicMREADER();
        g_pMainMusic = bytes.data();
        g_nMainMusicLength = int(bytes.size());
    }
    std::vector<uint8_t> data = std::vector<uint8_t>(1000);
    MREADER* r = &g_MainMusic;
    void SetUp() override {
        for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + 1);
        Use(data);
    }
};

TEST_F(MusicReader, SeekTellReadAndGetAtTheEdges) {
    EXPECT_EQ(MIKMOD_MEM_SEEK(r, -10, SEEK_END), 0);
    EXPECT_EQ(MIKMOD_MEM_TELL(r), 990);
    EXPECT_EQ(MIKMOD_MEM_SEEK(r, 3, 7), 1);  // unknown whence: position kept
    EXPECT_EQ(MIKMOD_MEM_TELL(r), 990);
    EXPECT_EQ(MIKMOD_MEM_SEEK(r, -5, SEEK_SET), 0);
    EXPECT_EQ(MIKMOD_MEM_TELL(r), 0);
    EXPECT_EQ(MIKMOD_MEM_SEEK(r, 500000, SEEK_SET), 0);
    EXPECT_EQ(MIKMOD_MEM_TELL(r), 1000);
    EXPECT_EQ(MIKMOD_MEM_EOF(r), 1);

    uint8_t buf[100];
    MIKMOD_MEM_SEEK(r, 941, SEEK_SET);
    EXPECT_EQ(MIKMOD_MEM_READ(r, buf, 100), 59);
    EXPECT_EQ(buf[58], data[999]);
    EXPECT_EQ(MIKMOD_MEM_READ(r, buf, 100), 0);

    MIKMOD_MEM_SEEK(r, 999, SEEK_SET);
    EXPECT_EQ(MIKMOD_MEM_GET(r), data[999]);
    EXPECT_EQ(MIKMOD_MEM_TELL(r), 999);
    EXPECT_EQ(MIKMOD_MEM_EOF(r), 0);

    // Another reader is answered without touching the position.
    MREADER other{};
    EXPECT_EQ(MIKMOD_MEM_SEEK(&other, 0, SEEK_SET), 1);
    EXPECT_EQ(MIKMOD_MEM_TELL(&other), 0);
    EXPECT_EQ(MIKMOD_MEM_READ(&other, buf, 1), 0);
    EXPECT_EQ(MIKMOD_MEM_GET(&other), 0);
    EXPECT_EQ(MIKMOD_MEM_EOF(&other), 1);
    EXPECT_EQ(MIKMOD_MEM_TELL(r), 999);
}

TEST_F(MusicReader, GetPastTheLastByteIsEndOfFileUntilThePositionMoves) {
    MIKMOD_MEM_SEEK(r, 998, SEEK_SET);
    EXPECT_EQ(MIKMOD_MEM_GET(r), data[998]);
    EXPECT_EQ(MIKMOD_MEM_GET(r), data[999]);
    EXPECT_EQ(MIKMOD_MEM_EOF(r), 0);
    // No byte left: end of file, and the position stays on the last byte.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MIKMOD_MEM_GET(r), EOF);
    EXPECT_EQ(MIKMOD_MEM_TELL(r), 999);
    EXPECT_EQ(MIKMOD_MEM_EOF(r), 1);
    // Moving the position reads the module again.
    MIKMOD_MEM_SEEK(r, -1, SEEK_CUR);
    EXPECT_EQ(MIKMOD_MEM_EOF(r), 0);
    EXPECT_EQ(MIKMOD_MEM_GET(r), data[998]);
    // At the length (after Seek or Read) there is nothing to give either.
    MIKMOD_MEM_SEEK(r, 0, SEEK_END);
    EXPECT_EQ(MIKMOD_MEM_GET(r), EOF);
    EXPECT_EQ(MIKMOD_MEM_TELL(r), 999);
    EXPECT_EQ(MIKMOD_MEM_EOF(r), 1);
}

// Every cut of a module, the whole one included, loads or is refused: none makes the
// loader read on for ever. An alarm ends the test if one does.
TEST_F(MusicReader, CutOffModulesAreRefusedNotReadForEver) {
    MikMod_RegisterDriver(&drv_nos);
    MikMod_RegisterLoader(&load_it);
    ASSERT_EQ(MikMod_Init(""), 0);
    const std::vector<uint8_t> module = MakeTestItModule(1);
    alarm(20);
    int nLoaded = 0;
    for (size_t n = 1; n <= module.size(); ++n) {
        const std::vector<uint8_t> cut(module.begin(), module.begin() + long(n));
        Use(cut);
        MODULE* pModule = Player_LoadGeneric(&g_MainMusic, 64, 0);
        EXPECT_GE(g_nMainMusicPtr, 0);
        EXPECT_LE(g_nMainMusicPtr, int(n));
        if (pModule) ++nLoaded;
        Player_Free(pModule);
    }
    alarm(0);
    MikMod_Exit();
    EXPECT_GE(nLoaded, 1);  // at least the whole module
}
}  // namespace
