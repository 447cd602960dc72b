// Library start-up, display modes and shut-down of the desktop backend.
#include <gtest/gtest.h>

#include <string>

#include "hue_coefficients.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "mox_windowScale.h"

namespace {
class DesktopLifecycle : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(MOX_InitLowLevelAPI("test"), MOX_OK); }
    void TearDown() override { MOX_FreeLowLevelAPI(0); }
};

TEST_F(DesktopLifecycle, StartsInMode0With320x240) {
    uint32_t ulMode = 99;
    int nDepth = 0, w = 0, h = 0;
    MOX_GetDisplayMode(&ulMode, &nDepth);
    MOX_GetDisplaySize(&w, &h);
    EXPECT_EQ(ulMode, 0u);
    EXPECT_EQ(nDepth, 16);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(g_Screen, nullptr);
    EXPECT_EQ(g_Screen->w, 320);
    EXPECT_EQ(g_Screen->h, 240);
    // The window has 24 bits per pixel while the display mode reports 16. The reported depth
    // belongs to the emulated display, not to the SDL surface.
    EXPECT_EQ(g_Screen->format->BitsPerPixel, 24);
    uint8_t* pBase = nullptr;
    MOX_GetVideoBasePtr(&pBase);
    EXPECT_EQ(MOX_GetVideoPtrOn920(0), pBase);
    // Video addresses are plain byte offsets from the base pointer, with 0 as the base itself.
    EXPECT_EQ(MOX_GetVideoPtrOn920(0x220000), pBase + 0x220000);
    EXPECT_EQ(g_sMLC_HUECb_A[2], 63);
    EXPECT_EQ(g_sMLC_HUECr_B[3], 63);
    // The start-up gamma table maps a level to itself in all three channels: 200 is 0xC8, repeated
    // in each byte.
    EXPECT_EQ(g_ulGammaTable[200], 0xC8C8C8u);
}

// The same literal table the handheld's registers are checked against.
TEST_F(DesktopLifecycle, HueCoefficientsOfEachQuadrant) {
    for (int q = 0; q < 4; ++q) {
        for (const HueCoefficients& h : kHueCoefficients) {
            // The setter numbers the quadrants 4 to 7, while the coefficient arrays are indexed 0
            // to 3. Every quadrant must give the same results from the table.
            ASSERT_EQ(MOX_SetYUVSaturationAndHUE(q + 4, h.ucSaturation, h.ucHue), MOX_OK);
            const std::string what = "quadrant " + std::to_string(q) + " saturation " +
                                     std::to_string(h.ucSaturation) + " hue " + std::to_string(h.ucHue);
            EXPECT_EQ(g_sMLC_HUECb_A[q], h.scCbA) << what;
            EXPECT_EQ(g_sMLC_HUECb_B[q], h.scCbB) << what;
            EXPECT_EQ(g_sMLC_HUECr_A[q], h.scCrA) << what;
            EXPECT_EQ(g_sMLC_HUECr_B[q], h.scCrB) << what;
        }
    }
}

TEST_F(DesktopLifecycle, ModeTableAndWindowSizes) {
    const struct {
        // Window size and reported display size are separate. Mode 12 shows 360x240 in a 720x480
        // window, a factor of 2, but mode 19 shows 320x240 in 720x576, which is 2.25 across and
        // 2.4 down, so one can't be worked out from the other by a whole factor. The last row goes
        // back to the start-up mode.
        uint32_t ulMode;
        int nWinW, nWinH, nW, nH;
    } cases[] = {
        {26, 720, 576, 360, 288}, {12, 720, 480, 360, 240}, {4, 320, 240, 80, 60},
        {18, 720, 480, 90, 60},   {19, 720, 576, 320, 240}, {32, 720, 576, 90, 72},
        {0, 320, 240, 320, 240},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(MOX_SetDisplayMode(c.ulMode, 16), MOX_OK) << c.ulMode;
        int w = 0, h = 0;
        MOX_GetDisplaySize(&w, &h);
        EXPECT_EQ(w, c.nW) << c.ulMode;
        EXPECT_EQ(h, c.nH) << c.ulMode;
        EXPECT_EQ(g_Screen->w, c.nWinW) << c.ulMode;
        EXPECT_EQ(g_Screen->h, c.nWinH) << c.ulMode;
    }
}

