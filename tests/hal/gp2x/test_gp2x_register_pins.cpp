// The handheld backend's register values pinned with the hardware's own numbers, written out
// here rather than taken from the register map: the simulated console decodes through the
// same map as the backend, so a wrong offset, bit or field in the map would pass every
// comparison between the two. Each value comes from the controller's documented set-up
// (mode set-up, start addresses, layer registers), and each bit or field a setter writes
// is checked switched on and switched off with its neighbours left alone.
#include <cstring>
#include <string>
#include <vector>

#include "gp2x_fixture.h"
#include "hue_coefficients.h"

namespace {
constexpr uint32_t kVideo = 0x03800000;  // physical address of video memory

void Set(uint32_t ulOffset, uint16_t usValue) { MOX_GP2XSim_SetReg16(ulOffset, usValue); }

struct Expect {
    uint32_t ulOffset;
    uint32_t ulValue;
    bool b32 = false;  // low and high halves at ulOffset and ulOffset + 2
};

class Gp2xPins : public Gp2xSim {
  protected:
    void ExpectRegs(const std::vector<Expect>& v, const std::string& what) {
        for (const Expect& e : v) {
            const uint32_t ulGot = e.b32 ? Reg32(e.ulOffset) : Reg(e.ulOffset);
            EXPECT_EQ(ulGot, e.ulValue) << what << ": register 0x" << std::hex << e.ulOffset;
        }
    }
};

// Mode set-up: scaling, line stride, layer geometry, output format and timing, mixer.
TEST_F(Gp2xPins, ModeSetUpWritesTheDocumentedValues) {
    const struct {
        uint32_t ulMode;
        int nDepth;
        std::vector<Expect> regs;
    } cases[] = {
        {0, 16, {{0x2906, 1024}, {0x2908, 640}, {0x290C, 640}, {0x28DA, 0x05AA}, {0x183A, 0x0E13},
                 {0x2818, 0x00F0}, {0x091E, 0x9000}, {0x0924, 0x8A80}, {0x2804, 0x0001},
                 {0x2806, 0xFFFF}, {0x2808, 0x00FF}, {0x2816, 0x013F}, {0x281E, 1}, {0x281C, 1},
                 {0x2848, 0x10}, {0x1824, 240}, {0x181E, 240}, {0x1826, 319}, {0x1820, 319},
                 {0x2892, 320}, {0x3010, 320}, {0x3014, 240}}},
        {0, 8, {{0x2908, 320}, {0x290C, 320}, {0x28DA, 0x03AA}, {0x183A, 0x1D27}}},
        {12, 16, {{0x2906, 512}, {0x2908, 720}, {0x290C, 720}, {0x183A, 0x0E15}, {0x2818, 0x00EF},
                  {0x2820, 0x0180}, {0x2822, 0x3816}, {0x091E, 0x4170}, {0x0924, 0x0100},
                  {0x2804, 0x0013}, {0x2806, 0}, {0x2808, 0}, {0x2816, 0x02CF}, {0x281A, 0x041F},
                  {0x281E, 0x20}, {0x281C, 0x20}, {0x2824, 0}, {0x106E, 0x0018}, {0x2848, 10},
                  {0x1824, 240}, {0x1826, 359}, {0x2892, 360}, {0x3014, 240}}},
        // 360 x 480: two fields of 240 lines, each line of the stride two layer lines.
        {11, 16, {{0x2908, 1440}, {0x290C, 1440}, {0x183A, 0x0E15}, {0x1824, 240}, {0x3014, 240}}},
        {26, 16, {{0x2906, 512}, {0x2908, 720}, {0x290C, 720}, {0x183A, 0x1115}, {0x2818, 0x011F},
                  {0x2820, 0x0181}, {0x2822, 0x3818}, {0x281E, 0x23}, {0x281C, 0x23},
                  {0x1824, 288}, {0x181E, 288}, {0x3014, 288}}},
    };
    for (const auto& c : cases) {
        MOX_FreeLowLevelAPI(0);
        ASSERT_EQ(Start(), MOX_OK);  // from the firmware's LCD state
        ASSERT_EQ(MOX_SetDisplayMode(c.ulMode, c.nDepth), MOX_OK);
        const std::string what = "mode " + std::to_string(c.ulMode) + "/" + std::to_string(c.nDepth);
        ExpectRegs(c.regs, what);
        // Every mode: only RGB region 5 on with gamma bypassed; the dither registers
        // opened, the line stride's start 0.
        ExpectRegs({{0x2880, 0x1040}, {0x28DC, 0}, {0x2826, 0x0270}, {0x280A, 0xFFFF},
                    {0x280C, 0xFFFF}, {0x280E, 0xFFFF}, {0x290E, 0}},
                   what);
        EXPECT_EQ(Reg(0x2846) & 0xFF, 0) << what;  // bit 8 is the controller's own flag
        const uint16_t usClass = c.ulMode <= 4 ? 0x0004 : c.ulMode <= 18 ? 0x03A8 : 0x13A8;
        EXPECT_EQ(Reg(0x2800) & ~0x8801, usClass) << what;
        EXPECT_TRUE(Reg(0x2800) & 1) << what << ": display controller left off";
    }
}

// The LCD set-up keeps some bits of the registers it changes: all set, then all clear.
TEST_F(Gp2xPins, LcdSetUpKeepsTheDocumentedBits) {
    const uint32_t kKept[] = {0x2800, 0x2820, 0x2822, 0x281A, 0x2824, 0x106E};
    const struct {
        uint16_t usBefore;
        std::vector<Expect> regs;
    } cases[] = {
        {0xFFFF, {{0x2800, 0x8805}, {0x2820, 0x05F2}, {0x2822, 0xFE16}, {0x281A, 0xFF1D},
                  {0x2824, 0xF25F}, {0x106E, 0xFFFF}}},
        {0x0000, {{0x2800, 0x0005}, {0x2820, 0x0502}, {0x2822, 0x0016}, {0x281A, 0x001D},
                  {0x2824, 0x0250}, {0x106E, 0x0006}}},
    };
    for (const auto& c : cases) {
        for (uint32_t r : kKept) Set(r, c.usBefore);
        ASSERT_EQ(MOX_SetDisplayMode(0, 16), MOX_OK);
        ExpectRegs(c.regs, "before " + std::to_string(c.usBefore));
    }
}

// The later model (firmware 4.0.0 on) drives two more pins for the LCD: bit 11 of 0x1076
// and bit 3 of 0x106A, set for the LCD and cleared for TV; the earlier model leaves them.
TEST_F(Gp2xPins, LaterModelSwitchesItsLcdPins) {
    const struct {
        const char* szVersion;
        uint32_t ulMode;
        uint16_t usBefore, us1076, us106A;
    } cases[] = {
        {"4.0.0", 0, 0x0000, 1 << 11, 1 << 3},
        {"4.0.0", 12, 0xFFFF, uint16_t(~(1 << 11)), uint16_t(~(1 << 3))},
        {"3.1.2", 0, 0x0000, 0, 0},
        {"3.1.2", 12, 0xFFFF, 0xFFFF, 0xFFFF},
    };
    for (const auto& c : cases) {
        MOX_FreeLowLevelAPI(0);
        config.bHasVersionFile = true;
        config.szVersion = c.szVersion;
        ASSERT_EQ(Start(), MOX_OK);
        Set(0x1076, c.usBefore);
        Set(0x106A, c.usBefore);
        MOX_SetDisplayMode(c.ulMode, 16);
        ExpectRegs({{0x1076, c.us1076}, {0x106A, c.us106A}},
                   std::string(c.szVersion) + " mode " + std::to_string(c.ulMode));
    }
}

TEST_F(Gp2xPins, RGBStartAddressOfBothFields) {
    const struct {
        uint32_t ulMode;
        int nDepth;
        uint32_t ulOffset, ulOdd, ulEven;
    } cases[] = {
        {0, 16, 0x220000, kVideo + 0x220000, kVideo + 0x220000},
        {0, 16, 0x220006, kVideo + 0x220004, kVideo + 0x220004},  // whole words
        {12, 16, 0x252A00, kVideo + 0x252A00, kVideo + 0x252A00},
        // 480 lines: the odd field starts one layer line further on.
        {11, 16, 0, kVideo + 720, kVideo},
        {11, 8, 0, kVideo + 360, kVideo},
        {11, 24, 0, kVideo + 1080, kVideo},
        {11, 4, 0, kVideo + 180, kVideo},
    };
    for (const auto& c : cases) {
        MOX_SetDisplayMode(c.ulMode, c.nDepth);
        MOX_SetRGBStartAddress(c.ulOffset);
        ExpectRegs({{0x290E, c.ulOdd, true}, {0x2912, c.ulEven, true}},
                   "mode " + std::to_string(c.ulMode) + "/" + std::to_string(c.nDepth));
    }
}

// TV scan: bit 5 of the display control is interlacing; progressive output also sets bit
// 6 of the clock register, and NTSC's field timing changes with it.
TEST_F(Gp2xPins, InterlaceAndProgressiveTv) {
    const struct {
        uint32_t ulMode;
        int bInterlace;
        std::vector<Expect> regs;
        uint8_t ucEncoder90;
    } cases[] = {
        {12, 0, {{0x2820, 0x01C0}, {0x2822, 0x3815}, {0x2826, 0x0270}}, 0x04},
        {12, 1, {{0x2820, 0x0180}, {0x2822, 0x3816}, {0x2826, 0x0270}}, 0x06},
        {26, 0, {{0x2820, 0x01C1}, {0x2822, 0x3818}, {0x2826, 0x0270}}, 0x37},
        {26, 1, {{0x2820, 0x0181}, {0x2822, 0x3818}, {0x2826, 0x0270}}, 0x38},
    };
    for (const auto& c : cases) {
        MOX_SetDisplayMode(c.ulMode, 16);
        ASSERT_EQ(MOX_SetTvInterlace(c.bInterlace), MOX_OK);
        const std::string what = "mode " + std::to_string(c.ulMode) + " interlace " +
                                 std::to_string(c.bInterlace);
        ExpectRegs(c.regs, what);
        EXPECT_EQ(bool(Reg(0x2800) & (1 << 5)), bool(c.bInterlace)) << what;
        EXPECT_EQ(Reg(0x2800) & (1 << 12), c.ulMode == 26 ? 1 << 12 : 0) << what;  // PAL kept
        EXPECT_EQ(MOX_GP2XSim_EncoderReg(0x90), c.ucEncoder90) << what;
        EXPECT_EQ(MOX_GP2XSim_EncoderReg(0x6C), 0x46) << what;
    }
}

// One bit of a register that a call sets and another clears; every other bit stays.
struct BitRow {
    const char* szField;
    uint32_t ulOffset;
    uint16_t usMask;
    void (*pfnOn)();
    void (*pfnOff)();
};

TEST_F(Gp2xPins, EveryLayerBitSwitchesOnAndOffAlone) {
    const BitRow rows[] = {
        {"YUV region A", 0x2880, 1 << 0,
         [] { MOX_SetYUVVideoPlane(1, 1, 0, 0, 319, 240, 240, 320, 0, 0, 0, 0, 0, 0); },
         [] { MOX_SetYUVVideoPlane(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"YUV region B", 0x2880, 1 << 1,
         [] { MOX_SetYUVVideoPlane(0, 1, 0, 0, 319, 240, 240, 320, 0, 0, 0, 0, 0, 0); },
         [] { MOX_SetYUVVideoPlane(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"RGB region 1", 0x2880, 1 << 2, [] { MOX_SetRGBRegionOperation(1, 1, 0, 0, 0, 0, 0, 0, 0); },
         [] { MOX_SetRGBRegionOperation(1, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"RGB region 3", 0x2880, 1 << 4, [] { MOX_SetRGBRegionOperation(3, 1, 0, 0, 0, 0, 0, 0, 0); },
         [] { MOX_SetRGBRegionOperation(3, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"RGB region 5", 0x2880, 1 << 6, [] { MOX_SetRGBRegionOperation(5, 1, 0, 0, 0, 0, 0, 0, 0); },
         [] { MOX_SetRGBRegionOperation(5, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"OSD", 0x2880, 1 << 7, [] { MOX_SetOSDPlane(1, 0x100000, 0x100000); },
         [] { MOX_SetOSDPlane(0, 0, 0); }},
        {"cursor", 0x2880, 1 << 9, [] { MOX_SetCursorParams(1, 32, 0, 0, 0x7F4800); },
         [] { MOX_SetCursorParams(0, 32, 0, 0, 0x7F4800); }},
        {"gamma bypass", 0x2880, 1 << 12, [] { MOX_EnableGamma(0); }, [] { MOX_EnableGamma(1); }},
        {"region B first", 0x2884, 1 << 10, [] { MOX_SetYUVVideoPlanePriority(0); },
         [] { MOX_SetYUVVideoPlanePriority(1); }},
        {"RGB region 2 shown", 0x28DA, 1 << 2, [] { MOX_SetRGBRegionOperation(2, 0, 1, 0, 0, 0, 0, 0, 0); },
         [] { MOX_SetRGBRegionOperation(2, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"RGB region 5 shown", 0x28DA, 1 << 8, [] { MOX_SetRGBRegionOperation(5, 0, 1, 0, 0, 0, 0, 0, 0); },
         [] { MOX_SetRGBRegionOperation(5, 0, 0, 0, 0, 0, 0, 0, 0); }},
        // Every effect flag set, so that the effect bits beside it stay set as well.
        {"YUV A bottom sub-plane", 0x2882, 1 << 4,
         [] { MOX_SetYUVVideoPlane(1, 1, 0, 0, 319, 240, 120, 320, 0, 1, 1, 0, 1, 1); },
         [] { MOX_SetYUVVideoPlane(1, 1, 0, 0, 319, 240, 240, 320, 0, 1, 1, 0, 1, 1); }},
        {"YUV B bottom sub-plane", 0x2882, 1 << 9,
         [] { MOX_SetYUVVideoPlane(0, 1, 0, 0, 319, 240, 120, 320, 0, 1, 1, 0, 1, 1); },
         [] { MOX_SetYUVVideoPlane(0, 1, 0, 0, 319, 240, 240, 320, 0, 1, 1, 0, 1, 1); }},
    };
    for (const BitRow& r : rows) {
        // From all clear, on sets only the bit; from all set, off clears only the bit.
        Set(r.ulOffset, 0);
        r.pfnOn();
        EXPECT_EQ(Reg(r.ulOffset) & r.usMask, r.usMask) << r.szField << " not switched on";
        Set(r.ulOffset, 0xFFFF);
        r.pfnOff();
        EXPECT_EQ(Reg(r.ulOffset), uint16_t(~r.usMask)) << r.szField << " not switched off alone";
    }
    // The SPU's own bit, and its order against the OSD (bit 11 set: below the OSD).
    Set(0x2880, 0);
    MOX_SetSPUPlane(1, 0, 1, 0x200000, 0x200100);
    EXPECT_EQ(Reg(0x2880), (1 << 8) | (1 << 11));
    MOX_SetSPUPlane(1, 1, 0, 0x200000, 0x200100);
    EXPECT_EQ(Reg(0x2880), 1 << 8);
    EXPECT_EQ(Reg(0x2974), 3);  // no highlight
    Set(0x2880, 0xFFFF);
    MOX_SetSPUPlane(0, 0, 0, 0, 0);
    EXPECT_EQ(Reg(0x2880), uint16_t(~(1 << 8)));
    EXPECT_EQ(Reg(0x2974), 0);
}

// A setter's multi-bit field takes its value without touching the bits around it.
TEST_F(Gp2xPins, EveryLayerFieldTakesItsValueAlone) {
    const struct {
        const char* szField;
        uint32_t ulOffset;
        uint16_t usMask, usValue;  // the field's bits, and what the call writes into them
        void (*pfnCall)();
    } rows[] = {
        {"region 2 blend mode", 0x28DC, 0x3 << 2, 2 << 2, [] { MOX_SetRGBRegionOperation(2, 1, 1, 2, 0, 0, 0, 0, 0); }},
        {"region 5 blend mode", 0x28DC, 0x3 << 8, 3 << 8, [] { MOX_SetRGBRegionOperation(5, 1, 1, 3, 0, 0, 0, 0, 0); }},
        {"region 1 alpha", 0x28DE, 0xF << 0, 9 << 0, [] { MOX_SetRGBRegionOperation(1, 1, 1, 2, 9, 0, 0, 0, 0); }},
        {"region 3 alpha", 0x28DE, 0xF << 8, 6 << 8, [] { MOX_SetRGBRegionOperation(3, 1, 1, 2, 6, 0, 0, 0, 0); }},
        {"region 4 alpha", 0x28E0, 0xF << 0, 5 << 0, [] { MOX_SetRGBRegionOperation(4, 1, 1, 2, 5, 0, 0, 0, 0); }},
        {"region 5 alpha", 0x28E0, 0xF << 4, 12 << 4, [] { MOX_SetRGBRegionOperation(5, 1, 1, 2, 12, 0, 0, 0, 0); }},
        // Top mirrored (8) and bottom flipped (1) for A in bits 0-3, top flipped (4) and
        // bottom mirrored (2) for B in bits 5-8; a bottom sub-plane on (bit 4, bit 9).
        {"YUV A effects", 0x2882, 0x1F << 0, 0x19 << 0,
         [] { MOX_SetYUVVideoPlane(1, 1, 0, 0, 319, 240, 120, 320, 0, 1, 0, 0, 0, 1); }},
        {"YUV B effects", 0x2882, 0x1F << 5, 0x16 << 5,
         [] { MOX_SetYUVVideoPlane(0, 1, 0, 0, 319, 240, 120, 320, 0, 0, 1, 0, 1, 0); }},
        {"brightness", 0x2934, 0x00FF, 0x00FF, [] { MOX_SetYUVBrightness(-1); }},
        {"contrast", 0x2934, 0x0700, 0x0500, [] { MOX_SetYUVContrast(5); }},
    };
    for (const auto& r : rows) {
        for (uint16_t usAround : {uint16_t(0), uint16_t(0xFFFF)}) {
            Set(r.ulOffset, usAround);
            r.pfnCall();
            EXPECT_EQ(Reg(r.ulOffset), uint16_t((usAround & ~r.usMask) | r.usValue))
                << r.szField << " over 0x" << std::hex << usAround;
        }
    }
}

TEST_F(Gp2xPins, LayerRegistersHoldTheDocumentedValues) {
    MOX_SetRGBRegionOperation(2, 1, 1, 3, 9, 10, 20, 100, 200);
    MOX_SetRGBRegionOperation(4, 1, 1, 3, 9, 11, 21, 101, 201);
    MOX_SetRGBRegionColorKey(0x00123456);
    MOX_SetCursorParams(1, 32, 0xA0112233, 0x50445566, 0x7F4802);
    MOX_MoveCursor(100, 50);
    MOX_SetOSDPlane(1, 0x100000, 0x100100);
    MOX_SetSPUPlane(1, 0, 1, 0x200000, 0x200100);
    MOX_SetSPUColor(3, 0x80C0A010);
    // Any size but 32 is the 64 x 64 cursor, its odd rows 64 x 64 / 4 bytes on.
    MOX_SetCursorParams(1, 48, 0, 0, 0x7F0000);
    ExpectRegs({{0x291E, 64}, {0x292C, kVideo + 0x7F0000 + 1024, true}, {0x2930, kVideo + 0x7F0000, true}},
               "64 x 64 cursor");
    MOX_SetCursorParams(1, 32, 0xA0112233, 0x50445566, 0x7F4802);
    ExpectRegs({{0x28EA, 10}, {0x28EC, 100}, {0x28EE, 20}, {0x28F0, 200},   // region 2
                {0x28FA, 11}, {0x28FC, 101}, {0x28FE, 21}, {0x2900, 201},   // region 4
                {0x2902, 0x00123456, true},
                {0x291E, 0x5A20},  // size 32, fore alpha 0xA, back alpha 0x5
                {0x2924, 0x50445566, true}, {0x2928, 0xA0112233, true},
                {0x292C, kVideo + 0x7F4800 + 32 * 32 / 4, true}, {0x2930, kVideo + 0x7F4800, true},
                {0x2920, 100}, {0x2922, 50},
                {0x2916, kVideo + 0x100100, true}, {0x291A, kVideo + 0x100000, true},  // odd, even
                {0x2976, 0}, {0x2978, kVideo + 0x200000, true}, {0x297C, kVideo + 0x200100, true},
                {0x2974, 7},
                {0x298C, 0x80A0}, {0x298E, 0x10}},  // SPU colour 3
               "layers");
}

// YUV regions: widths, windows and the four sub-plane addresses; on TV the second field
// starts one source line (2 x source width bytes) further, or one line earlier when flipped.
TEST_F(Gp2xPins, YUVRegionRegistersOnLcdAndTv) {
    const uint32_t t = kVideo + 0x070000, u = kVideo + 0x0E0000;
    const struct {
        uint32_t ulMode;
        bool bRegionA;
        int bTopFlip, bBottomFlip;
        std::vector<Expect> regs;
    } cases[] = {
        {0, true, 0, 1, {{0x2892, 320}, {0x2894, 320}, {0x2896, 10}, {0x2898, 300}, {0x289A, 20},
                         {0x289C, 100}, {0x289E, 200}, {0x28A0, t, true}, {0x28A4, t, true},
                         {0x28A8, u, true}, {0x28AC, u, true}}},
        {12, true, 0, 1, {{0x2892, 640}, {0x2894, 640}, {0x28A0, t + 640, true}, {0x28A4, t, true},
                          {0x28A8, u, true}, {0x28AC, u + 640, true}}},
        {12, false, 1, 0, {{0x28BC, 640}, {0x28BE, 640}, {0x28C0, 10}, {0x28C2, 300}, {0x28C4, 20},
                           {0x28C6, 100}, {0x28C8, 200}, {0x28CA, t, true}, {0x28CE, t + 640, true},
                           {0x28D2, u + 640, true}, {0x28D6, u, true}}},
    };
    for (const auto& c : cases) {
        MOX_SetDisplayMode(c.ulMode, 16);
        MOX_SetYUVVideoPlane(c.bRegionA, 1, 10, 20, 300, 200, 100, 320, 0x070000, 0, c.bTopFlip,
                             0x0E0000, 0, c.bBottomFlip);
        ExpectRegs(c.regs, "mode " + std::to_string(c.ulMode) + (c.bRegionA ? " A" : " B"));
    }
    // Scalers: the horizontal step as given, the vertical one times the region's width
    // register over 1024 (A's is the layer width, 360, which the last mode change wrote).
    MOX_SetYUVVideoPlaneScaler(1, 1, 512, 1024);
    MOX_SetYUVVideoPlaneScaler(1, 0, 300, 512);
    MOX_SetYUVVideoPlaneScaler(0, 1, 2048, 2048);
    MOX_SetYUVVideoPlaneScaler(0, 0, 100, 256);
    ExpectRegs({{0x2886, 512}, {0x288A, 360, true}, {0x2888, 300}, {0x288E, 180, true},
                {0x28B0, 2048}, {0x28B4, 1280, true}, {0x28B2, 100}, {0x28B8, 160, true}},
               "scalers");
}

// Tables behind an index register (start x 2) and a data port: RGB palette and gamma take
// each entry as low and high half; the OSD palette as Y|U, then alpha and V.
TEST_F(Gp2xPins, TablesGoThroughTheirPorts) {
    const uint32_t entries[2] = {0xA1B2C3D4, 0x51627384};
    const struct {
        const char* szTable;
        uint32_t ulIndex, ulPort;
        int (*pfnLoad)(uint16_t, const uint32_t*, uint16_t);
        uint16_t halves[4];
    } tables[] = {
        {"RGB palette", 0x2958, 0x295A, MOX_SetPalette, {0xC3D4, 0xA1B2, 0x7384, 0x5162}},
        {"gamma", 0x295C, 0x295E, MOX_SetGamma, {0xC3D4, 0xA1B2, 0x7384, 0x5162}},
        {"OSD palette", 0x2954, 0x2956, MOX_SetOSDPalette, {0xC3D4, 0x0AB2, 0x7384, 0x0562}},
    };
    for (const auto& t : tables) {
        ASSERT_EQ(t.pfnLoad(5, entries, 2), MOX_OK);
        const std::vector<uint16_t>& memory = MOX_GP2XSim_TableMemory(t.ulPort);
        EXPECT_EQ(Reg(t.ulIndex), 10 + 4) << t.szTable;  // from 2 x 5, one step per half
        for (int i = 0; i < 4; ++i) EXPECT_EQ(memory[10 + i], t.halves[i]) << t.szTable << " " << i;
    }
}

// Hue and saturation per chroma quadrant: Cb coefficients A (high byte) and B (low byte)
// of one register, Cr's of the next.
TEST_F(Gp2xPins, HueCoefficientsOfEachQuadrant) {
    for (int q = 0; q < 4; ++q) {
        for (const auto& h : kHueCoefficients) {
            MOX_SetYUVSaturationAndHUE(q, h.ucSaturation, h.ucHue);
            const uint16_t usCb = Reg(0x2936 + 4 * q), usCr = Reg(0x2938 + 4 * q);
            const std::string what = "quadrant " + std::to_string(q) + " saturation " +
                                     std::to_string(h.ucSaturation) + " hue " + std::to_string(h.ucHue);
            EXPECT_EQ(int8_t(usCb >> 8), h.scCbA) << what;
            EXPECT_EQ(int8_t(usCb), h.scCbB) << what;
            EXPECT_EQ(int8_t(usCr >> 8), h.scCrA) << what;
            EXPECT_EQ(int8_t(usCr), h.scCrB) << what;
        }
    }
}

// The blitter's control words: a 16-bit copy (flags 0x000C) does not read its destination,
// an 8-bit one (0x010C) does.
TEST_F(Gp2xPins, BlitterControlWords) {
    const struct {
        uint32_t ulFlags;
        uint32_t ulDstControl, ulSrcControl, ulOperation;
    } cases[] = {
        {0x000C, 0x20, 0x1A0, 0x030C},
        {0x010C, 0x40, 0x180, 0x030C},
        {0x0000, 0x20, 0x120, 0x0300},  // neither read
        {0x0006, 0x60, 0x1A0, 0x0306},  // both read
    };
    for (const auto& c : cases) {
        ASSERT_EQ(MOX_HwBitBlt(0x100000, 16, 16, 16, 0x200000, 16, c.ulFlags, 0, 0, 0), MOX_OK);
        MOX_WaitHwBlitter(0);
        const uint32_t ulDst = 0x00, ulSrc = 0x0C, ulOp = 0x30, ulDstAddr = 0x04, ulSize = 0x2C;
        EXPECT_EQ(MOX_GP2XSim_Blitter32(ulDst), c.ulDstControl) << std::hex << c.ulFlags;
        EXPECT_EQ(MOX_GP2XSim_Blitter32(ulSrc), c.ulSrcControl) << std::hex << c.ulFlags;
        EXPECT_EQ(MOX_GP2XSim_Blitter32(ulOp), c.ulOperation) << std::hex << c.ulFlags;
        EXPECT_EQ(MOX_GP2XSim_Blitter32(ulDstAddr), kVideo + 0x100000);
        EXPECT_EQ(MOX_GP2XSim_Blitter32(ulSize), 16u | 16u << 16);
    }
}
}  // namespace
