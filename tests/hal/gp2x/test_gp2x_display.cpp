// Handheld backend on the simulated console: display modes, interlace, the TV encoder's
// bus, and the blitter's registers.
#include <cstring>
#include <vector>

#include "gp2x_fixture.h"

using namespace mmsp2;

namespace {
// Picks out the 36 registers a standard's table fills: 0x38, the 32 even ones from 0x76 to 0xB4,
// then 0xC6, 0xC8 and 0x6C. Writes to others, such as 0xBA and 0xD4, are left out, so wake-up and
// mode writes do not disturb the counts below.
bool IsTableRegister(uint8_t r) {
    return r == 0x38 || (r >= 0x76 && r <= 0xB4 && r % 2 == 0) || r == 0xC6 || r == 0xC8 ||
           r == 0x6C;
}

// Writes to the registers the standard's table fills (0x8C among them, which every switch
// to TV then sets to 0x43).
std::vector<MOX_GP2XSimEncoderWrite> TableWrites() {
    std::vector<MOX_GP2XSimEncoderWrite> v;
    // The log's order is kept, so an index into the result is a position in the table: 0x38 comes
    // at 0, 0xB4 at 32 and 0x6C at 35.
    for (const auto& w : MOX_GP2XSim_EncoderWrites())
        if (IsTableRegister(w.ucRegister)) v.push_back(w);
    return v;
}

TEST_F(Gp2xSim, LcdModeProgramsTimingScalingAndGeometry) {
    ASSERT_EQ(MOX_SetDisplayMode(0, 16), MOX_OK);
    // 1024 stands for one source pixel per output pixel; the 360-pixel layer in the PAL test,
    // stretched to twice its width, gives 512.
    EXPECT_EQ(Reg(kRgbHScale), 1024);    // HSC
    EXPECT_EQ(Reg(kRgbVScale), 640);     // VSC: 320 x 16 x 240 / 1920
    EXPECT_EQ(Reg(kRgbLineStride), 640);     // line stride
    EXPECT_EQ(Reg(kRgbControl), 0x05AA);  // 16-bit layer
    EXPECT_EQ(Reg(kFrameDepthSize), 0x0E13);
    // On the LCD the register holds the 240 lines themselves. The TV modes hold one less than the
    // line count: 0x011F is 287 for PAL, 0x00EF is 239 for NTSC.
    EXPECT_EQ(Reg(kDpcHeight), 0x00F0);
    EXPECT_EQ(Reg(kMixerControl), 0x1040);  // only region 5, gamma bypassed
    EXPECT_EQ(Reg(kDpcControl) & 0x0105, 0x0005);  // LCD output, controller on
    EXPECT_TRUE(MOX_GP2XSim_EncoderWrites().empty());  // LCD to LCD: no encoder traffic
}

TEST_F(Gp2xSim, PalModeFromLcdWritesThePalTable) {
    ASSERT_EQ(MOX_SetDisplayMode(26, 16), MOX_OK);
    EXPECT_EQ(Reg(kRgbHScale), 512);
    EXPECT_EQ(Reg(kRgbVScale), 720);  // 360 x 16 x 288 / 2304
    EXPECT_EQ(Reg(kDpcHeight), 0x011F);
    // Bit 8 is the one the LCD test expects clear, so it tells TV output from LCD output.
    EXPECT_EQ(Reg(kDpcControl) & 0x1100, 0x1100);
    // Values in the order they are written. An even register r from 0x76 to 0xB4 sits at index (r
    // - 0x76) / 2 + 1, so 0x8C is at 12 with the value 0x28, which the later separate write
    // replaces.
    static constexpr uint8_t kPal[36] = {
        0x10, 0xC0, 0xD0, 0x7E, 0x98, 0x54, 0x15, 0x17, 0x20, 0xA6, 0xFA, 0x60,
        0x28, 0x13, 0x38, 0x16, 0x20, 0x35, 0x00, 0x40, 0x00, 0x00, 0x8C, 0x24,
        0xF0, 0x59, 0xCF, 0x93, 0xA4, 0xCB, 0x8A, 0x09, 0x2A, 0x06, 0xC0, 0xC6};
    const auto table = TableWrites();
    // 36 table entries plus the closing write to 0x8C, which has to come after the table or the
    // table's own value for that register would stay.
    ASSERT_EQ(table.size(), 37u);
    EXPECT_EQ(table[36].ucRegister, 0x8C);
    EXPECT_EQ(table[36].ucValue, 0x43);
    EXPECT_EQ(table[0].ucRegister, 0x38);
    EXPECT_EQ(table[32].ucRegister, 0xB4);
    EXPECT_EQ(table[35].ucRegister, 0x6C);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(table[i].ucValue, kPal[i]) << i;
    // The full log is used here because 0xBA is no table register and TableWrites() would drop it.
    const auto& all = MOX_GP2XSim_EncoderWrites();
    EXPECT_EQ(all.front().ucRegister, 0xBA);  // the encoder is woken first
    EXPECT_EQ(MOX_GP2XSim_EncoderReg(0x8C), 0x43);
    EXPECT_EQ(MOX_GP2XSim_EncoderReg(0xD4), 0x59);
}

// The table is sent when the TV standard changes, not at each mode switch. Coming from the LCD
// counts as a change.
TEST_F(Gp2xSim, SameTvStandardAgainWritesNoTable) {
    ASSERT_EQ(MOX_SetDisplayMode(12, 16), MOX_OK);
    EXPECT_EQ(TableWrites().size(), 37u);
    EXPECT_EQ(MOX_GP2XSim_EncoderReg(0x76), 0xB4);  // NTSC
    // Without clearing, the second count would still include the 37 writes of the first switch.
    MOX_GP2XSim_ClearLogs();
    ASSERT_EQ(MOX_SetDisplayMode(12, 16), MOX_OK);
    const auto table = TableWrites();
    // What remains is the write of 0x43 to 0x8C, made even when the table is skipped.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].ucRegister, 0x8C);
    EXPECT_EQ(table[0].ucValue, 0x43);
    // Switching to the other standard writes its table again.
    MOX_GP2XSim_ClearLogs();
    MOX_SetDisplayMode(26, 16);
    EXPECT_EQ(TableWrites().size(), 37u);
}

TEST_F(Gp2xSim, RefusedDepthOrModeChangesNothing) {
    // Copies all 64 KB of registers, so a single register touched before the refusal is noticed.
    // Both arguments have to be checked before the first write.
    std::vector<uint8_t> before(MOX_GP2XSim_RegisterFile(), MOX_GP2XSim_RegisterFile() + 0x10000);
    EXPECT_EQ(MOX_SetDisplayMode(0, 12), MOX_ERR_BAD_DEPTH);
    EXPECT_EQ(MOX_SetDisplayMode(33, 16), MOX_ERR_FAILED);
    EXPECT_EQ(std::memcmp(before.data(), MOX_GP2XSim_RegisterFile(), before.size()), 0);
    // Start values that differ from the expected answer, so a getter that writes nothing fails the
    // test.
    uint32_t ulMode = 99;
    int nDepth = 0;
    MOX_GetDisplayMode(&ulMode, &nDepth);
    EXPECT_EQ(ulMode, 0u);
    EXPECT_EQ(nDepth, 16);
}

// Widths and heights the backend reports for handheld TV modes; 184, for example, is 23 x 8. The
// layer register read at the end has to hold the same width as the one given to the program.
TEST_F(Gp2xSim, HandheldWidthsAreWholeMultiplesOfEight) {
    const struct {
        uint32_t ulMode;
        int w, h;
    } cases[] = {{15, 184, 240}, {17, 96, 120}, {30, 184, 144}, {32, 96, 72}, {12, 360, 240}};
    for (const auto& c : cases) {
        MOX_SetDisplayMode(c.ulMode, 16);
        int w = 0, h = 0;
        MOX_GetDisplaySize(&w, &h);
        EXPECT_EQ(w, c.w) << c.ulMode;
        EXPECT_EQ(h, c.h) << c.ulMode;
        EXPECT_EQ(Reg(YuvRegion(true)), c.w) << c.ulMode;
    }
}

TEST_F(Gp2xSim, TallLayerStartsTheOddFieldOneLineLater) {
    MOX_SetDisplayMode(11, 16);  // 360 x 480: two fields
    // 360 pixels x 2 bytes x 2 lines = 1440, so each field steps over the lines of the other one.
    EXPECT_EQ(Reg(kRgbLineStride), 1440);  // two lines per field line
    MOX_SetRGBStartAddress(0);
    // One line of 360 16-bit pixels is 720 bytes; the odd field begins there and the other field
    // at the start of the layer.
    EXPECT_EQ(Reg32(kRgbOddAddress), kVideoPhysical + 720);
    EXPECT_EQ(Reg32(kRgbAddress), kVideoPhysical);
    MOX_SetDisplayMode(0, 16);
    MOX_SetRGBStartAddress(0x220006);
    // With a single field both addresses are equal. The low two bits of the offset are dropped:
    // 0x220006 becomes 0x220004, and adding the base 0x03800000 gives 0x03A20004.
    EXPECT_EQ(Reg32(kRgbOddAddress), 0x03A20004u);
    EXPECT_EQ(Reg32(kRgbAddress), 0x03A20004u);
}

TEST_F(Gp2xSim, InterlaceSwitchesTheTvScan) {
    EXPECT_EQ(MOX_SetTvInterlace(0), MOX_ERR_FAILED);  // LCD
    MOX_SetDisplayMode(12, 16);
    // Bit 5 is the interlaced scan, which a TV mode turns on by itself.
    EXPECT_TRUE(Reg(kDpcControl) & 0x20);
    ASSERT_EQ(MOX_SetTvInterlace(0), MOX_OK);
    EXPECT_FALSE(Reg(kDpcControl) & 0x20);
    EXPECT_EQ(Reg(kDpcClock), 0x01C0);
    EXPECT_EQ(Reg(kDpcFieldTiming), 0x3815);
    EXPECT_EQ(MOX_GP2XSim_EncoderReg(0x90), 0x04);
    // The write to 0x6C ends the sequence, so further encoder registers belong before it.
    EXPECT_EQ(MOX_GP2XSim_EncoderWrites().back().ucRegister, 0x6C);
    EXPECT_EQ(MOX_GP2XSim_EncoderReg(0x6C), 0x46);
    ASSERT_EQ(MOX_SetTvInterlace(1), MOX_OK);
    EXPECT_TRUE(Reg(kDpcControl) & 0x20);
    EXPECT_EQ(Reg(kDpcClock), 0x0180);
    EXPECT_EQ(Reg(kDpcFieldTiming), 0x3816);
    EXPECT_EQ(MOX_GP2XSim_EncoderReg(0x90), 0x06);
}

TEST_F(Gp2xSim, EncoderWriteAndReadOnTheWire) {
    ASSERT_EQ(MOX_OutCX25874(0x38, 0x10), MOX_OK);
    std::string wire;
    // Turns the bus log into text: S and P stand bare, and a byte becomes its kind, two hex digits
    // and + or - for the acknowledgement, with a space on each side. Two bytes in a row are
    // therefore separated by two spaces in the expected strings.
    auto describe = [&] {
        wire.clear();
        char sz[16];
        for (const auto& e : MOX_GP2XSim_BusLog()) {
            if (e.cKind == 'S' || e.cKind == 'P') {
                wire += e.cKind;
            } else {
                std::snprintf(sz, sizeof sz, " %c%02X%c ", e.cKind, e.ucByte, e.bAcked ? '+' : '-');
                wire += sz;
            }
        }
        return wire;
    };
    // A stop to release the bus, a start, address, register, value, each acknowledged.
    EXPECT_EQ(describe(), "PS W8A+  W38+  W10+ P");
    EXPECT_EQ(MOX_GP2XSim_EncoderReg(0x38), 0x10);
    EXPECT_EQ(Reg(kGpioBLowModes) & 0xF, 0);  // both pins released

    MOX_GP2XSim_ClearLogs();
    MOX_GP2XSim_SetEncoderReg(0x5E, 0xA5);
    uint8_t v = 0;
    ASSERT_EQ(MOX_InCX25874(0x5E, &v), MOX_OK);
    EXPECT_EQ(v, 0xA5);
    // A read first writes the register number to address 0x8A, then starts again with 0x8B, the
    // same address with the read bit set. The master leaves the one byte it reads unacknowledged,
    // which tells the encoder to send no more.
    EXPECT_EQ(describe(), "PS W8A+  W5E+ PS W8B+  RA5- ");
}

TEST_F(Gp2xSim, SilentEncoderIsReportedNotWaitedFor) {
    MOX_FreeLowLevelAPI(0);
    config.bEncoderPresent = false;
    ASSERT_EQ(Start(), MOX_OK);
    EXPECT_EQ(MOX_OutCX25874(0x38, 0x10), MOX_ERR_FAILED);
    EXPECT_EQ(Reg(kGpioBLowModes) & 0xF, 0);
    // The shortest failed transfer logs a stop, a start, the address byte and a stop, so index 2
    // is the address nobody acknowledged.
    ASSERT_GE(MOX_GP2XSim_BusLog().size(), 4u);
    EXPECT_FALSE(MOX_GP2XSim_BusLog()[2].bAcked);
    EXPECT_EQ(MOX_GP2XSim_BusLog().back().cKind, 'P');
    // A failed read must leave the caller's variable alone; 0x77 shows whether it did.
    uint8_t v = 0x77;
    EXPECT_EQ(MOX_InCX25874(0x06, &v), MOX_ERR_FAILED);
    EXPECT_EQ(v, 0x77);
    // The display controller is still switched; the caller learns of the encoder.
    EXPECT_EQ(MOX_SetDisplayMode(12, 16), MOX_ERR_FAILED);
    EXPECT_EQ(Reg(kDpcHeight), 0x00EF);
    EXPECT_EQ(MOX_SetTvInterlace(0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_WriteCloseCaption(0x1234), MOX_ERR_FAILED);
}

TEST_F(Gp2xSim, StuckEncoderWaitsAreBounded) {
    // The mode is set while the encoder still answers, so the failures below come from the waits
    // and not from the switch to TV.
    MOX_SetDisplayMode(26, 16);
    MOX_GP2XSim_SetEncoderStuck(true);
    uint32_t ulStart = 0, ulEnd = 0;
    MOX_GetTime(&ulStart);
    EXPECT_EQ(MOX_SetTvInterlace(0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_WriteCloseCaption(0x1234), MOX_ERR_FAILED);
    MOX_GetTime(&ulEnd);
    // Both failing calls together have to stay under this limit; an endless wait would hang the
    // test instead.
    EXPECT_LT(ulEnd - ulStart, 1000u);
    EXPECT_FALSE(Reg(kDpcControl) & 0x20);  // progressive all the same
    EXPECT_TRUE(MOX_GP2XSim_Captions().empty());
}

TEST_F(Gp2xSim, TvFieldComesFromTheEncoder) {
    uint32_t ulField = 7;
    EXPECT_EQ(MOX_GetCurrentTVFieldOutput(&ulField), MOX_ERR_NOT_AVAILABLE);
    EXPECT_EQ(ulField, 7u);
    MOX_SetDisplayMode(12, 16);
    std::vector<uint32_t> fields;
    // Compares three successive fields with each other rather than with fixed numbers, since which
    // field comes first does not matter; they just have to alternate.
    for (int i = 0; i < 3; ++i) {
        MOX_WaitVSync();
        ASSERT_EQ(MOX_GetCurrentTVFieldOutput(&ulField), MOX_OK);
        fields.push_back(ulField);
    }
    EXPECT_NE(fields[0], fields[1]);
    EXPECT_EQ(fields[0], fields[2]);
}

TEST_F(Gp2xSim, BlitterWordsAndDecodedOperation) {
    ASSERT_EQ(MOX_HwBitBlt(0x220000, 320, 320, 240, 0x100000, 320, 0x000C, 0, 0, 0), MOX_OK);
    EXPECT_EQ(MOX_GP2XSim_Blitter32(kBlitDstControl), 0x20u);   // 16-bit, destination not read
    EXPECT_EQ(MOX_GP2XSim_Blitter32(kBlitSrcControl), 0x1A0u);
    EXPECT_EQ(MOX_GP2XSim_Blitter32(kBlitDstStride), 640u);
    EXPECT_EQ(MOX_GP2XSim_Blitter32(kBlitDstAddress), kVideoPhysical + 0x220000u);
    EXPECT_EQ(MOX_GP2XSim_Blitter32(kBlitOperation), 0x30Cu);
    EXPECT_TRUE(MOX_GP2XSim_Blitter32(kBlitStart) & 1);  // started, not waited for
    // 0 waits for the blitter, 1 for the rotation engine, as the rotation tests do.
    MOX_WaitHwBlitter(0);
    EXPECT_FALSE(MOX_GP2XSim_Blitter32(kBlitStart) & 1);

    ASSERT_EQ(MOX_HwBitBlt(0x1001, 100, 50, 4, 0x2003, 64, 0x010C, 0, 0, 0), MOX_OK);
    // The low two address bits become a bit position inside the 32-bit word: destination 0x1001 is
    // one byte in, giving 8, and source 0x2003 is three bytes in, giving 24, hence 0x180 + 0x18 =
    // 0x198.
    EXPECT_EQ(MOX_GP2XSim_Blitter32(kBlitDstControl), 0x40u + 8);  // 8-bit; destination bit 6 kept
    EXPECT_EQ(MOX_GP2XSim_Blitter32(kBlitSrcControl), 0x198u);

    // Every flag combination comes back out of the registers unchanged.
    MOX_GP2XSim_ClearLogs();
    const uint32_t flags[] = {0x0000, 0x0006, 0x0C0C, 0x0106, 0x0200, 0x0305, 0x8109};
    // The blits follow one another without a wait in the test, so MOX_HwBitBlt itself has to cope
    // with a blitter still running.
    for (uint32_t f : flags) MOX_HwBitBlt(0x400, 64, 16, 8, 0x8000, 128, f, 0x1234, 7, 9);
    ASSERT_EQ(MOX_GP2XSim_Blits().size(), std::size(flags));
    for (size_t i = 0; i < std::size(flags); ++i) {
        const MOX_GP2XSimBlit& b = MOX_GP2XSim_Blits()[i];
        // The low ten flag bits come back as given, while bits 10 to 15 fold into the single bit
        // 0x400: 0x0C0C is expected as 0x40C and 0x8109 as 0x509.
        EXPECT_EQ(b.ulFlags, flags[i] & 0x3FF ? (flags[i] & 0x3FF) | (flags[i] & 0xFC00 ? 0x400 : 0)
                                              : (flags[i] & 0xFC00 ? 0x400u : 0u));
        EXPECT_EQ(b.ulDstOffset, 0x400u);
        EXPECT_EQ(b.ulDstStride, 64u);
        EXPECT_EQ(b.ulSrcOffset, 0x8000u);
        EXPECT_EQ(b.ulSrcStride, 128u);
        EXPECT_EQ(b.usWidth, 16);
        EXPECT_EQ(b.usHeight, 8);
        EXPECT_EQ(b.usTransparentColor, 0x1234);
        EXPECT_EQ(b.usMonoBackColor, 7);
        EXPECT_EQ(b.usMonoForeColor, 9);
    }
    // Operations above 15 and rectangles past video memory are refused.
    EXPECT_EQ(MOX_HwBitBlt(0, 16, 16, 1, 0, 16, 0x10, 0, 0, 0), MOX_ERR_FAILED);
    // 0x7FFF00 leaves 256 bytes before the end of video memory at 0x800000, but one row of 720
    // 16-bit pixels already needs 1440.
    EXPECT_EQ(MOX_HwBitBlt(0x7FFF00, 720, 720, 2, 0, 720, 0, 0, 0, 0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_GP2XSim_Blits().size(), std::size(flags));
}

TEST_F(Gp2xSim, EnginesDrawIntoVideoMemory) {
    uint8_t* v = MOX_GP2XSim_VideoMemory();
    std::memset(v, 0x11, 0x100);
    // Operation 15 sets every bit without using a source, so source offset and stride can be 0.
    // The rows cover 0x10 to 0x15 and 0x18 to 0x1D.
    MOX_HwBitBlt(0x10, 4, 3, 2, 0, 0, 0x000F, 0, 0, 0);  // fill: 3 x 2 pixels of 16 bits
    MOX_WaitHwBlitter(0);
    EXPECT_EQ(v[0x0F], 0x11);
    EXPECT_EQ(v[0x10], 0xFF);
    EXPECT_EQ(v[0x15], 0xFF);
    EXPECT_EQ(v[0x16], 0x11);  // stride 4 pixels: the fourth pixel of the row stays
    EXPECT_EQ(v[0x18], 0xFF);
    EXPECT_EQ(v[0x1E], 0x11);

    // A quarter turn clockwise of a b / c d / e f gives e c a / f d b.
    std::memcpy(v + 0x40, "abcdef", 6);
    // Width and height describe the source, 2 x 3 pixels of one byte; the turned picture is 3
    // wide, which is why the destination stride is 3.
    MOX_HwBitBltRotate(0x80, 3, 2, 3, 0x40, 2, 1);
    MOX_WaitHwBlitter(1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(v + 0x80), 6), "ecafdb");
}

TEST_F(Gp2xSim, RotationEngineStartsAtTheTurnedCorner) {
    for (uint32_t ulMode = 0; ulMode < 12; ++ulMode) {
        MOX_GP2XSim_ClearLogs();
        ASSERT_EQ(MOX_HwBitBltRotate(0x10000, 40, 30, 20, 0x20000, 64, ulMode), MOX_OK);
        // The mode packs two choices: mode / 4 gives 1, 2 or 3 bytes a pixel, and mode & 3 gives
        // the turn.
        const uint32_t ulBytes = ulMode < 4 ? 1 : ulMode < 8 ? 2 : 3;
        // Reading starts at the top left, bottom left, bottom right or top right corner of the 30
        // x 20 source. Mode 6 has 2 bytes a pixel and starts 64 x 2 x 19 + 2 x 29 = 2490 bytes in.
        const uint32_t ulStart[4] = {0, 64 * ulBytes * 19, 64 * ulBytes * 19 + ulBytes * 29,
                                     ulBytes * 29};
        EXPECT_EQ(MOX_GP2XSim_Blitter32(kRotSrcAddress), kVideoPhysical + 0x20000u + ulStart[ulMode & 3])
            << ulMode;
        ASSERT_EQ(MOX_GP2XSim_Blits().size(), 1u);
        const MOX_GP2XSimBlit& b = MOX_GP2XSim_Blits()[0];
        EXPECT_TRUE(b.bRotate);
        EXPECT_EQ(b.ulFlags, ulMode);
        // The log undoes the corner shift and reports the rectangle's own origin.
        EXPECT_EQ(b.ulSrcOffset, 0x20000u);
        EXPECT_EQ(b.ulSrcStride, 64u);
        EXPECT_EQ(b.ulDstOffset, 0x10000u);
        EXPECT_EQ(b.ulDstStride, 40u);
        MOX_WaitHwBlitter(1);
        EXPECT_FALSE(MOX_GP2XSim_Blitter32(kRotControl) & 1);
    }
}
}  // namespace
