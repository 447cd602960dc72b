// The compositor's fast path against its per-pixel reference path, on random scenes and
// on records that point anywhere: both must give the same picture and written flags, and
// neither may touch memory outside video memory and the picture.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "mox_compositor.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_yuvConvert.h"
#include "picture_failure.h"

namespace {
constexpr uint32_t kMem = MOX_VIDEO_MEM_SIZE;

class ComposePaths : public ::testing::Test {
  protected:
    std::vector<uint8_t> mem = std::vector<uint8_t>(kMem);
    std::mt19937 rng{1234};

    void SetUp() override { MOX_LayerModel_Reset(g_displayState); }
    void TearDown() override {
        MOX_ComposeUseReference(0);
        MOX_LayerModel_Reset(g_displayState);
        g_scYUVBrightness = 0;
        g_ucYUVContrast = 0;
        g_bSPULayerEnable = 0;
    }

    uint32_t R(uint32_t n) { return rng() % n; }
    // Mostly small offsets into the test data, sometimes near the end or anywhere.
    uint32_t Offset() {
        switch (R(6)) {
            case 0: return kMem - R(4096);
            case 1: return uint32_t(rng());
            default: return R(0x100000);
        }
    }
    void SetMode(uint32_t ulMode) {
        g_ulDISPLAY_MODE = ulMode;
        MOX_DisplayModeSize(ulMode, &g_nScreenSizeX, &g_nScreenSizeY);
    }

    // Composes with both paths and compares pictures and flags.
    void ExpectPathsAgree(const char* szWhat) {
        int w, h;
        MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, &w, &h);
        std::vector<uint8_t> fast(size_t(w) * h * 3, 0xAB), ref(size_t(w) * h * 3, 0xCD);
        MOX_ComposeUseReference(0);
        ASSERT_EQ(MOX_ComposeFrame(g_displayState, mem.data(), fast.data(), w, h), MOX_OK);
        const std::vector<uint8_t> fastFlags(g_ucByteWriteOnPlane, g_ucByteWriteOnPlane + w * h);
        MOX_ComposeUseReference(1);
        ASSERT_EQ(MOX_ComposeFrame(g_displayState, mem.data(), ref.data(), w, h), MOX_OK);
        MOX_ComposeUseReference(0);
        for (size_t i = 0; i < size_t(w) * h; ++i)
            ASSERT_EQ(fastFlags[i], g_ucByteWriteOnPlane[i]) << szWhat << ": flag of pixel " << i % w << "," << i / w;
        ASSERT_TRUE(SamePicture(fast, ref, w, h)) << szWhat << ": fast path against the reference";
    }

