// Layer cross-check: every layer setter of the handheld backend, decoded back from the
// simulated mixer's registers by the simulated display, gives the layer record the desktop backend stores for the
// same call (the records of mox_layerModel.h).
#include <cstring>
#include <vector>

#include "gp2x_fixture.h"
#include "hue_coefficients.h"
#include "mox_compositor.h"
#include "mox_gp2xSimDisplay.h"
#include "mox_layerModel.h"

using namespace mmsp2;

namespace {
// Subtracted from address registers, so that the tests compare offsets into video memory.
constexpr uint32_t kVideoBase = kVideoPhysical;

uint16_t R(uint32_t off) { return MOX_GP2XSim_Reg16(off); }
// A 32-bit register is two 16-bit ones, with the low half at the lower address.
uint32_t R32(uint32_t off) { return R(off) | uint32_t(R(off + 2)) << 16; }
bool Bit(uint32_t off, int n) { return (R(off) >> n) & 1; }

// The display state the simulated display decoded last.
const MOX_DisplayState& Sim() { return MOX_GP2XSimDisplay_State(); }

// The layer records as the simulated display reads them back from the registers.
MOX_RGBRegion DecodeRegion(int nRegion) {
    // Decodes afresh at each call, because Sim() returns the result of the last decoding and would
    // miss later register writes. Regions count from 1 in the API and from 0 in the state.
    MOX_GP2XSimDisplay_Decode();
    return Sim().RGBLayerRegion[nRegion - 1];
}
MOX_YUVRegion DecodeYUV(bool bRegionA) {
    // Region A is plane 0 in the decoded state and the other region is plane 1.
    MOX_GP2XSimDisplay_Decode();
    return Sim().YUVPlane[bRegionA ? 0 : 1];
}

// ---------------------------------------------------------------------------------------
TEST_F(Gp2xSim, RGBRegionsAndColourKey) {
    // Between them the five records use all four blend modes, both values of each switch and
    // alphas from 0 to 15, so a field that is cut short or shifted shows up.
    const MOX_RGBRegion calls[5] = {
        {1, 0, 2, 9, 10, 100, 20, 50},
        {0, 1, 1, 15, 0, 319, 0, 239},
        {1, 1, 3, 1, 5, 6, 7, 8},
        {1, 0, 0, 0, 300, 310, 200, 210},
        {1, 1, 1, 13, 0, 0, 0, 0},
    };
    for (int n = 1; n <= 5; ++n) {
        // Arguments are passed by field name, since the record need not list its coordinates in
        // the order the setter takes them.
        const MOX_RGBRegion& c = calls[n - 1];
        ASSERT_EQ(MOX_SetRGBRegionOperation(n, c.bEnable, c.bShow, c.usBlendMode, c.usAlpha,
                                            c.usStartX, c.usStartY, c.usEndX, c.usEndY),
                  MOX_OK);
    }
    // Decoded after all five, so no region's fields disturbed another's.
    for (int n = 1; n <= 5; ++n) {
        const MOX_RGBRegion d = DecodeRegion(n), &c = calls[n - 1];
        EXPECT_EQ(d.bEnable, c.bEnable) << n;
        EXPECT_EQ(d.bShow, c.bShow) << n;
        EXPECT_EQ(d.usBlendMode, c.usBlendMode) << n;
        EXPECT_EQ(d.usAlpha, c.usAlpha) << n;
        if (n == 5) continue;  // the whole screen has no coordinates
        EXPECT_EQ(d.usStartX, c.usStartX) << n;
        EXPECT_EQ(d.usEndX, c.usEndX) << n;
        EXPECT_EQ(d.usStartY, c.usStartY) << n;
        EXPECT_EQ(d.usEndY, c.usEndY) << n;
    }
    // Regions run from 1 to 5; 6 and 0 are the nearest numbers outside.
    EXPECT_EQ(MOX_SetRGBRegionOperation(6, 1, 1, 0, 0, 0, 0, 0, 0), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_SetRGBRegionOperation(0, 1, 1, 0, 0, 0, 0, 0, 0), MOX_ERR_FAILED);

    MOX_SetRGBRegionColorKey(0x00FF00FF);
    EXPECT_EQ(R32(kRgbColorKey), 0x00FF00FFu);
    MOX_SetRGBStartAddress(0x252A00);
    // This offset is a multiple of 4, so it comes back whole; the setter drops the low two bits of
    // others.
    EXPECT_EQ(R32(kRgbAddress) - kVideoBase, 0x252A00u);
}

TEST_F(Gp2xSim, YUVRegionsOnLcdAndTv) {
    const struct {
        bool bRegionA;
        MOX_YUVRegion y;
    } calls[] = {
        {true, {1, 0, 0, 319, 240, 240, 320, 0x000000, 0x000000, 0, 0, 0, 0}},
        {false, {1, 10, 20, 200, 220, 120, 160, 0x070000, 0x0E0000, 1, 0, 0, 1}},
        {true, {1, 5, 6, 700, 280, 100, 360, 0x0E0000, 0x100000, 0, 1, 1, 0}},
    };
    // One LCD mode and one TV mode: the same program coordinates have to come back from both,
    // whatever the registers hold in between.
    for (uint32_t ulMode : {0u, 12u}) {
        MOX_SetDisplayMode(ulMode, 16);
        // The first case splits at its last line (240 = 240) and so has no bottom part; the others
        // split at 120 of 220 and at 100 of 280. The third call sets region A again after the
        // other region, so old flags of A must be replaced.
        for (const auto& c : calls) {
            const MOX_YUVRegion& y = c.y;
            MOX_SetYUVVideoPlane(c.bRegionA, 1, y.usStartX, y.usStartY, y.usEndX, y.usEndY,
                                 y.usSplitY, y.usSourceWidth, y.ulTopOffset, y.bTopMirrorH,
                                 y.bTopFlipV, y.ulBottomOffset, y.bBottomMirrorH, y.bBottomFlipV);
            const MOX_YUVRegion d = DecodeYUV(c.bRegionA);
            // Compares the whole record at once, so a field that the registers do not carry fails
            // too. The table's bEnable has to be 1, matching the constant passed to the setter.
            EXPECT_EQ(std::memcmp(&d, &y, sizeof d), 0) << ulMode << " " << y.usStartX;
            // The bottom sub-plane is fetched only when it has lines.
            EXPECT_EQ(Bit(kYuvEffects, c.bRegionA ? 4 : 9), y.usSplitY != y.usEndY);
        }
        // Disabling keeps the other region on.
        MOX_SetYUVVideoPlane(1, 0, 0, 0, 319, 240, 240, 320, 0, 0, 0, 0, 0, 0);
        // Region A was last switched on by the third case and the other region by the second, so
        // the pair of checks shows that the enable bits are changed separately.
        EXPECT_FALSE(DecodeYUV(true).bEnable);
        EXPECT_TRUE(DecodeYUV(false).bEnable);
    }
}

TEST_F(Gp2xSim, YUVScalersPriorityAndColourAdjustment) {
    MOX_SetDisplayMode(12, 16);
    // The planes come before the scalers because the vertical step depends on the source width:
    // 360 and 256 pixels at 2 bytes give the 720 and 512 bytes a line in the table.
    MOX_SetYUVVideoPlane(1, 1, 0, 0, 719, 240, 240, 360, 0, 0, 0, 0, 0, 0);
    MOX_SetYUVVideoPlane(0, 1, 0, 0, 719, 240, 240, 256, 0, 0, 0, 0, 0, 0);
    const struct {
        int bRegionA, bTop;
        uint16_t h, v;
        uint32_t line;  // bytes of a source line
    } scalers[] = {
        {1, 1, 512, 1024, 720},
        {1, 0, 1024, 512, 720},
        {0, 1, 256, 2048, 512},
        {0, 0, 2048, 256, 512},
    };
    for (const auto& s : scalers) MOX_SetYUVVideoPlaneScaler(s.bRegionA, s.bTop, s.h, s.v);
    // One decoding after all four setters, so a scaler that overwrites another one's register is
    // caught. The table follows the order of the decoded scalers: A top, A bottom, then the other
    // region's top and bottom.
    MOX_GP2XSimDisplay_Decode();
    for (int i = 0; i < 4; ++i) {
        const auto& s = scalers[i];
        // The vertical register counts bytes, not lines: the factor times the line length, divided
        // by 1024. A factor of 1024 on a 720-byte line gives 720, and 256 on a 512-byte line gives
        // 128.
        EXPECT_EQ(R32(YuvVScale(s.bRegionA, s.bTop)), uint32_t(s.v) * s.line >> 10);
        EXPECT_EQ(Sim().YUVScaler[i].usH, s.h) << i;
        EXPECT_EQ(Sim().YUVScaler[i].usV, s.v) << i;
    }
    for (int bAOnTop : {0, 1}) {
        MOX_SetYUVVideoPlanePriority(bAOnTop);
        MOX_GP2XSimDisplay_Decode();
        EXPECT_EQ(Sim().bYUVFirstPlanePriority, bAOnTop);
    }
    MOX_SetYUVContrast(5);
    MOX_SetYUVBrightness(-1);
    // Contrast sits in bits 8 to 10 and brightness is a signed low byte, so 5 and -1 share the
    // register as 0x05FF.
    EXPECT_EQ(R(kYuvBrightContrast), 0x05FF);  // brightness keeps the contrast bits
    MOX_SetYUVContrast(3);
    // The check the other way round: a new contrast leaves the brightness byte alone.
    EXPECT_EQ(int8_t(R(kYuvBrightContrast) & 0xFF), -1);
    EXPECT_EQ((R(kYuvBrightContrast) >> 8) & 7, 3);

    static_assert(sizeof kHueCoefficients / sizeof kHueCoefficients[0] >= 3, "three quadrants");
    for (int q = 0; q < 3; ++q) {
        const HueCoefficients& h = kHueCoefficients[q];
        // Passing 4, 5 and 6 selects quadrants 0, 1 and 2.
        MOX_SetYUVSaturationAndHUE(q + 4, h.ucSaturation, h.ucHue);  // only the low 2 bits choose
        // Each register packs two signed 8-bit coefficients, A in the high byte and B in the low
        // one; the casts restore the sign.
        EXPECT_EQ(int8_t(R(HueCb(q)) >> 8), h.scCbA) << q;
        EXPECT_EQ(int8_t(R(HueCb(q))), h.scCbB) << q;
        EXPECT_EQ(int8_t(R(HueCr(q)) >> 8), h.scCrA) << q;
        EXPECT_EQ(int8_t(R(HueCr(q))), h.scCrB) << q;
    }
}

TEST_F(Gp2xSim, PalettesAndGamma) {
    uint32_t colours[256];
    // Gives each entry its own colour and sets the top nibble of the odd ones to test the alpha
    // bits: entry 1 is 0xA0010203.
    for (uint32_t i = 0; i < 256; ++i) colours[i] = i * 0x010203u ^ 0xA0000000u * (i & 1);
    ASSERT_EQ(MOX_SetPalette(0, colours, 256), MOX_OK);
    ASSERT_EQ(MOX_SetGamma(10, colours, 20), MOX_OK);
    // 250 + 6 = 256 fills the palette exactly to its end and is allowed, while 250 + 7 further
    // down is refused.
    ASSERT_EQ(MOX_SetOSDPalette(250, colours, 6), MOX_OK);
    MOX_GP2XSimDisplay_Decode();
    for (int i = 0; i < 256; ++i) EXPECT_EQ(Sim().ulRGBColorTable[i], colours[i]) << i;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Sim().ulGammaTable[10 + i], colours[i]) << i;
    // Entry 30 is the first after the 20 written from 10 on and has to stay untouched.
    EXPECT_EQ(Sim().ulGammaTable[30], 0u);
    // The OSD palette keeps Y, U, V and the alpha nibble.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Sim().ulOSDPalette[250 + i], colours[i] & 0xF0FFFFFF) << i;
    // A count of 0 changes nothing, as on the desktop (even past the end, and without
    // entries); ranges past 256 entries are refused.
    const uint32_t ulBefore = Sim().ulRGBColorTable[7];
    EXPECT_EQ(MOX_SetPalette(7, &colours[200], 0), MOX_OK);
    EXPECT_EQ(MOX_SetPalette(256, nullptr, 0), MOX_OK);
    EXPECT_EQ(MOX_SetOSDPalette(256, nullptr, 0), MOX_OK);
    MOX_GP2XSimDisplay_Decode();
    EXPECT_EQ(Sim().ulRGBColorTable[7], ulBefore);
    EXPECT_EQ(MOX_SetPalette(250, colours, 7), MOX_ERR_FAILED);
    // Missing entries are accepted with a count of 0, but not when there is something to copy.
    EXPECT_EQ(MOX_SetGamma(0, nullptr, 1), MOX_ERR_FAILED);
    for (int bOn : {1, 0}) {
        MOX_EnableGamma(bOn);
        // Bit 12 bypasses the gamma table, so it is set when gamma is off.
        EXPECT_EQ(!Bit(kMixerControl, 12), bool(bOn));
    }
}

