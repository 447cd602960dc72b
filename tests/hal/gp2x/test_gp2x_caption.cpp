// Handheld backend on the simulated console: the CEA-608 caption queue and its output to
// the TV encoder.
#include <string>
#include <vector>

#include "gp2x_fixture.h"

namespace {
// Sends everything queued (one pair per field) and returns the pairs the encoder took.
std::vector<uint16_t> Drain() {
    MOX_GP2XSim_ClearLogs();
    for (int i = 0; i < 300; ++i) {
        MOX_GP2XSim_Advance(20000);  // a field later the caption register is free again
        EXPECT_EQ(MOX_CC_OutputToTV(), MOX_OK);
    }
    return MOX_GP2XSim_Captions();
}

using Pairs = std::vector<uint16_t>;

TEST_F(Gp2xSim, TextBecomesPairsWithParity) {
    ASSERT_EQ(MOX_CC_printf("AB"), MOX_OK);
    EXPECT_EQ(Drain(), Pairs{0xC1C2});
    // An odd length leaves half a pair, completed with 0x80 when sent.
    MOX_CC_printf("%c%d", 'A', 7);
    EXPECT_EQ(Drain(), (Pairs{0xC137}));
    MOX_CC_printf("ABC");
    EXPECT_EQ(Drain(), (Pairs{0xC1C2, 0x4380}));
    // A special character completes the open half first; characters outside 7..188 are
    // skipped.
    MOX_CC_printf("A\x0B\x01" "B\xC8");
    EXPECT_EQ(Drain(), (Pairs{0xC180, 0x97A2, 0xC280}));
}

TEST_F(Gp2xSim, DataChannelTwoUsesItsOwnControlCodes) {
    ASSERT_EQ(MOX_CC_SetChannel(2), MOX_OK);
    MOX_CC_SetCommand(9);
    MOX_CC_printf("\x0B\x0E\x0A" "a");
    MOX_CC_SetColor(0, 0x10);
    EXPECT_EQ(Drain(), (Pairs{0x1C2F, 0x1FA2, 0x9B34, 0x1CAD, 0x6180, 0x1FAD}));
    MOX_CC_SetChannel(3);
    MOX_CC_SetCommand(0);
    MOX_CC_printf("\x09");
    EXPECT_EQ(Drain(), (Pairs{0x1520, 0x97A1}));
}

TEST_F(Gp2xSim, StyleChangesQueueOnlyWhatChanged) {
    const struct {
        uint8_t ucFore, ucBack;
        Pairs pairs;
    } steps[] = {
        {0x21, 0x02, {0x10A8, 0x91A1}},  // red background, white underlined
        {0x21, 0x02, {}},                // nothing changed
        {0xA1, 0x02, {0x94A8}},          // flashing added: only the flash code
        {0x61, 0x0A, {0x1029, 0x91A1, 0x912F}},  // semi-transparent red, italic underlined
        {0x40, 0x0A, {0x97AE, 0x91AE}},  // black italics
        {0x00, 0x1F, {0x97AD, 0x97AE}},
    };
    for (const auto& s : steps) {
        ASSERT_EQ(MOX_CC_SetColor(s.ucFore, s.ucBack), MOX_OK);
        EXPECT_EQ(Drain(), s.pairs) << std::hex << int(s.ucFore) << " " << int(s.ucBack);
    }
    // Italics from no style at all needs no colour code.
    MOX_FreeLowLevelAPI(0);
    ASSERT_EQ(Start(), MOX_OK);
    MOX_CC_SetColor(0x40, 0);
    EXPECT_EQ(Drain(), Pairs{0x91AE});
}

TEST_F(Gp2xSim, OutOfRangeChannelsAndCommandsAreRefused) {
    EXPECT_EQ(MOX_CC_SetChannel(0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_CC_SetChannel(5), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_CC_SetCommand(10), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_CC_SetPosition(), MOX_OK);
    MOX_CC_SetCommand(7);
    EXPECT_EQ(Drain(), Pairs{0x942C});  // still channel 1
}

TEST_F(Gp2xSim, FullQueueRefusesWithoutLosingWhatIsQueued) {
    // 255 commands fill the ring; one more would make it look empty.
    for (int i = 0; i < 255; ++i) ASSERT_EQ(MOX_CC_SetCommand(5), MOX_OK) << i;
    EXPECT_EQ(MOX_CC_SetCommand(5), MOX_CC_QUEUE_FULL);
    EXPECT_EQ(MOX_CC_printf("A"), MOX_CC_QUEUE_FULL);
    EXPECT_EQ(MOX_CC_SetColor(1, 1), MOX_CC_QUEUE_FULL);
    EXPECT_EQ(Drain(), Pairs(255, 0x942A));

    // A text longer than the free space queues nothing.
    MOX_CC_printf("%s", std::string(200, 'A').c_str());  // 100 entries
    EXPECT_EQ(MOX_CC_printf("%s", std::string(156, 'B').c_str()), MOX_CC_QUEUE_FULL);
    EXPECT_EQ(Drain(), Pairs(100, 0xC1C1));
}

TEST_F(Gp2xSim, OutputWaitsForTheFreeCaptionRegister) {
    MOX_CC_printf("AB");
    MOX_CC_printf("AB");
    MOX_GP2XSim_ClearLogs();
    EXPECT_EQ(MOX_CC_OutputToTV(), MOX_OK);
    const uint32_t ulFrame = MOX_GP2XSim_FrameCount();
    EXPECT_EQ(MOX_CC_OutputToTV(), MOX_OK);  // had to wait for the next field
    EXPECT_GT(MOX_GP2XSim_FrameCount(), ulFrame);
    EXPECT_EQ(MOX_GP2XSim_Captions(), (Pairs{0xC1C2, 0xC1C2}));
    // A caption register that never frees keeps the pair queued.
    MOX_CC_printf("C");
    MOX_GP2XSim_SetEncoderStuck(true);
    EXPECT_EQ(MOX_CC_OutputToTV(), MOX_ERR_FAILED);
    MOX_GP2XSim_SetEncoderStuck(false);
    EXPECT_EQ(Drain(), Pairs{0x4380});
}
}  // namespace