    void RandomScene() {
        const uint32_t aModes[] = {0, 1, 4, 7, 12, 26, 30, 20};
        SetMode(aModes[R(8)]);
        const int aDepths[] = {4, 8, 16, 24};
        g_nColorBitDepth = aDepths[R(4)];
        if (R(8) == 0) g_nScreenSizeX = int(R(1500)), g_nScreenSizeY = int(R(700));
        const uint16_t aSteps[] = {0, 512, 1024, 2048, 700, 65535};
        for (int r = 0; r < 2; ++r) {
            MOX_YUVRegion& y = g_YUVPlane[r];
            y.bEnable = R(3) != 0;
            y.usStartX = uint16_t(R(4) ? R(100) : R(1000));
            y.usEndX = uint16_t(y.usStartX + R(800));
            y.usStartY = uint16_t(R(60));
            y.usSplitY = uint16_t(y.usStartY + R(200));
            y.usEndY = uint16_t(y.usSplitY + R(200));
            y.usSourceWidth = uint16_t(R(800));
            y.ulTopOffset = Offset();
            y.ulBottomOffset = Offset();
            y.bTopMirrorH = R(2), y.bTopFlipV = R(2), y.bBottomMirrorH = R(2), y.bBottomFlipV = R(2);
            for (int s = 0; s < 2; ++s)
                g_YUVScaler[r * 2 + s] = MOX_YUVScale{aSteps[R(6)], aSteps[R(6)]};
        }
        g_bYUVFirstPlanePriority = int(R(2));
        g_scYUVBrightness = int8_t(R(3) ? 0 : rng());
        g_ucYUVContrast = uint8_t(R(3) ? 0 : rng());
        for (int q = 0; q < 4; ++q) {
            g_sMLC_HUECb_A[q] = int8_t(rng()), g_sMLC_HUECb_B[q] = int8_t(rng());
            g_sMLC_HUECr_A[q] = int8_t(rng()), g_sMLC_HUECr_B[q] = int8_t(rng());
        }
        g_ulRGBVideoMemOffset = Offset() & ~3u;
        g_ulRegionColorKey = R(2) ? 0 : rng() & 0xFFFFFF;
        for (int i = 0; i < 5; ++i) {
            MOX_RGBRegion& r = g_RGBLayerRegion[i];
            r.bEnable = R(3) == 0 || i == 4;
            r.bShow = R(4) != 0;
            r.usBlendMode = uint16_t(R(5));
            r.usAlpha = uint16_t(R(4) ? R(16) : rng());
            r.usStartX = uint16_t(R(720)), r.usEndX = uint16_t(r.usStartX + R(300));
            r.usStartY = uint16_t(R(300)), r.usEndY = uint16_t(r.usStartY + R(200));
        }
        if (R(2)) g_RGBLayerRegion[4].usBlendMode = 1, g_RGBLayerRegion[4].usAlpha = 15;  // the show's
        for (int i = 0; i < 256; ++i) g_ulRGBColorTable[i] = rng() & 0xFFFFFF, g_ulGammaTable[i] = rng();
        g_bEnableGamma = int(R(2));
        g_cursorLayer = MOX_CursorLayer{uint16_t(R(750)), uint16_t(R(300)), R(2), R(2), uint32_t(rng()),
                                        uint32_t(rng()), Offset()};
        // OSD and SPU blocks are random memory; their drawing is shared by both paths, but
        // they send the fast path through its whole-frame order.
        g_bOSDLayerEnable = R(4) == 0;
        g_ulOSDHeaderEvenField = Offset(), g_ulOSDHeaderOddField = Offset();
        for (int i = 0; i < 256; ++i) g_ulOSDPalette[i] = rng();
        g_bSPULayerEnable = R(4) == 0;
        g_bSPUonTopOfOSDLayer = int(R(2)), g_bSPUHighlight = int(R(2));
        g_ulSPUBaseCmdOffset = Offset(), g_ulSPUHighlightInfoOffset = Offset();
        for (auto& c : g_ulSPUPalette) c = rng();
    }
};

TEST_F(ComposePaths, RandomScenesAgree) {
    // Random bytes in the first megabyte and at the end; keys that occur in them.
    for (uint32_t i = 0; i < 0x100000; ++i) mem[i] = uint8_t(rng() >> (i & 8 ? 0 : 28));
    for (uint32_t i = kMem - 0x10000; i < kMem; ++i) mem[i] = uint8_t(rng());
    for (int n = 0; n < 60; ++n) {
        RandomScene();
        ExpectPathsAgree(("scene " + std::to_string(n)).c_str());
    }
}