TEST_F(Gp2xSim, OsdCursorAndSubPicture) {
    MOX_SetOSDPlane(1, 0x300000, 0x300400);
    EXPECT_TRUE(Bit(kMixerControl, 7));
    EXPECT_EQ(R32(kOsdEvenHeader) - kVideoBase, 0x300000u);
    EXPECT_EQ(R32(kOsdOddHeader) - kVideoBase, 0x300400u);
    MOX_SetOSDPlane(0, 0, 0);
    EXPECT_FALSE(Bit(kMixerControl, 7));

    // Any size but 32 is a 64-pixel cursor, as on the desktop.
    const struct {
        uint16_t usSize;
        uint32_t ulFore, ulBack, ulBitmap, ulSizeFlag, ulSide;
    } cursors[] = {{32, 0xF0FFFFFF, 0x80000000, 0x7F4800, 0, 32},
                   {64, 0x700000FF, 0xF0FF0000, 0x7F5002, 1, 64},
                   {48, 0x10203040, 0x50607080, 0x7F6000, 1, 64},
                   {0xFF, 0x10203040, 0x50607080, 0x7F6000, 1, 64}};
    for (const auto& c : cursors) {
        MOX_SetCursorParams(1, c.usSize, c.ulFore, c.ulBack, c.ulBitmap);
        MOX_MoveCursor(100, 50);
        MOX_GP2XSimDisplay_Decode();
        const MOX_CursorLayer& d = Sim().cursorLayer;
        EXPECT_TRUE(d.bEnable);
        EXPECT_EQ(d.ulSizeFlag, c.ulSizeFlag);
        EXPECT_EQ(d.ulForeColor, c.ulFore);
        EXPECT_EQ(d.ulBackColor, c.ulBack);
        // The foreground alpha takes the low nibble and the background alpha the high one: 0xF and
        // 0x8 of the first cursor make 0x8F.
        EXPECT_EQ(R(kCursorControl) >> 8, ((c.ulFore >> 28) | (c.ulBack >> 28) << 4));  // alphas
        // The bitmap address loses its low two bits, so 0x7F5002 is read back as 0x7F5000.
        EXPECT_EQ(d.ulBitmapOffset, c.ulBitmap & ~3u);
        EXPECT_EQ(R(kCursorControl) & 0xFF, c.ulSide);
        // The second address lies side x side / 4 bytes after the first: 256 for a 32-pixel
        // cursor, 1024 for a 64-pixel one.
        EXPECT_EQ(R32(kCursorOddAddress) - R32(kCursorAddress), c.ulSide * c.ulSide / 4);
        EXPECT_EQ(d.usX, 100);
        EXPECT_EQ(d.usY, 50);
    }
    MOX_SetCursorParams(0, 32, 0, 0, 0);
    EXPECT_FALSE(Bit(kMixerControl, 9));

    MOX_SetSPUPlane(1, 0, 1, 0x400001, 0x400100);
    EXPECT_TRUE(Bit(kMixerControl, 8));
    EXPECT_TRUE(Bit(kMixerControl, 11));  // under the OSD
    // 3 is the plane without highlight and 4 adds the highlight; a disabled plane clears the
    // register.
    EXPECT_EQ(R(kSpuControl), 7);      // highlight on
    EXPECT_EQ(R32(kSpuBaseAddress) - kVideoBase, 0x400000u);
    EXPECT_EQ(R32(kSpuHighlightAddress) - kVideoBase, 0x400100u);
    MOX_SetSPUPlane(1, 1, 0, 0x400000, 0);
    EXPECT_FALSE(Bit(kMixerControl, 11));
    EXPECT_EQ(R(kSpuControl), 3);
    MOX_SetSPUPlane(0, 0, 0, 0, 0);
    EXPECT_FALSE(Bit(kMixerControl, 8));
    EXPECT_EQ(R(kSpuControl), 0);

    ASSERT_EQ(MOX_SetSPUColor(15, 0x80F01020), MOX_OK);
    // The low byte of the colour goes to the Y register, and bytes 3 and 1 go to the VU register
    // as 0x80 and 0x10. The 0xF0 between them has no place, hence 0x80001020 below.
    EXPECT_EQ(R(SpuPaletteY(15)) & 0xFF, 0x20);      // Y
    EXPECT_EQ(R(SpuPaletteVU(15)), 0x8010);           // V, U
    MOX_GP2XSimDisplay_Decode();
    EXPECT_EQ(Sim().ulSPUPalette[15], 0x80001020u);  // the second luma byte is not kept
    EXPECT_EQ(MOX_SetSPUColor(16, 0), MOX_ERR_FAILED);
}

