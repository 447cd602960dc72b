// The debug console: cursor arithmetic, scrolling, and painting it over the frame buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mox_lowLevel.h"
#include "mox_lowLevelDbg.h"
#include "debug_font.h"
#include "virtual_show.h"

namespace {
void ResetConsole() {
    MOX_DbgColor(14, 6);
    MOX_DbgClrScr(14, 6);
}

TEST(DbgConsoleText, CursorArithmetic) {
    ResetConsole();
    // A full screen leaves the cursor past the end without scrolling.
    for (int i = 0; i < 1000; ++i) MOX_DbgPrint("%c", 'a' + i % 26);
    EXPECT_EQ(g_nMOX_DBG_CURPOS, 1000);
    EXPECT_EQ(g_ucMOX_DBG_CHAR_SCREEN[0], 'a');
    // The next character scrolls once and lands at the start of the last row.
    MOX_DbgColor(1, 2);
    g_ucMOX_DBG_SCREEN_COLOR = 0x34;  // its background goes to the scrolled-in row
    g_ucMOX_DBG_CHAR_SCREEN[40] = 'X';
    MOX_DbgPrint("Z");
    EXPECT_EQ(g_ucMOX_DBG_CHAR_SCREEN[0], 'X');
    EXPECT_EQ(g_ucMOX_DBG_CHAR_SCREEN[960], 'Z');
    EXPECT_EQ(g_ucMOX_DBG_CHARCOLOR_TABLE[960], 0x12);
    EXPECT_EQ(g_ucMOX_DBG_CHAR_SCREEN[961], 0);
    EXPECT_EQ(g_ucMOX_DBG_CHARCOLOR_TABLE[961], 0x14);  // text foreground, screen background
    EXPECT_EQ(g_nMOX_DBG_CURPOS, 961);

    const struct {
        int nX, nY;
        const char* szText;
        int nCursor;
    } cases[] = {
        {39, 3, "\t", 160},      // tab at the last column goes to the next row
        {0, 3, "\t\t", 130},     // stops every 5 columns
        {7, 2, "\n", 120},       // newline: start of the next row
        {5, 24, "\n", 1000},     // newline in the last row: past the end, no scroll yet
        {4, 0, "", 4},           // nothing printed
        {0, 0, "%%d\r", 3},      // 13 is stored like any character
    };
    for (const auto& c : cases) {
        ResetConsole();
        MOX_DbgGotoXY(c.nX, c.nY);
        MOX_DbgPrint(c.szText);
        EXPECT_EQ(g_nMOX_DBG_CURPOS, c.nCursor) << c.nX << "," << c.nY << " " << c.szText;
    }
    // After the newline in the last row the next character scrolls.
    ResetConsole();
    MOX_DbgGotoXY(5, 24);
    MOX_DbgPrint("q\nr");
    EXPECT_EQ(g_ucMOX_DBG_CHAR_SCREEN[925], 'q');
    EXPECT_EQ(g_ucMOX_DBG_CHAR_SCREEN[960], 'r');
}

TEST(DbgConsoleText, LongTextIsCutAndBadPositionsRefused) {
    ResetConsole();
    MOX_DbgPrint("%s", std::string(300, 'w').c_str());
    EXPECT_EQ(g_nMOX_DBG_CURPOS, MOX_DBG_TEXT_MAX - 1);
    EXPECT_EQ(g_ucMOX_DBG_CHAR_SCREEN[159], 0);
    EXPECT_EQ(MOX_DbgGotoXY(0, 26), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_DbgGotoXY(-1, 0), MOX_ERR_FAILED);
    EXPECT_EQ(g_nMOX_DBG_CURPOS, 159);
}

constexpr uint32_t kFrame = 0x220000;

class DbgPaint : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(MOX_InitLowLevelAPI("dbg"), MOX_OK);
        ResetConsole();
    }
    void TearDown() override { MOX_FreeLowLevelAPI(0); }

    // Switches mode and depth and fills the frame buffer with a known picture.
    void Prepare(uint32_t ulMode, int nDepth) {
        ASSERT_EQ(MOX_SetDisplayMode(ulMode, nDepth), MOX_OK);
        MOX_GetDisplaySize(&w, &h);
        depth = nDepth;
        const size_t bytes = size_t(w) * h * depth / 8;
        ASSERT_LE(bytes, sizeof before);
        for (size_t i = 0; i < bytes; ++i) Buf()[i] = uint8_t(i * 29 + 3);
        std::memcpy(before, Buf(), bytes);
    }
    uint8_t* Buf() { return MOX_GetVideoPtrOn920(kFrame); }
    uint32_t Pixel(const uint8_t* p, int x, int y) const {
        const int i = y * w + x;
        return depth == 8 ? p[i] : uint32_t(p[2 * i] | p[2 * i + 1] << 8);
    }
    // Some text: two words, a coloured one, and a character in the last cell.
    void Write() {
        MOX_DbgGotoXY(0, 0);
        MOX_DbgPrint("Hi");
        MOX_DbgColor(7, 2);
        MOX_DbgGotoXY(20, 12);
        MOX_DbgPrint("%d", 42);
        MOX_DbgGotoXY(39, 24);
        MOX_DbgPrint("Q");
    }
    int w = 0, h = 0, depth = 0;
    uint8_t before[720 * 576 * 2];
};