// Scenes built like the show's: region A over the whole screen (twice as wide on TV),
// RGB565 keyed at full opacity with the key in runs and single pixels, the cursor; and
// now and then what breaks the pattern on some rows (a region 1-4, region B, a mirrored
// or shifted source, the RGB raster running out of memory). At every vector width the
// kernels have here.
TEST_F(ComposePaths, ShowLikeScenesAgreeAtEveryVectorWidth) {
    for (uint32_t i = 0; i < 0x100000; ++i) mem[i] = uint8_t(rng());
    for (int nBits : {256, 128, 0}) {
        if (MOX_YUVConvert_UseVectorBits(nBits) != nBits) continue;
        for (int n = 0; n < 12; ++n) {
            const uint32_t aModes[] = {0, 12, 26};
            SetMode(aModes[n % 3]);
            int w, h;
            MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, &w, &h);
            const bool bTV = g_ulDISPLAY_MODE != 0;
            const uint16_t usH = uint16_t(bTV ? 512 : 1024);
            g_YUVPlane[0] = MOX_YUVRegion{1, 0, 0, uint16_t(w - 1), uint16_t(g_nScreenSizeY),
                                          uint16_t(g_nScreenSizeY), uint16_t(g_nScreenSizeX),
                                          R(0x1000) * 4, 0, 0, 0, 0, 0};
            g_YUVScaler[0] = g_YUVScaler[1] = MOX_YUVScale{usH, 1024};
            g_YUVPlane[1].bEnable = 0;
            g_ulRGBVideoMemOffset = 0x80000 + R(0x1000) * 2;
            g_ulRegionColorKey = 0x00F800F8 | R(2) * 0x0400;  // magenta, with or without low bits
            g_RGBLayerRegion[4] = MOX_RGBRegion{1, 1, 1, 15, 0, 0, 0, 0};
            for (int i = 0; i < 4; ++i) g_RGBLayerRegion[i].bEnable = 0;
            uint16_t* pRGB = reinterpret_cast<uint16_t*>(&mem[g_ulRGBVideoMemOffset]);
            for (int i = 0; i < g_nScreenSizeX * g_nScreenSizeY; ++i)
                pRGB[i] = (i / 24) % 3 == 0 || R(9) == 0 ? 0xF81F : uint16_t(rng());
            g_cursorLayer = MOX_CursorLayer{uint16_t(R(330)), uint16_t(R(250)), 1, R(2), uint32_t(rng()),
                                            uint32_t(rng()), R(0x1000) * 4};
            switch (n / 3) {
                case 1: g_RGBLayerRegion[R(4)] = MOX_RGBRegion{1, R(2), uint16_t(R(3)), 9, uint16_t(R(200)),
                                                               uint16_t(200 + R(400)), uint16_t(R(100)),
                                                               uint16_t(100 + R(100))};
                        g_YUVPlane[1] = MOX_YUVRegion{1, uint16_t(R(300)), uint16_t(R(100)), uint16_t(300 + R(400)),
                                                      uint16_t(200), uint16_t(150), 100, 0x2000, 0x3000, 1, 0, 0, 1};
                        g_YUVScaler[2] = g_YUVScaler[3] = MOX_YUVScale{700, 1024};
                        break;
                case 2: g_YUVPlane[0].bTopMirrorH = 1;
                        g_YUVPlane[0].usSplitY = uint16_t(g_nScreenSizeY / 2);
                        g_YUVPlane[0].ulBottomOffset = kMem - uint32_t(g_nScreenSizeX) * 40;
                        break;
                case 3: g_ulRGBVideoMemOffset = kMem - uint32_t(g_nScreenSizeX) * 2 * 20;
                        g_YUVPlane[0].usStartX = 2;
                        break;
            }
            ExpectPathsAgree(("show-like scene " + std::to_string(n) + " at " + std::to_string(nBits) +
                              " bits").c_str());
        }
    }
    MOX_YUVConvert_UseVectorBits(256);
}