TEST_F(Gp2xSim, InMemoryBlocksHoldPhysicalAddresses) {
    const uint8_t* v = MOX_GP2XSim_VideoMemory();
    // Copies the word in the host's byte order, which matches the OSD header on a little-endian
    // machine. The copy also avoids an unaligned or mistyped pointer access.
    auto le = [&](uint32_t off) { uint32_t w; std::memcpy(&w, v + off, 4); return w; };
    // The sub-picture blocks are big-endian, so their words are put together byte by byte.
    auto be = [&](uint32_t off) {
        return uint32_t(v[off]) << 24 | uint32_t(v[off + 1]) << 16 | uint32_t(v[off + 2]) << 8 | v[off + 3];
    };
    MOX_WriteOSDHeader(0x1002, 0x2000, 10, 20, 100, 50, 4, 0, 1, 0, 9, 0);
    // The header asked for at 0x1002 is found at 0x1000, since its own offset is rounded down to a
    // multiple of 4.
    EXPECT_EQ(le(0x1000), kVideoBase + 0x2000);
    EXPECT_EQ(le(0x1004), 50u | 20u << 11 | 9u << 22 | 1u << 26 | 1u << 28);
    EXPECT_EQ(le(0x1008), 100u | 10u << 11);
    // An offset at or beyond the end of video memory ends the chain and is kept as it is.
    MOX_WriteOSDHeader(0x1000, 0x7FFFFC, 10, 20, 100, 50, 4, 0, 1, 0, 9, 0);
    // 0x7FFFFC is the last word of the 8 MB of video memory, so it still counts as a link and gets
    // the physical base added. Bit 31 of the second word, the end mark, stays clear.
    EXPECT_EQ(le(0x1000), kVideoBase + 0x7FFFFC);
    EXPECT_FALSE(le(0x1004) >> 31);
    // 0x800000 is the first offset outside. It is stored without the base, and bit 31 marks the
    // end of the chain.
    MOX_WriteOSDHeader(0x1000, 0x800000, 10, 20, 100, 50, 4, 0, 1, 0, 9, 0);
    EXPECT_EQ(le(0x1000), 0x800000u);
    EXPECT_TRUE(le(0x1004) >> 31);
    MOX_WriteOSDHeader(0x1000, 0xFFFFFFFF, 10, 20, 100, 50, 4, 0, 1, 0, 9, 0);
    EXPECT_EQ(le(0x1000), 0xFFFFFFFFu);
    EXPECT_TRUE(le(0x1004) >> 31);

    MOX_WriteSPUBaseCmd(0x2000, 1, 0x2100, 0x1234, 0xFFF0, 0, 480, 0x3000, 0x3800);
    EXPECT_EQ(be(0x2000), 0x281u);
    // 319 is not among the arguments; it is the last column of the 320-pixel LCD line.
    EXPECT_EQ(be(0x2008), 319u);
    EXPECT_EQ(be(0x2010), kVideoBase + 0x3000);
    EXPECT_EQ(be(0x2014), kVideoBase + 0x3800);
    EXPECT_EQ(be(0x2018), kVideoBase + 0x2100);
    const uint16_t x0 = 5, x1 = 9, c = 0x4321, k = 0xF00F;
    MOX_WriteSPUChangeCmd(0x2100, 1, 10, 20, 1, &x0, &x1, &c, &k);
    // 10 << 16, 1 << 12 and 20 in one word. The number of changes has four bits there, which is
    // why 16 is refused below.
    EXPECT_EQ(be(0x2100), 0x000A1014u);
    EXPECT_EQ(be(0x2104), 0x4321F00Fu);
    EXPECT_EQ(be(0x2108), 0x00050009u);
    // A word of all ones closes the list, right after the single change of two words.
    EXPECT_EQ(be(0x210C), 0xFFFFFFFFu);
    EXPECT_EQ(MOX_WriteSPUChangeCmd(0x2100, 1, 10, 20, 16, &x0, &x1, &c, &k), MOX_ERR_FAILED);
    MOX_WriteSPUHighlightInfo(0x2200, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(be(0x2208), 0x00050006u);
    // Only 8 bytes remain after 0x7FFFF8, while the block reaches at least to the word at offset
    // 8, checked above at 0x2208.
    EXPECT_EQ(MOX_WriteSPUHighlightInfo(0x7FFFF8, 1, 2, 3, 4, 5, 6), MOX_ERR_FAILED);
}
}  // namespace