// The painted frame from the geometry given: border outside the text area, cells inside
// (glyph bits in the cell's colours, empty cells in the screen's background).
struct Layout {
    int nScaleX, nScaleY, nLeft, nTop, nBottom;
};
enum class Px { kBorder, kEmpty, kFore, kBack };
Px Expected(const Layout& l, int h, int x, int y, int* pCell) {
    const int tw = 40 * 8 * l.nScaleX, th = 25 * 8 * l.nScaleY;
    EXPECT_EQ(l.nTop + th + l.nBottom, h);
    if (x < l.nLeft || x >= l.nLeft + tw || y < l.nTop || y >= l.nTop + th) return Px::kBorder;
    const int fx = (x - l.nLeft) / l.nScaleX, fy = (y - l.nTop) / l.nScaleY;
    *pCell = fy / 8 * 40 + fx / 8;
    const uint8_t ch = g_ucMOX_DBG_CHAR_SCREEN[*pCell];
    if (ch == 0) return Px::kEmpty;
    return g_uc_MOX_DBG_CHARSET[ch * 8 + fy % 8] & (0x80 >> fx % 8) ? Px::kFore : Px::kBack;
}

TEST_F(DbgPaint, GeometryScalesAndCentresOnLcdNtscAndPal) {
    const struct {
        uint32_t ulMode;
        int w, h;
        Layout l;
    } cases[] = {{0, 320, 240, {1, 1, 0, 20, 20}},
                 {6, 720, 480, {2, 2, 40, 20, 60}},
                 {26, 360, 288, {1, 1, 20, 22, 66}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ulMode);
        Prepare(c.ulMode, 8);
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        MOX_DbgClrScr(3, 6);
        Write();
        ASSERT_EQ(MOX_DbgDrawScr(0, kFrame), MOX_OK);
        int nBad = 0;
        for (int y = 0; y < h && nBad < 5; ++y)
            for (int x = 0; x < w && nBad < 5; ++x) {
                int nCell = 0;
                int nIndex = 0;
                switch (Expected(c.l, h, x, y, &nCell)) {
                    case Px::kBorder: nIndex = 3; break;
                    case Px::kEmpty: nIndex = 6; break;
                    case Px::kFore: nIndex = g_ucMOX_DBG_CHARCOLOR_TABLE[nCell] >> 4; break;
                    case Px::kBack: nIndex = g_ucMOX_DBG_CHARCOLOR_TABLE[nCell] & 15; break;
                }
                if (Pixel(Buf(), x, y) != uint32_t(240 + nIndex)) {
                    ++nBad;
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << Pixel(Buf(), x, y)
                                  << ", expected " << 240 + nIndex;
                }
            }
    }
}

// Blend level 1 by hand: a quarter of the old pixel plus three quarters of the colour.
uint32_t Blend1(uint32_t old, uint32_t c) {
    return (old >> 2 & 0x39E7) + (c >> 1 & 0x7BEF) + (c >> 2 & 0x39E7);
}