// Every U, V pair with edge and middle lumas, under several adjustments: the fast path's
// tables against the reference path's formulas.
TEST_F(ComposePaths, ConversionTablesMatchTheFormulasForEveryChroma) {
    SetMode(26);
    g_RGBLayerRegion[4].bEnable = 0;
    MOX_YUVRegion& y = g_YUVPlane[0];
    y = MOX_YUVRegion{1, 0, 0, 719, 288, 288, 720, 0, 0, 0, 0, 0, 0};
    g_YUVScaler[0] = MOX_YUVScale{1024, 1024};
    const int aLuma[10] = {0, 15, 16, 17, 100, 128, 200, 235, 236, 255};
    const struct {
        int8_t scBrightness;
        uint8_t ucContrast;
        uint8_t ucSat, ucHue;
    } aAdjust[] = {{0, 0, 128, 0}, {-128, 255, 255, 200}, {100, 3, 60, 77}};
    for (const auto& a : aAdjust) {
        g_scYUVBrightness = a.scBrightness;
        g_ucYUVContrast = a.ucContrast;
        for (int q = 0; q < 4; ++q) MOX_SetYUVSaturationAndHUE(q, a.ucSat, uint8_t(a.ucHue + q * 40));
        for (int p = 0; p < 5; ++p) {
            for (uint32_t k = 0; k < 65536; ++k) {
                const uint32_t w = uint32_t(aLuma[2 * p]) | (k & 0xFF) << 8 |
                                   uint32_t(aLuma[2 * p + 1]) << 16 | (k >> 8) << 24;
                std::memcpy(&mem[k * 4], &w, 4);
            }
            ExpectPathsAgree("conversion");
        }
    }
}

// Records a buggy caller or a corrupt register could leave behind.
TEST_F(ComposePaths, HostileRecordsStayInsideTheirMemory) {
    SetMode(26);
    g_nColorBitDepth = 24;
    g_nScreenSizeX = 0x7FFFFFFF;
    g_nScreenSizeY = 0x7FFFFFFF;
    g_ulRGBVideoMemOffset = kMem - 4;
    g_RGBLayerRegion[4] = MOX_RGBRegion{1, 1, 0xFFFF, 0xFFFF, 0, 0, 0, 0};
    g_YUVPlane[0] = MOX_YUVRegion{1, 0, 0, 0xFFFF, 0xFFFF, 0x8000, 0xFFFF, 0xFFFFFFFC, kMem - 4, 1, 1, 0, 0};
    g_YUVScaler[0] = g_YUVScaler[1] = MOX_YUVScale{0xFFFF, 0xFFFF};
    g_cursorLayer = MOX_CursorLayer{0xFFFF, 0xFFFF, 1, 1, 0xFFFFFFFF, 0, kMem - 8};
    // An OSD chain of 1000 run-length areas cycling through memory, reaching past the frame.
    for (uint32_t i = 0; i < 1000; ++i) {
        const uint32_t h = 0x10000 + i * 16, next = 0x10000 + ((i + 1) % 1000) * 16;
        const uint32_t w[3] = {next, 300u | 250u << 11 | 2u << 28 | 1u << 30, 1000u | 700u << 11};
        std::memcpy(&mem[h], w, 12);
    }
    g_bOSDLayerEnable = 1;
    g_ulOSDHeaderEvenField = 0x10000;
    g_ulOSDHeaderOddField = kMem - 12;
    // A sub-picture change list of commands running to the end of memory.
    const uint8_t ucBase[28] = {0, 0, 5, 0xA1, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF,
                                0, 0x7F, 0xFF, 0xF0, 0, 0, 0, 0, 0, 0x20, 0, 0};
    std::memcpy(&mem[0x1000], ucBase, 28);
    for (uint32_t i = 0x200000; i < kMem; i += 4) {
        const uint8_t ucCmd[4] = {0, 0, 0xF2, 0x40};  // lines 0..576, 15 entries
        std::memcpy(&mem[i], ucCmd, 4);
    }
    g_bSPULayerEnable = 1;
    g_ulSPUBaseCmdOffset = 0x1000;
    ExpectPathsAgree("hostile");
}

TEST_F(ComposePaths, WrongSizeOrMissingBuffersAreRefused) {
    std::vector<uint8_t> out(720 * 576 * 3, 0x5A);
    SetMode(0);
    EXPECT_EQ(MOX_ComposeFrame(g_displayState, mem.data(), out.data(), 720, 576), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_ComposeFrame(g_displayState, nullptr, out.data(), 320, 240), MOX_ERR_FAILED);
    EXPECT_EQ(MOX_ComposeFrame(g_displayState, mem.data(), nullptr, 320, 240), MOX_ERR_FAILED);
    for (uint8_t b : out) ASSERT_EQ(b, 0x5A);
}
}  // namespace