// The simulated display decodes into its own state: composing a frame leaves the program's
// display state (the mode and size the handheld backend keeps) exactly as it was.
TEST_F(Gp2xSim, SimulatedDisplayKeepsToItsOwnState) {
    ASSERT_EQ(MOX_SetDisplayMode(26, 16), MOX_OK);
    MOX_SetRGBRegionColorKey(0x00FF00FF);
    MOX_SetYUVVideoPlane(1, 1, 0, 0, 719, 288, 288, 360, 0x070000, 0, 0, 0x070000, 0, 0);
    MOX_SetCursorParams(1, 32, 0xF0FFFFFF, 0xF0000000, 0x7F4800);
    MOX_DisplayState before;
    // A byte copy takes padding along with the fields, so the memcmp after composing can differ
    // only if something was really written.
    std::memcpy(&before, &g_displayState, sizeof before);
    // Room for the largest output at three bytes a pixel, because the size is known only after
    // composing.
    std::vector<uint8_t> out(MOX_MAX_OUTPUT_PIXELS * 3);
    int w = 0, h = 0;
    ASSERT_EQ(MOX_GP2XSimDisplay_Compose(out.data(), &w, &h), MOX_OK);
    EXPECT_EQ(std::memcmp(&before, &g_displayState, sizeof before), 0);
    EXPECT_EQ(g_ulDISPLAY_MODE, 26u);
    // What the simulated display decoded is what the registers say.
    EXPECT_EQ(Sim().ulDisplayMode, 26u);
    EXPECT_EQ(Sim().ulRegionColorKey, 0x00FF00FFu);
    EXPECT_EQ(Sim().YUVPlane[0].bEnable, 1u);
    EXPECT_EQ(Sim().cursorLayer.bEnable, 1u);
    // The handheld setter put the key into the register alone; the program's own variable stays 0,
    // so the key checked above can only have come from decoding.
    EXPECT_EQ(g_ulRegionColorKey, 0u);
}