TEST_F(DbgPaint, ModesChooseWhatIsPaintedIn16And8Bit) {
    const Layout lcd{1, 1, 0, 20, 20};
    for (int nDepth : {16, 8}) {
        for (uint32_t ulMode : {0u, 5u, 8u}) {
            SCOPED_TRACE(testing::Message() << nDepth << "-bit, mode " << ulMode);
            Prepare(0, nDepth);
            ResetConsole();
            Write();
            ASSERT_EQ(MOX_DbgDrawScr(ulMode, kFrame), MOX_OK);
            int nBad = 0;
            for (int y = 0; y < h && nBad < 5; ++y)
                for (int x = 0; x < w && nBad < 5; ++x) {
                    int nCell = 0;
                    const Px px = Expected(lcd, h, x, y, &nCell);
                    const uint8_t attr = g_ucMOX_DBG_CHARCOLOR_TABLE[nCell];
                    int nIndex = -1;  // -1: untouched
                    if (px == Px::kFore) nIndex = attr >> 4;
                    if (px == Px::kBack && ulMode < 8) nIndex = attr & 15;
                    if (ulMode < 4 && px == Px::kBorder) nIndex = 14;
                    if (ulMode < 4 && px == Px::kEmpty) nIndex = 6;
                    const uint32_t old = Pixel(before, x, y);
                    uint32_t want = old;
                    if (nIndex >= 0 && nDepth == 8) want = 240 + nIndex;
                    if (nIndex >= 0 && nDepth == 16) {
                        const uint32_t c = g_ulMOX_DBG_COLOR_TABLE16[nIndex];
                        want = (ulMode & 3) == 1 ? Blend1(old, c) : c;
                    }
                    if (Pixel(Buf(), x, y) != want) {
                        ++nBad;
                        ADD_FAILURE() << "pixel " << x << "," << y << " is " << Pixel(Buf(), x, y)
                                      << ", expected " << want;
                    }
                }
        }
    }
}

TEST_F(DbgPaint, FourAnd24BitPixelsAndTheFillHelpers) {
    // 4-bit: even pixels in the low nibble. Cell 0 from line 20, in a glyph whose first two
    // pixels of some row differ (light blue on blue).
    Prepare(0, 4);
    ASSERT_EQ(MOX_DbgDrawScr(4, kFrame), MOX_OK);  // only non-empty cells: nothing
    EXPECT_EQ(std::memcmp(Buf(), before, 320 * 240 / 2), 0);
    int ch = 1, row = 0;
    while (((g_uc_MOX_DBG_CHARSET[ch * 8 + row] >> 6) & 3) != 2 && ++row == 8 && ++ch < 256)
        row = 0;
    ASSERT_LT(ch, 256);
    MOX_DbgPrint("%c", ch);
    MOX_DbgDrawScr(0, kFrame);
    EXPECT_EQ(Buf()[(20 + row) * 160], 6 << 4 | 14);
    EXPECT_EQ(Buf()[0], 14 * 17);  // border byte: two pixels of colour 14

    // 24-bit, blend 2: half the old byte plus half the colour, bytes blue, green, red.
    Prepare(0, 24);
    MOX_DbgDrawScr(2, kFrame);
    const uint32_t c = g_ulMOX_DBG_COLOR_TABLE32[14];
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Buf()[k], uint8_t((before[k] >> 1 & 0x7F) + (c >> 8 * k >> 1 & 0x7F))) << k;

    // The fills work on whole pixel pairs: a partial pair at the end is left alone.
    uint8_t px[8] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
    const uint32_t old = 0x40302010;
    MOX_DbgDrawScr_Fill16bit(3, 0x00010002, px, px + 7);
    uint32_t now;
    std::memcpy(&now, px, 4);
    EXPECT_EQ(now, (old >> 1 & 0x7BEF7BEFu) + (old >> 2 & 0x39E739E7u) + 0x00010002u);
    EXPECT_EQ(px[4], 0x50);
    uint8_t snapshot[8];
    std::memcpy(snapshot, px, 8);
    MOX_DbgDrawScr_Fill24bit(4, 1, 2, 3, px, px + 6);  // unknown blend: nothing changes
    EXPECT_EQ(std::memcmp(px, snapshot, 8), 0);
    MOX_DbgDrawScr_Fill8bit(0xF6F6, px, px + 3);
    EXPECT_EQ(px[0], 0xF6);
    EXPECT_EQ(px[1], 0xF6);
    EXPECT_EQ(px[2], snapshot[2]);
}

TEST_F(DbgPaint, OutputDebugPrintsLiterallyPaintsAndPresents) {
    Prepare(0, 16);
    VirtualShow show;
    show.Install();
    EXPECT_EQ(MOX_OUTPUT_DEBUG(0, kFrame, "%s", "100%d"), MOX_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(g_ucMOX_DBG_CHAR_SCREEN), 5), "100%d");
    EXPECT_EQ(Pixel(Buf(), 0, 0), g_ulMOX_DBG_COLOR_TABLE16[14]);
    EXPECT_EQ(show.ulFrames, 1u);
    // A frame buffer that would reach past video memory is refused, nothing painted.
    EXPECT_EQ(MOX_DbgDrawScr(0, MOX_VIDEO_MEM_SIZE - 1000), MOX_ERR_FAILED);
}
}  // namespace