TEST_F(DesktopLifecycle, ModeAbove32IsRejectedAndChangesNothing) {
    // A mode other than the start-up one is set first, so a rejected call that fell back to mode 0
    // would be noticed.
    MOX_SetDisplayMode(12, 16);
    // Set by hand as a marker, because a mode change that goes through switches this plane off.
    g_YUVPlane[0].bEnable = 1;
    EXPECT_EQ(MOX_SetDisplayMode(33, 8), MOX_ERR_FAILED);
    uint32_t ulMode = 0;
    int nDepth = 0;
    MOX_GetDisplayMode(&ulMode, &nDepth);
    EXPECT_EQ(ulMode, 12u);
    // The rejected call also asked for depth 8, so a depth of 16 shows that neither argument was
    // stored.
    EXPECT_EQ(nDepth, 16);
    EXPECT_EQ(g_YUVPlane[0].bEnable, 1u);
    EXPECT_EQ(g_Screen->w, 720);
}

TEST_F(DesktopLifecycle, ModeChangeSwitchesLayersOff) {
    MOX_SetYUVVideoPlane(1, 1, 0, 0, 319, 240, 240, 320, 0, 0, 0, 0, 0, 0);
    MOX_SetYUVVideoPlane(0, 1, 0, 0, 319, 240, 240, 320, 0, 0, 0, 0, 0, 0);
    MOX_SetCursorParams(1, 32, 0, 0, 0);
    // Regions are numbered from 1 in the call and from 0 in the array, so region 2 is
    // g_RGBLayerRegion[1].
    MOX_SetRGBRegionOperation(2, 1, 0, 2, 9, 1, 2, 3, 4);
    MOX_SetRGBRegionColorKey(0xFF00FF);
    MOX_SetDisplayMode(26, 16);
    EXPECT_EQ(g_YUVPlane[0].bEnable, 0u);
    EXPECT_EQ(g_YUVPlane[1].bEnable, 0u);
    EXPECT_EQ(g_cursorLayer.bEnable, 0u);
    EXPECT_EQ(g_RGBLayerRegion[1].bEnable, 0u);
    EXPECT_EQ(g_RGBLayerRegion[1].bShow, 1u);
    EXPECT_EQ(g_RGBLayerRegion[1].usAlpha, 9);  // blending fields are kept
    // Region 5 comes out of a mode change switched on while the other layers go off, so a test
    // that wants an empty picture has to turn it off after setting the mode.
    EXPECT_EQ(g_RGBLayerRegion[4].bEnable, 1u);
    EXPECT_EQ(g_ulRegionColorKey, 0xFF00FFu);
}

TEST_F(DesktopLifecycle, RGBStartAddressRoundsDown) {
    // 6 is even, so a result of 4 shows that the address is cut to a coarser step than 2 bytes.
    MOX_SetRGBStartAddress(6);
    EXPECT_EQ(g_ulRGBVideoMemOffset, 4u);
}

// This test uses no fixture, so no tear-down adds another free to the two made here.
TEST(DesktopLifecycleFree, FreeTwiceFreesNothingTwice) {
    ASSERT_EQ(MOX_InitLowLevelAPI("test"), MOX_OK);
    EXPECT_EQ(MOX_FreeLowLevelAPI(0), MOX_OK);
    // The first free has to clear both globals, so that nothing is left pointing at released
    // memory when the second free runs.
    EXPECT_EQ(g_GP2X_VIDEO_BASE_PTR, nullptr);
    EXPECT_EQ(g_pGP2X_DUALCORE_MEM, nullptr);
    EXPECT_EQ(MOX_FreeLowLevelAPI(0), MOX_OK);
}
}  // namespace

// The window grows by the largest whole factor that leaves 15 % of the screen free.
TEST(WindowScale, LargestWholeMultipleThatFitsComfortably) {
    // The tighter side decides. For 320x240 on 1920x1080, 85 % of the height is 918 lines, which
    // holds 240 three times; the width alone would allow five. On the portrait screen the width
    // decides: 918 holds 320 twice. The result does not drop below 1, even when the window fills
    // the screen or the screen size is zero or negative.
    const struct {
        int w, h, screenW, screenH, scale;
    } cases[] = {
        {320, 240, 1920, 1080, 3},  {320, 240, 1366, 768, 2},  {320, 240, 2560, 1440, 5},
        {320, 240, 3840, 2160, 7},  {320, 240, 1024, 768, 2},  {320, 240, 800, 600, 2},
        {320, 240, 640, 480, 1},    {320, 240, 320, 240, 1},   {720, 576, 1920, 1080, 1},
        {720, 480, 3840, 2160, 3},  {320, 240, 1080, 1920, 2},  // a portrait screen
        {320, 240, 0, 0, 1},        {320, 240, -1, 768, 1},    // screen size unknown
    };
    for (const auto& c : cases)
        EXPECT_EQ(MOX_WindowScaleFor(c.w, c.h, c.screenW, c.screenH), c.scale)
            << c.w << "x" << c.h << " on " << c.screenW << "x" << c.screenH;
}
