// The OSD and sub-picture layers: their in-memory blocks, and what the compositor draws
// from them.
#include "compose_fixture.h"

namespace {
constexpr uint32_t kSrc = 0x1000, kOSD = 0x40000, kOSD2 = 0x48000, kSPU = 0x60000;
constexpr uint32_t kMem = MOX_VIDEO_MEM_SIZE;

uint32_t Word(const uint8_t* p) { uint32_t w; std::memcpy(&w, p, 4); return w; }
uint32_t WordBE(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
// OSD palette entry of a grey luma with alpha a.
uint32_t OSDGrey(int y, int a) { return uint32_t(y) | 128u << 8 | 128u << 16 | uint32_t(a) << 28; }

TEST_F(ComposeTest, OSDHeaderWords) {
    ASSERT_EQ(MOX_WriteOSDHeader(kOSD + 2, 0xFFFFFFFF, 10, 20, 100, 50, 4, 0, 1, 0, 9, 0), MOX_OK);
    EXPECT_EQ(Word(mem + kOSD), 0xFFFFFFFFu);
    EXPECT_EQ(Word(mem + kOSD + 4), 50u | 20u << 11 | 9u << 22 | 1u << 26 | 1u << 28 | 1u << 31);
    EXPECT_EQ(Word(mem + kOSD + 8), 100u | 10u << 11);
    MOX_WriteOSDHeader(kOSD, kOSD2, 1, 2, 3, 4, 8, 1, 0, 1, 0, 0xAB);
    EXPECT_EQ(Word(mem + kOSD + 4), 4u | 2u << 11 | 2u << 28 | 1u << 30);
    EXPECT_EQ(Word(mem + kOSD + 8), 3u | 1u << 11 | 0xABu << 22 | 1u << 30);
    EXPECT_EQ(MOX_WriteOSDHeader(kMem - 8, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0), MOX_ERR_FAILED);
}

TEST_F(ComposeTest, SettersRejectRangesTheyCannotHold) {
    const uint32_t ulTable[300] = {};
    const uint16_t us[16] = {};
    EXPECT_EQ(MOX_SetRGBRegionOperation(0, 1, 1, 0, 0, 0, 0, 0, 0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetRGBRegionOperation(6, 1, 1, 0, 0, 0, 0, 0, 0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetPalette(250, ulTable, 7), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetOSDPalette(0, ulTable, 257), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetGamma(1, ulTable, 256), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetOSDPaletteUsingRGB(0, ulTable, 257), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetOSDPaletteUsingRGB(200, ulTable, 57), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetSPUColor(16, 0x12345678), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_WriteSPUChangeCmd(kSPU, 1, 0, 1, 16, us, us, us, us), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_WriteSPUBaseCmd(kMem - 24, 0, 0, 0, 0, 0, 0, 0, 0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_WriteSPUHighlightInfo(kMem - 8, 0, 0, 0, 0, 0, 0), MOX_ERR_FAILED);
    for (uint32_t i = 0; i < 256; ++i) {
        ASSERT_EQ(g_ulGammaTable[i], i * 0x010101u);
        ASSERT_EQ(g_ulOSDPalette[i], 0u);
    }
    for (uint32_t i = kSPU; i < kSPU + 64; ++i) ASSERT_EQ(mem[i], 0);
    for (uint32_t i = kMem - 24; i < kMem; ++i) ASSERT_EQ(mem[i], 0);
}

class OSDTest : public ComposeTest {
  protected:
    // LCD with grey luma 100 on columns 0..9 of lines 0..3 and the OSD palette 0..7 grey
    // (index i: luma 40 + 20 i, alpha 15).
    void SetUp() override {
        ComposeTest::SetUp();
        Mode(0);
        Put32(kSrc, Grey2(100, 100));
        MOX_SetYUVVideoPlane(1, 1, 0, 0, 9, 4, 4, 0, kSrc, 0, 0, kSrc, 0, 0);
        MOX_SetYUVVideoPlaneScaler(1, 1, 0, 1024);
        uint32_t ulPalette[8];
        for (int i = 0; i < 8; ++i) ulPalette[i] = OSDGrey(40 + 20 * i, 15);
        MOX_SetOSDPalette(0, ulPalette, 8);
    }
};

TEST_F(OSDTest, PlainAreaWithRegionAlphaBlendsOverDrawnPixelsOnly) {
    // Columns 8..11 of lines 2..3, 4-bit indices 1, 2, 3, 4 / 5, 6, 7, 1 (low nibble first).
    MOX_WriteOSDHeader(kOSD, 0xFFFFFFFF, 8, 2, 11, 4, 4, 0, 1, 0, 8, 0);
    const uint8_t ucData[4] = {0x21, 0x43, 0x65, 0x17};
    std::memcpy(mem + kOSD + 12, ucData, 4);
    MOX_SetOSDPlane(1, kOSD, 0);
    Render();
    EXPECT_EQ(LumaAt(8, 2), (100 * 7 + 60 * 8) / 15);
    EXPECT_EQ(LumaAt(9, 3), (100 * 7 + 160 * 8) / 15);
    EXPECT_EQ(LumaAt(10, 2), 100);  // over nothing: opaque
    EXPECT_EQ(LumaAt(11, 3), 60);
    EXPECT_EQ(LumaAt(8, 1), 100);
    EXPECT_FALSE(Flag(12, 2));
}

TEST_F(OSDTest, TransparentIndexNeedsTheRegionAlphaFlag) {
    // 8-bit indices 3, 0, 3; index 3 transparent.
    const uint8_t ucData[3] = {3, 0, 3};
    for (int bRegionAlpha = 0; bRegionAlpha < 2; ++bRegionAlpha) {
        MOX_WriteOSDHeader(kOSD, 0xFFFFFFFF, 20, 0, 22, 1, 8, 0, bRegionAlpha, 1, 15, 3);
        std::memcpy(mem + kOSD + 12, ucData, 3);
        MOX_SetOSDPlane(1, kOSD, 0);
        Render();
        EXPECT_EQ(LumaAt(20, 0), bRegionAlpha ? 16 : 100) << bRegionAlpha;
        EXPECT_EQ(Flag(20, 0), !bRegionAlpha);
        EXPECT_EQ(LumaAt(21, 0), 40);
    }
}

TEST_F(OSDTest, PaletteAlphaAndTwoBitPixels) {
    const uint32_t ulHalf = OSDGrey(220, 5);
    MOX_SetOSDPalette(2, &ulHalf, 1);
    // 2-bit indices 2, 1, 0, 2 over the grey picture.
    MOX_WriteOSDHeader(kOSD, 0xFFFFFFFF, 0, 0, 3, 1, 2, 0, 0, 0, 0, 0);
    mem[kOSD + 12] = 2 | 1 << 2 | 0 << 4 | 2 << 6;
    MOX_SetOSDPlane(1, kOSD, 0);
    Render();
    EXPECT_EQ(LumaAt(0, 0), (100 * 10 + 220 * 5) / 15);
    EXPECT_EQ(LumaAt(1, 0), 60);
    EXPECT_EQ(LumaAt(2, 0), 40);
}

TEST_F(OSDTest, RunLengthDataRunsAcrossLines) {
    // 3 x 2 area: one pixel of 5, a run of 3 of 7, then 2 to the end of the area.
    MOX_WriteOSDHeader(kOSD, 0xFFFFFFFF, 30, 0, 32, 2, 8, 1, 0, 0, 0, 0);
    const uint8_t ucData[5] = {0x05, 0xC3, 0x07, 0xC0, 0x02};
    std::memcpy(mem + kOSD + 12, ucData, 5);
    MOX_SetOSDPlane(1, kOSD, 0);
    Render();
    const int aWant[6] = {140, 180, 180, 180, 80, 80};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(LumaAt(30 + i % 3, i / 3), aWant[i]) << i;
}

TEST_F(OSDTest, ChainsEndAtTheLastBitAndALoopDrawsEachAreaOnce) {
    // Two single-pixel areas over the grey picture, region alpha 8, pointing at each
    // other: a loop. Each must be blended exactly once.
    MOX_WriteOSDHeader(kOSD, kOSD2, 0, 0, 0, 1, 8, 0, 1, 0, 8, 0);
    MOX_WriteOSDHeader(kOSD2, kOSD, 1, 0, 1, 1, 8, 0, 1, 0, 8, 0);
    mem[kOSD + 12] = 7;
    mem[kOSD2 + 12] = 7;
    MOX_SetOSDPlane(1, kOSD, 0);
    Render();
    const int nOnce = (100 * 7 + 180 * 8) / 15;
    EXPECT_EQ(LumaAt(0, 0), nOnce);
    EXPECT_EQ(LumaAt(1, 0), nOnce);
    // The first header's last bit ends the chain there.
    MOX_WriteOSDHeader(kOSD, 0x800000, 0, 0, 0, 1, 8, 0, 1, 0, 8, 0);
    Render();
    EXPECT_EQ(LumaAt(0, 0), nOnce);
    EXPECT_EQ(LumaAt(1, 0), 100);
}

TEST_F(OSDTest, TVDrawsEachChainInItsField) {
    Mode(12);
    MOX_WriteOSDHeader(kOSD, 0xFFFFFFFF, 0, 1, 0, 2, 8, 0, 0, 0, 0, 0);
    MOX_WriteOSDHeader(kOSD2, 0xFFFFFFFF, 0, 1, 0, 2, 8, 0, 0, 0, 0, 0);
    mem[kOSD + 12] = 1;
    mem[kOSD2 + 12] = 2;
    MOX_SetOSDPlane(1, kOSD, kOSD2);
    Render();
    EXPECT_EQ(LumaAt(0, 2), 60);
    EXPECT_EQ(LumaAt(0, 3), 80);
    EXPECT_FALSE(Flag(0, 1));
    EXPECT_FALSE(Flag(0, 4));
    // The LCD draws the even chain only.
    Mode(0);
    MOX_SetOSDPlane(1, kOSD, kOSD2);
    Render();
    EXPECT_EQ(LumaAt(0, 1), 60);
    EXPECT_FALSE(Flag(0, 2));
}

TEST_F(OSDTest, AreasPastTheOutputOrVideoMemoryAreCut) {
    // Columns 300..2047 of lines 230..1023 on the LCD.
    MOX_WriteOSDHeader(kOSD, 0xFFFFFFFF, 300, 230, 2047, 1023, 8, 0, 0, 0, 0, 0);
    std::memset(mem + kOSD + 12, 4, 1748 * 10);
    // A run-length area whose header ends video memory: its data is missing.
    MOX_WriteOSDHeader(kMem - 12, 0xFFFFFFFF, 0, 0, 9, 9, 8, 1, 0, 0, 0, 0);
    MOX_WriteOSDHeader(kOSD2, kMem - 12, 0, 100, 3, 101, 8, 0, 0, 0, 0, 0);
    // A plain area whose data runs out after two pixels.
    MOX_WriteOSDHeader(kMem - 16, 0xFFFFFFFF, 0, 50, 9, 51, 8, 0, 0, 0, 0, 0);
    mem[kMem - 4] = 1;
    mem[kMem - 3] = 2;
    MOX_SetOSDPlane(1, kOSD, 0);
    Render();
    EXPECT_EQ(LumaAt(319, 239), 120);
    EXPECT_EQ(LumaAt(300, 230), 120);
    MOX_SetOSDPlane(1, kOSD2, 0);
    Render();
    EXPECT_FALSE(Flag(0, 0) && LumaAt(0, 0) != 100);
    MOX_SetOSDPlane(1, kMem - 16, 0);
    Render();
    EXPECT_EQ(LumaAt(0, 50), 60);
    EXPECT_EQ(LumaAt(3, 50), 40);  // the last two bytes of video memory are 0
    EXPECT_FALSE(Flag(4, 50));
}

// Sub-picture layer ---------------------------------------------------------------------

TEST_F(ComposeTest, SPUWritersStoreBigEndianBlocks) {
    const uint16_t usStartX = 5, usEndX = 9, usColors = 0x1234, usContrasts = 0xFEDC;
    ASSERT_EQ(MOX_WriteSPUChangeCmd(kSPU + 1, 1, 10, 20, 1, &usStartX, &usEndX, &usColors,
                                    &usContrasts), MOX_OK);
    const uint8_t ucWant[16] = {0x00, 0x0A, 0x10, 0x14, 0x12, 0x34, 0xFE, 0xDC,
                                0x00, 0x05, 0x00, 0x09, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(mem + kSPU, ucWant, 16), 0);
    Mode(0);
    MOX_WriteSPUBaseCmd(kSPU, 1, 0x100, 0x3210, 0xFFFF, 0, 480, 0x200, 0x300);
    EXPECT_EQ(WordBE(mem + kSPU), 0x281u);
    EXPECT_EQ(WordBE(mem + kSPU + 8), 0x13Fu);
    EXPECT_EQ(WordBE(mem + kSPU + 12), 480u);
    EXPECT_EQ(WordBE(mem + kSPU + 24), 0x100u);
    Mode(26);
    MOX_WriteSPUBaseCmd(kSPU, 1, 0x100, 0x3210, 0xFFFF, 0, 480, 0x200, 0x300);
    EXPECT_EQ(WordBE(mem + kSPU), 0x5A1u);
    EXPECT_EQ(WordBE(mem + kSPU + 8), 0x2CFu);
    MOX_WriteSPUHighlightInfo(kSPU, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(WordBE(mem + kSPU), 0x10003u);
    EXPECT_EQ(WordBE(mem + kSPU + 4), 0x20004u);
    EXPECT_EQ(WordBE(mem + kSPU + 8), 0x50006u);
}

class SPUTest : public ComposeTest {
  protected:
    static constexpr uint32_t kBase = kSPU, kList = kSPU + 0x100, kHighlight = kSPU + 0x200,
                              kEven = kSPU + 0x1000, kOdd = kSPU + 0x2000;
    // Palette entry i: grey luma 40 + 20 i.
    void SetUp() override {
        ComposeTest::SetUp();
        for (uint16_t i = 0; i < 16; ++i) MOX_SetSPUColor(i, Grey2(40 + 20 * i, 0));
    }
    // Fills a field's data with lines of one code of value 0 (run to the line end, code 0).
    void ZeroLines(uint32_t ulOffset, int nLines) { std::memset(mem + ulOffset, 0, nLines * 2); }
    // Shows lines [y0, y1) of the two fields' data with colour i for code i, opaque, over
    // the columns the base block gives (the whole output unless ulColumns is set: first
    // << 16 | last), and composes the frame.
    void RenderArea(uint16_t y0, uint16_t y1, uint32_t ulEven = kEven, uint32_t ulColumns = 0) {
        MOX_WriteSPUBaseCmd(kBase, 0, 0, 0x3210, 0xFFFF, y0, y1, ulEven, kOdd);
        if (ulColumns) {
            const uint8_t ucColumns[4] = {uint8_t(ulColumns >> 24), uint8_t(ulColumns >> 16),
                                          uint8_t(ulColumns >> 8), uint8_t(ulColumns)};
            std::memcpy(mem + kBase + 8, ucColumns, 4);  // big-endian
        }
        MOX_SetSPUPlane(1, 0, 0, kBase, 0);
        Render();
    }
};

TEST_F(SPUTest, NibbleCodesAndTheEvenFieldOnTopOnTheLCD) {
    Mode(0);
    // Even field: 7 | 1 3 | 4 | 0 0 0 2. Odd field: 0 0 0 1 (the whole line code 1).
    const uint8_t ucEven[4] = {0x71, 0x34, 0x00, 0x02}, ucOdd[2] = {0x00, 0x01};
    std::memcpy(mem + kEven, ucEven, 4);
    std::memcpy(mem + kOdd, ucOdd, 2);
    RenderArea(0, 2);
    const int aWant[8] = {100, 100, 100, 100, 100, 40, 80, 80};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(LumaAt(x, 0), aWant[x]) << x;
    EXPECT_EQ(LumaAt(319, 0), 80);
    EXPECT_FALSE(Flag(0, 1));
}

TEST_F(SPUTest, ContrastBlendsOverDrawnPixelsAndLCDLinesAreHalved) {
    Mode(0);
    Put32(kSrc, Grey2(200, 200));
    MOX_SetYUVVideoPlane(1, 1, 0, 0, 319, 100, 100, 0, kSrc, 0, 0, kSrc, 0, 0);
    MOX_SetYUVVideoPlaneScaler(1, 1, 0, 1024);
    ZeroLines(kEven, 240);
    ZeroLines(kOdd, 240);
    // Code 0: palette 1 (luma 60) at contrast 8; the area covers TV lines 0..479.
    MOX_WriteSPUBaseCmd(kBase, 0, 0, 0x0001, 0x0008, 0, 480, kEven, kOdd);
    MOX_SetSPUPlane(1, 0, 0, kBase, 0);
    Render();
    const int nOnce = (200 * 7 + 60 * 8) / 15, nTwice = (nOnce * 7 + 60 * 8) / 15;
    EXPECT_EQ(LumaAt(5, 0), nTwice);  // both fields blend over the picture
    EXPECT_EQ(LumaAt(5, 150), 60);    // first field over nothing is opaque
    EXPECT_EQ(LumaAt(5, 239), 60);
}

TEST_F(SPUTest, TVFieldsDrawTheirOwnLinesFromTheirOwnStreams) {
    Mode(12);
    // Lines 10..13: even field 10 and 12 (codes 1 then 2), odd field 11 and 13 (3 then 0).
    const uint8_t ucEven[4] = {0x00, 0x01, 0x00, 0x02}, ucOdd[4] = {0x00, 0x03, 0x00, 0x00};
    std::memcpy(mem + kEven, ucEven, 4);
    std::memcpy(mem + kOdd, ucOdd, 4);
    RenderArea(10, 14);
    EXPECT_EQ(LumaAt(700, 10), 60);
    EXPECT_EQ(LumaAt(700, 11), 100);
    EXPECT_EQ(LumaAt(700, 12), 80);
    EXPECT_EQ(LumaAt(700, 13), 40);
    EXPECT_FALSE(Flag(0, 9));
    EXPECT_FALSE(Flag(0, 14));
}

TEST_F(SPUTest, ChangeCommandsAndHighlightChooseColumnSets) {
    Mode(12);
    ZeroLines(kEven, 8);
    ZeroLines(kOdd, 8);
    // Lines 2..3, columns 5..9: palette 1. Defaults: palette 0.
    const uint16_t usX0 = 5, usX1 = 9, usSets = 0x1111, usAlpha = 0xFFFF;
    MOX_WriteSPUChangeCmd(kList, 1, 2, 4, 1, &usX0, &usX1, &usSets, &usAlpha);
    MOX_WriteSPUHighlightInfo(kHighlight, 5, 2, 9, 4, 0x2222, 0xFFFF);
    const struct {
        int bChangeList, bHighlight;
        int nInside, nRightEdge;  // lumas at (5..8, 2..3) and (9, 2)
    } cases[] = {{1, 0, 60, 60}, {0, 1, 80, 40}, {1, 1, 40, 40}, {0, 0, 40, 40}};
    for (const auto& c : cases) {
        MOX_WriteSPUBaseCmd(kBase, c.bChangeList, kList, 0x0000, 0xFFFF, 0, 6, kEven, kOdd);
        MOX_SetSPUPlane(1, 0, c.bHighlight, kBase, kHighlight);
        Render();
        EXPECT_EQ(LumaAt(5, 2), c.nInside) << c.bChangeList << c.bHighlight;
        EXPECT_EQ(LumaAt(8, 3), c.nInside) << c.bChangeList << c.bHighlight;
        EXPECT_EQ(LumaAt(9, 2), c.nRightEdge) << c.bChangeList << c.bHighlight;
        EXPECT_EQ(LumaAt(4, 2), 40);
        EXPECT_EQ(LumaAt(10, 3), 40);
        EXPECT_EQ(LumaAt(5, 1), 40);
        EXPECT_EQ(LumaAt(5, 4), 40);
        EXPECT_EQ(LumaAt(5, 5), 40);
    }
}

// An area wider than the output: the codes of its columns past the edge are read but not
// drawn, so the next line starts with its own first code.
TEST_F(SPUTest, AreaWiderThanTheOutputKeepsItsLinesInStep) {
    Mode(0);
    // Line 0 of columns 0..329: 255 x code 1, 65 x code 1, then 10 x code 3 past the
    // edge. Line 1: code 2 to the end of the line.
    const uint8_t ucEven[7] = {0x03, 0xFD, 0x01, 0x05, 0x2B, 0x00, 0x02};
    std::memcpy(mem + kEven, ucEven, 7);
    ZeroLines(kOdd, 2);
    RenderArea(0, 4, kEven, 329);  // columns 0..329
    EXPECT_EQ(LumaAt(0, 0), 60);
    EXPECT_EQ(LumaAt(319, 0), 60);
    EXPECT_EQ(LumaAt(0, 1), 80);
    EXPECT_EQ(LumaAt(319, 1), 80);
}

TEST_F(SPUTest, DataRunningPastVideoMemoryEndsTheField) {
    Mode(0);
    // The even field's data is the last two bytes: one line of code 1 (0 0 0 1), then
    // nothing for the second line.
    mem[kMem - 2] = 0x00;
    mem[kMem - 1] = 0x01;
    ZeroLines(kOdd, 2);
    RenderArea(0, 4, kMem - 2);
    EXPECT_EQ(LumaAt(0, 0), 60);
    EXPECT_EQ(LumaAt(0, 1), 40);  // odd field only
    // A base block that does not fit in video memory draws nothing.
    MOX_SetSPUPlane(1, 0, 0, kMem - 24, 0);
    Render();
    EXPECT_FALSE(Flag(0, 0));
}
}  // namespace
