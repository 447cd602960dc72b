// What the full-screen parts configure on their first Paint and upload at Init.
#include <gtest/gtest.h>

#include <vector>

#include "demo_parts.h"
#include "dp_partsetup.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "parts_video.h"
#include "pictures.h"

namespace {
using PartSetup = PartsVideo;

// Each part is painted at time 0 on a freshly reset layer model, and the resulting layer state is
// compared with the part's row and the mode's row.
TEST_F(PartSetup, LayersOnFirstPaintPerPartAndMode) {
    const struct {
        const char* name;
        int (*reset)();
        int (*paint)(uint32_t, uint32_t, int);
        uint32_t ulDuration;
        // Whether the part shows a YUV background; without one the first YUV region must be off.
        bool bBackground;
        // Start of the background in video memory, the same offset the part's Init uploads to in
        // the last test here.
        uint32_t ulOffset;
        // True when the first Paint must switch off the RGB regions 1 to 4; otherwise they must
        // stay as they were.
        bool bPartialOff;
        uint16_t usAlpha;
        uint32_t ulKey;
    } parts[] = {
        {"dot morph", MOX_DP_DotMorph_Reset, MOX_DP_DotMorph_Paint, 10000, false, 0, true, 15,
         0xFF00FF},
        {"plasma", MOX_DP_Plasma_Reset, MOX_DP_Plasma_Paint, 14000, true, 0, false, 15, 0},
        {"curlicue", MOX_DP_CurliFract_Reset, MOX_DP_CurliFract_Paint, 12000, true, 0x70000,
         false, 15, 0xFFFFFF},
        {"scroller", MOX_DP_Scroller_Reset, MOX_DP_Scroller_Paint, 20000, true, 0xE0000, false,
         13, 0xFFFFFF},
        {"rotozoomer", MOX_DP_Rotozoomer_Reset, MOX_DP_Rotozoomer_Paint, 15000, false, 0, true,
         15, 0xFF00FF},
    };
    // The scale is W * 1024 / X: 320 source pixels over 320 give 1024, 360 over 720 give 512.
    const struct {
        int nMode;
        uint16_t W, H, X, usScale;
    } modes[] = {{0, 320, 240, 320, 1024}, {12, 360, 240, 720, 512}, {26, 360, 288, 720, 512}};
    for (const auto& part : parts) {
        for (const auto& m : modes) {
            SCOPED_TRACE(std::string(part.name) + " mode " + std::to_string(m.nMode));
            // Without this, values left by the previous part or mode could satisfy the checks.
            MOX_LayerModel_Reset(g_displayState);
            // Switches regions 1 to 4 on, so that a part turning them off can be told from one
            // that leaves them alone. The call counts from 1, the array read below from 0.
            for (int n = 1; n <= 4; ++n) MOX_SetRGBRegionOperation(n, 1, 1, 0, 0, 1, 2, 3, 4);
            // Reset comes first so that the next Paint counts as a first one, even though the part
            // was painted in the previous mode.
            part.reset();
            part.paint(0, part.ulDuration, m.nMode);

            const MOX_YUVRegion& a = g_YUVPlane[0];
            EXPECT_EQ(a.bEnable, part.bBackground ? 1u : 0u);
            EXPECT_EQ(a.usStartX, 0);
            EXPECT_EQ(a.usStartY, 0);
            // The horizontal end is the last column, 319 or 719, while the vertical end is the
            // height itself.
            EXPECT_EQ(a.usEndX, m.X - 1);
            EXPECT_EQ(a.usEndY, m.H);
            EXPECT_EQ(a.usSplitY, m.H);
            EXPECT_EQ(a.usSourceWidth, m.W);
            EXPECT_EQ(a.ulTopOffset, part.ulOffset);
            EXPECT_EQ(a.ulBottomOffset, part.ulOffset);
            // Index 4 is the fifth region, outside the four prepared above.
            const MOX_RGBRegion& r5 = g_RGBLayerRegion[4];
            EXPECT_EQ(r5.bEnable, 1u);
            EXPECT_EQ(r5.bShow, 1u);
            EXPECT_EQ(r5.usBlendMode, 1);
            EXPECT_EQ(r5.usAlpha, part.usAlpha);
            EXPECT_EQ(r5.usEndX, m.W);
            EXPECT_EQ(r5.usEndY, m.H);
            EXPECT_EQ(g_ulRegionColorKey, part.ulKey);
            for (int i : {0, 1}) {
                EXPECT_EQ(g_YUVScaler[i].usH, m.usScale);
                EXPECT_EQ(g_YUVScaler[i].usV, 1024);
            }
            EXPECT_EQ(g_bYUVFirstPlanePriority, 1);
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(g_RGBLayerRegion[n].bEnable, part.bPartialOff ? 0u : 1u) << n;

            // Later frames leave the layers alone.
            MOX_SetRGBRegionColorKey(0x123456);
            // 0x123456 is no part's key, so a second Paint that configured the layers again would
            // replace it and be noticed.
            part.paint(16, part.ulDuration, m.nMode);
            EXPECT_EQ(g_ulRegionColorKey, 0x123456u);
        }
    }
}

TEST_F(PartSetup, BackgroundUploadPerMode) {
    std::vector<unsigned char> picture(DP_BACKGROUND_BYTES);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 7 % 251);
    const uint32_t ulDst = 0x70000;
    const struct {
        int nMode;
        uint32_t ulSkip, ulColumn;
        int nLines;
    } cases[] = {{0, 25, 48, 240}, {12, 15, 0, 240}, {26, 15, 0, 288}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMode);
        // 0x80000 bytes exceed the largest upload, 1440 * 288 = 414720, so the byte right after
        // each upload still holds the filler.
        std::fill(pBase + ulDst, pBase + ulDst + 0x80000, 0xEE);
        DP_UploadBackground(picture.data(), ulDst, c.nMode, c.ulSkip, c.ulColumn);
        // Mode 26 shows 288 lines and starts at the top of the picture; the 240-line modes start
        // ulSkip lines down.
        const uint32_t ulFirst = c.nMode == 26 ? 0 : c.ulSkip;
        if (c.nMode == 0) {
            for (int r = 0; r < 240; ++r)
                ASSERT_EQ(0, memcmp(pBase + ulDst + 640 * r,
                                    &picture[720 * (r + ulFirst) + 48], 640))
                    << r;
            EXPECT_EQ(pBase[ulDst + 640 * 240], 0xEE);
            continue;
        }
        // The other modes ignore the column and store each line twice side by side, hence the step
        // of 1440.
        for (int r = 0; r < c.nLines; ++r) {
            const unsigned char* pLine = &picture[720 * (r + ulFirst)];
            ASSERT_EQ(0, memcmp(pBase + ulDst + 1440 * r, pLine, 720)) << r;
            ASSERT_EQ(0, memcmp(pBase + ulDst + 1440 * r + 720, pLine, 720)) << r;
        }
        EXPECT_EQ(pBase[ulDst + 1440 * c.nLines], 0xEE);
    }
}
// Compares video memory after each part's Init with the part's own picture, using the same line
// and column rules as the upload test.
TEST_F(PartSetup, EachPartUploadsItsBackgroundWindow) {
    const struct {
        const char* name;
        int (*init)(int);
        const unsigned char* pPicture;
        uint32_t ulDst, ulSkipLines, ulLcdColumn;
    } parts[] = {{"plasma", MOX_DP_Plasma_Init, BMP_YUV_AMIGA, 0, 25, 48},
                 {"curlicue", MOX_DP_CurliFract_Init, BMP_CURLIFRACT_BKG, 0x70000, 15, 0},
                 {"scroller", MOX_DP_Scroller_Init, BMP_YUV_POTATO, 0xE0000, 15, 64}};
    for (const auto& part : parts) {
        for (int nMode : {0, 12, 26}) {
            SCOPED_TRACE(std::string(part.name) + " mode " + std::to_string(nMode));
            part.init(nMode);
            const uint32_t ulFirst = nMode == 26 ? 0 : part.ulSkipLines;
            const int nLines = nMode == 26 ? 288 : 240;
            // First, middle and last line are sampled: 0, 120 and 239, or 0, 144 and 287 in mode
            // 26.
            for (int r : {0, nLines / 2, nLines - 1}) {
                const unsigned char* pLine = part.pPicture + 720 * (r + ulFirst);
                if (nMode == 0) {
                    EXPECT_EQ(0, memcmp(pBase + part.ulDst + 640 * r, pLine + part.ulLcdColumn,
                                        640));
                } else {
                    EXPECT_EQ(0, memcmp(pBase + part.ulDst + 1440 * r, pLine, 720));
                    EXPECT_EQ(0, memcmp(pBase + part.ulDst + 1440 * r + 720, pLine, 720));
                }
            }
        }
    }
}
}  // namespace
