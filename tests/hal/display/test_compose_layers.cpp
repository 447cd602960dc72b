// The compositor's YUV regions, colour adjustment, RGB layer, cursor and gamma, checked on
// exact output pixels of small fixtures.
#include "compose_fixture.h"

namespace {
constexpr uint32_t kSrc = 0x1000, kRGB = 0x100000, kCursor = 0x200000;

// Test-side form of the colour adjustment and conversion rules.
BGR Expected(int y, int u, int v) {
    // Brightness is added first, then contrast scales the distance from 128 by (contrast + 8) / 8,
    // so contrast 0 is a gain of one and contrast 8 doubles it: luma 100 becomes 72. The settings
    // are read from the globals, so call this after the setters.
    const int l = std::min(255, std::max(0, (y + g_scYUVBrightness - 128) * (g_ucYUVContrast + 8) / 8 + 128));
    const int cb = u - 128, cr = v - 128;
    // The signs of the two chroma differences choose the coefficient set: 0 for both non-negative,
    // 1 for Cb alone negative, 2 for both negative, 3 for Cr alone negative. Zero counts as
    // non-negative.
    const int q = cr >= 0 ? (cb >= 0 ? 0 : 1) : (cb < 0 ? 2 : 3);
    const int b2 = std::min(255, std::max(0, (g_sMLC_HUECb_A[q] * cb + g_sMLC_HUECb_B[q] * cr) / 64 + 128));
    const int r2 = std::min(255, std::max(0, (g_sMLC_HUECr_A[q] * cb + g_sMLC_HUECr_B[q] * cr) / 64 + 128));
    int r, g, b;
    MOX_YUY2toRGBColor(uint32_t(l) | uint32_t(b2) << 8 | uint32_t(r2) << 24, &r, &g, &b);
    return BGR{b, g, r};
}

TEST_F(ComposeTest, NoLayerGivesBlackWithoutFlagsAndGammaChangesNothing) {
    Mode(0);
    const uint32_t ulGamma[1] = {0x404040};
    // Entry 0 would turn black into grey 0x40, so the check fails if gamma is applied to pixels
    // that no layer drew.
    MOX_SetGamma(0, ulGamma, 1);
    MOX_EnableGamma(1);
    Render();
    for (int y = 0; y < 240; y += 7)
        for (int x = 0; x < 320; x += 5) {
            ASSERT_EQ(At(x, y), (BGR{0, 0, 0}));
            ASSERT_FALSE(Flag(x, y));
        }
}

TEST_F(ComposeTest, YUVHorizontalStepsRepeatOrSkipSourcePixels) {
    const struct {
        // Steps are in 1/1024 of a source pixel: column i reads pixel i x step / 1024, so at step
        // 512 column 3 reads pixel 1, luma 30.
        uint16_t usStep;
        int aLuma[8];  // columns 10..17
    } cases[] = {
        {1024, {20, 30, 40, 50, 60, 70, 80, 90}},
        {512, {20, 20, 30, 30, 40, 40, 50, 50}},
        {0, {20, 20, 20, 20, 20, 20, 20, 20}},
        {2048, {20, 40, 60, 80, 100, 120, 140, 160}},
    };
    for (const auto& c : cases) {
        Mode(0);
        PutGreyRow(kSrc, {20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170});
        MOX_SetYUVVideoPlane(1, 1, 10, 5, 17, 6, 6, 16, kSrc, 0, 0, kSrc, 0, 0);
        MOX_SetYUVVideoPlaneScaler(1, 1, c.usStep, 1024);
        Render();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(LumaAt(10 + i, 5), c.aLuma[i]) << c.usStep << " col " << i;
        EXPECT_FALSE(Flag(9, 5));
        EXPECT_FALSE(Flag(18, 5));
        EXPECT_FALSE(Flag(10, 4));
        EXPECT_FALSE(Flag(10, 6));
        EXPECT_TRUE(Flag(17, 5));
    }
}

TEST_F(ComposeTest, MirroredTopAndFlippedBottomSubPlanes) {
    Mode(0);
    PutGreyRow(kSrc, {20, 30, 40, 50});
    PutGreyRow(kSrc + 8, {60, 70, 80, 90});
    // Top: line 0, read right to left from the rightmost word. Bottom: lines 1-2, read
    // upwards from the last source line.
    MOX_SetYUVVideoPlane(1, 1, 0, 0, 3, 3, 1, 4, kSrc + 4, 1, 0, kSrc + 8, 0, 1);
    MOX_SetYUVVideoPlaneScaler(1, 1, 1024, 1024);
    // Each sub-plane has its own steps; the second argument is 1 for the top one and 0 for the
    // bottom one.
    MOX_SetYUVVideoPlaneScaler(1, 0, 1024, 1024);
    Render();
    const int aWant[3][4] = {{50, 40, 30, 20}, {60, 70, 80, 90}, {20, 30, 40, 50}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(LumaAt(x, y), aWant[y][x]) << x << "," << y;
    EXPECT_FALSE(Flag(0, 3));
}

TEST_F(ComposeTest, PriorityPutsRegionAOverRegionBOrTheReverse) {
    for (int bAOnTop = 0; bAOnTop < 2; ++bAOnTop) {
        Mode(0);
        Put32(kSrc, Grey2(100, 100));
        Put32(kSrc + 0x100, Grey2(200, 200));
        MOX_SetYUVVideoPlane(1, 1, 0, 0, 9, 1, 1, 2, kSrc, 0, 0, kSrc, 0, 0);
        MOX_SetYUVVideoPlane(0, 1, 5, 0, 14, 1, 1, 2, kSrc + 0x100, 0, 0, kSrc, 0, 0);
        // With a horizontal step of 0 every column repeats the first source pixel, so one word is
        // enough for the whole region.
        MOX_SetYUVVideoPlaneScaler(1, 1, 0, 1024);
        MOX_SetYUVVideoPlaneScaler(0, 1, 0, 1024);
        MOX_SetYUVVideoPlanePriority(bAOnTop);
        Render();
        EXPECT_EQ(LumaAt(2, 0), 100);
        // Column 7 lies in the overlap, columns 5 to 9; columns 2 and 12 belong to one region each
        // and must not depend on the priority.
        EXPECT_EQ(LumaAt(7, 0), bAOnTop ? 100 : 200);
        EXPECT_EQ(LumaAt(12, 0), 200);
    }
}

TEST_F(ComposeTest, TVFieldsReadSourceLinesOfTheirOwnParity) {
    Mode(12);
    for (int l = 0; l < 480; ++l) Put32(kSrc + l * 8, Grey2(20 + l % 200, 20 + l % 200));
    // The end line counts field lines, so 240 covers all 480 frame lines. The line pitch of 4
    // counts 16-bit pixels, which matches the 8 bytes between the lines written above.
    MOX_SetYUVVideoPlane(1, 1, 0, 0, 3, 240, 240, 4, kSrc, 0, 0, kSrc, 0, 0);
    MOX_SetYUVVideoPlaneScaler(1, 1, 1024, 1024);
    Render();
    for (int y : {0, 1, 2, 3, 100, 201, 479}) EXPECT_EQ(LumaAt(0, y), 20 + y % 200) << y;
    // Half step: the line number is halved, then takes the parity of the frame line.
    MOX_SetYUVVideoPlaneScaler(1, 1, 1024, 512);
    Render();
    const int aWant[8] = {0, 1, 0, 1, 2, 3, 2, 3};
    for (int y = 0; y < 8; ++y) EXPECT_EQ(LumaAt(0, y), 20 + aWant[y]) << y;
}

TEST_F(ComposeTest, ColourAdjustmentAndConversion) {
    Mode(0);
    Put32(kSrc, 100u | 200u << 8 | 101u << 16 | 60u << 24);
    MOX_SetYUVVideoPlane(1, 1, 0, 0, 1, 1, 1, 2, kSrc, 0, 0, kSrc, 0, 0);
    MOX_SetYUVVideoPlaneScaler(1, 1, 1024, 1024);
    Render();
    // Default chroma 63/64 rounded toward zero: Cb' 198, Cr' 62 (not 61).
    EXPECT_EQ(At(0, 0), (BGR{239, 124, 0}));
    // The second pixel shares the chroma and has its own luma of 101. Expected() uses the
    // library's own conversion, so the literal colour before this is what pins the result
    // independently.
    EXPECT_EQ(At(1, 0), Expected(101, 200, 60));

    const struct {
        int8_t scBrightness;
        uint8_t ucContrast;
        uint8_t ucSat, ucHue;
    } cases[] = {{16, 0, 128, 0}, {-100, 0, 128, 0}, {0, 1, 128, 0}, {0, 8, 128, 0},
                 {127, 255, 128, 0}, {0, 0, 255, 64}, {5, 3, 200, 170}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        MOX_SetYUVBrightness(c.scBrightness);
        MOX_SetYUVContrast(c.ucContrast);
        // All four sets are written because Expected() picks one by the chroma signs.
        for (int q = 0; q < 4; ++q) MOX_SetYUVSaturationAndHUE(q, c.ucSat, c.ucHue);
        Render();
        EXPECT_EQ(At(0, 0), Expected(100, 200, 60)) << int(c.scBrightness) << " " << int(c.ucContrast);
        EXPECT_EQ(At(1, 0), Expected(101, 200, 60));
    }
    // Brightness 16 lifts a grey luma by 16; contrast 1 rounds (101 - 128) x 9 / 8 toward zero.
    MOX_SetYUVContrast(0);
    MOX_SetYUVBrightness(16);
    Put32(kSrc, Grey2(100, 101));
    Render();
    EXPECT_EQ(LumaAt(0, 0), 116);
    MOX_SetYUVBrightness(0);
    MOX_SetYUVContrast(1);
    Render();
    // (101 - 128) x 9 / 8 is -30.4, which truncates to -30 and gives 98; rounding down would give
    // 97.
    EXPECT_EQ(LumaAt(1, 0), 98);
}

TEST_F(ComposeTest, GammaMapsEachComponentOfDrawnPixelsOnly) {
    Mode(0);
    Put32(kSrc, Grey2(100, 100));
    MOX_SetYUVVideoPlane(1, 1, 0, 0, 0, 1, 1, 2, kSrc, 0, 0, kSrc, 0, 0);
    MOX_SetYUVVideoPlaneScaler(1, 1, 1024, 1024);
    uint32_t ulGamma[256];
    // Red is looked up in the low byte, green in the middle one and blue in bits 16-23, the
    // reverse of the RGB palette's order. A different curve for each shows up any mix-up.
    for (uint32_t i = 0; i < 256; ++i) ulGamma[i] = (255 - i) | (i / 2) << 8 | 0x10u << 16;
    MOX_SetGamma(0, ulGamma, 256);
    MOX_EnableGamma(1);
    Render();
    const int g = GreyOfLuma(100);
    EXPECT_EQ(At(0, 0), (BGR{0x10, g / 2, 255 - g}));
    EXPECT_EQ(At(1, 0), (BGR{0, 0, 0}));
}

// RGB layer -----------------------------------------------------------------------------

class RGBLayerTest : public ComposeTest {
  protected:
    // Mode with the RGB layer's raster at kRGB; region 5 as given.
    void Layer(uint32_t ulMode, int nDepth, int bEnable, uint16_t usBlend, uint16_t usAlpha) {
        Mode(ulMode, nDepth);
        MOX_SetRGBStartAddress(kRGB);
        // Region 5 applies wherever regions 1 to 4 do not, so its rectangle stays 0. Blend mode 0
        // is opaque, 1 uses the colour key and 2 the alpha.
        MOX_SetRGBRegionOperation(5, bEnable, 1, usBlend, usAlpha, 0, 0, 0, 0);
    }
    // A grey YUV picture (luma 100) under the whole output.
    void GreyBackground() {
        // 360 words are 720 pixels, enough for the widest output, and the line pitch of 0 repeats
        // them on every line.
        for (int i = 0; i < 360; ++i) Put32(kSrc + i * 4, Grey2(100, 100));
        MOX_SetYUVVideoPlane(1, 1, 0, 0, uint16_t(W() - 1), 288, 288, 0, kSrc, 0, 0, kSrc, 0, 0);
        MOX_SetYUVVideoPlaneScaler(1, 1, 1024, 1024);
    }
};

TEST_F(RGBLayerTest, ColourKeyShowsTheVideoOrTheKeyColourOverNothing) {
    Layer(0, 16, 1, 1, 15);
    MOX_SetRGBRegionColorKey(0x00FF00FF);  // magenta; RGB565 0xF81F after masking
    Put16(kRGB, 0xF81F);
    Put16(kRGB + 2, 0x07E0);  // green
    Render();
    EXPECT_EQ(At(0, 0), (BGR{248, 0, 248}));  // keyed over nothing: drawn in the key colour
    EXPECT_EQ(At(1, 0), (BGR{0, 252, 0}));
    GreyBackground();
    Render();
    EXPECT_EQ(LumaAt(0, 0), 100);
    EXPECT_EQ(At(1, 0), (BGR{0, 252, 0}));
    // 24-bit pixels compare with the whole key.
    Layer(0, 24, 1, 1, 15);
    GreyBackground();
    // 0xF8 matched the key at 16 bits only because the key's low bits were masked off; here that
    // pixel is drawn and only the exact 0xFF, 0, 0xFF lets the video through.
    mem[kRGB] = 0xF8, mem[kRGB + 1] = 0, mem[kRGB + 2] = 0xF8;
    mem[kRGB + 3] = 0xFF, mem[kRGB + 4] = 0, mem[kRGB + 5] = 0xFF;
    Render();
    EXPECT_EQ(At(0, 0), (BGR{0xF8, 0, 0xF8}));
    EXPECT_EQ(LumaAt(1, 0), 100);
}

TEST_F(RGBLayerTest, PaletteDepthsAndAlphaBlend) {
    const uint32_t ulPalette[3] = {0x000000, 0x123456, 0xFF8000};
    MOX_SetPalette(0, ulPalette, 3);
    Layer(0, 4, 1, 0, 0);
    mem[kRGB] = 0x21;  // pixel 0 = index 1 (low nibble), pixel 1 = index 2
    Render();
    EXPECT_EQ(At(0, 0), (BGR{0x56, 0x34, 0x12}));
    EXPECT_EQ(At(1, 0), (BGR{0x00, 0x80, 0xFF}));
    Layer(0, 8, 1, 0, 0);
    // The blend step further down reuses this byte and the palette, so both have to outlast the
    // next Layer() call.
    mem[kRGB] = 2;
    Render();
    EXPECT_EQ(At(0, 0), (BGR{0x00, 0x80, 0xFF}));
    // Alpha 8 over grey g: (source x 8 + g x 7) / 15 per component.
    Layer(0, 8, 1, 2, 8);
    GreyBackground();
    Render();
    const int g = GreyOfLuma(100);
    EXPECT_EQ(At(0, 0), (BGR{(0 * 8 + g * 7) / 15, (0x80 * 8 + g * 7) / 15, (0xFF * 8 + g * 7) / 15}));
}

TEST_F(RGBLayerTest, RegionsOneToFourDecideInsideThemRegionOneLast) {
    Layer(12, 16, 1, 0, 0);  // NTSC: region lines count field lines
    GreyBackground();
    for (int i = 0; i < 360 * 240; ++i) Put16(kRGB + i * 2, 0x001F);  // blue
    // Region 2 hides columns 10..29 of field lines 5..9; region 1 shows 20..24 again, with
    // alpha 0.
    MOX_SetRGBRegionOperation(2, 1, 0, 0, 0, 10, 5, 29, 9);
    // Where the two overlap, region 1 wins over region 2. Alpha 0 gives the source no weight, so
    // the video shows there although the region is enabled for display.
    MOX_SetRGBRegionOperation(1, 1, 1, 2, 0, 20, 5, 24, 9);
    Render();
    const BGR blue{248, 0, 0};
    EXPECT_EQ(At(9, 10), blue);
    EXPECT_EQ(LumaAt(10, 10), 100);  // hidden by region 2
    EXPECT_EQ(LumaAt(22, 18), 100);  // region 1: alpha 0 leaves the video
    EXPECT_EQ(LumaAt(29, 18), 100);
    EXPECT_EQ(At(30, 10), blue);
    EXPECT_EQ(At(10, 9), blue);  // field line 5 starts at frame line 10
    EXPECT_EQ(LumaAt(10, 18), 100);  // frame line 2 x 9 is the last inside
    EXPECT_EQ(At(10, 19), blue);
}

TEST_F(RGBLayerTest, LogicalPixelsStretchOverTheOutput) {
    Layer(4, 16, 1, 0, 0);  // 80 x 60 shown as 4 x 4 blocks
    Put16(kRGB, 0xFFFF);
    Put16(kRGB + 2 * 81, 0xF800);
    Render();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool bFirst = x < 4 && y < 4, bSecond = x >= 4 && y >= 4;
            EXPECT_EQ(At(x, y), (bFirst ? BGR{248, 252, 248} : bSecond ? BGR{0, 0, 248} : BGR{0, 0, 0}));
        }
}

// Cursor --------------------------------------------------------------------------------

TEST_F(ComposeTest, CursorIsClippedAtTheLCDEdges) {
    Mode(0);
    // 0x55 is four 2-bit codes of 1, and a 32-pixel row takes 8 bytes.
    std::memset(mem + kCursor, 0x55, 32 * 8);  // every pixel foreground
    MOX_SetCursorParams(1, 32, 0xF00000FF, 0, kCursor);
    MOX_MoveCursor(300, 230);
    Render();
    int nDrawn = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (Flag(x, y)) {
                ++nDrawn;
                ASSERT_EQ(At(x, y), (BGR{0, 0, 255}));
                ASSERT_TRUE(x >= 300 && y >= 230);
            }
    EXPECT_EQ(nDrawn, 20 * 10);
}

TEST_F(ComposeTest, CursorCodesBlendWithAnAlphaOutOf240) {
    Mode(0);
    Put32(kSrc, Grey2(100, 100));
    MOX_SetYUVVideoPlane(1, 1, 0, 0, 3, 1, 1, 0, kSrc, 0, 0, kSrc, 0, 0);
    MOX_SetYUVVideoPlaneScaler(1, 1, 0, 1024);
    // Codes are read from the low bits up: 0 is the background colour, 1 the foreground, 2
    // transparent and 3 inverts what is below.
    mem[kCursor] = 0xE4;  // codes 0, 1, 2, 3
    mem[kCursor + 1] = 0xAA;  // the rest transparent
    MOX_SetCursorParams(1, 32, 0xF0112233, 0x80FF8040, kCursor);
    MOX_MoveCursor(0, 0);
    Render();
    // The top byte of a cursor colour is its alpha: 0x80 is 128 of 240, while the foreground's
    // 0xF0 is the full 240 and replaces the pixel.
    const int g = GreyOfLuma(100), A = 128;
    EXPECT_EQ(At(0, 0), (BGR{(g * (240 - A) + 0xFF * A) / 240, (g * (240 - A) + 0x80 * A) / 240,
                             (g * (240 - A) + 0x40 * A) / 240}));
    EXPECT_EQ(At(1, 0), (BGR{0x11, 0x22, 0x33}));
    EXPECT_EQ(LumaAt(2, 0), 100);
    EXPECT_EQ(At(3, 0), (BGR{255 - g, 255 - g, 255 - g}));
    EXPECT_TRUE(Flag(5, 31));  // transparent, but visited
    EXPECT_FALSE(Flag(32, 0));
}

TEST_F(ComposeTest, TVCursorTakesFieldRowsAndStopsAtTheFrameBottom) {
    Mode(26);
    std::memset(mem + kCursor, 0x55, 64 * 16);            // even-field rows: foreground
    // A 64-pixel row takes 16 bytes, so the odd field's 64 rows start 1024 bytes after the even
    // field's.
    std::memset(mem + kCursor + 64 * 16, 0x00, 64 * 16);  // odd-field rows: background
    MOX_SetCursorParams(1, 64, 0xF00000FF, 0xF0FF0000, kCursor);
    MOX_MoveCursor(700, 270);
    Render();
    EXPECT_EQ(At(700, 540), (BGR{0, 0, 255}));
    EXPECT_EQ(At(719, 541), (BGR{255, 0, 0}));
    EXPECT_EQ(At(700, 575), (BGR{255, 0, 0}));
    EXPECT_FALSE(Flag(700, 539));
    EXPECT_FALSE(Flag(699, 540));
}
}  // namespace
