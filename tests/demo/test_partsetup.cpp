// What the full-screen parts configure on their first Paint and upload at Init.
#include <gtest/gtest.h>

#include <vector>

#include "demo_parts.h"
#include "dp_partsetup.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "parts_video.h"
#include "pictures.h"
#include "show_sheet.h"

namespace {
using PartSetup = PartsVideo;

// Each part and mode starts from a reset layer model and a reset part, so the values compared come
// from one first Paint and not from the case before it.
TEST_F(PartSetup, LayersOnFirstPaintPerPartAndMode) {
    const struct {
        DemoPartId nPart;
        // Whether the first YUV plane is switched on; the parts that leave it off are expected to
        // have offset 0.
        bool bBackground;
        uint32_t ulOffset;
        // True where the part switches RGB regions 1 to 4 off; otherwise they must stay as the
        // test set them.
        bool bPartialOff;
        uint16_t usAlpha;
        uint32_t ulKey;
    } parts[] = {
        {DEMO_PART_DOTMORPH, false, 0, true, DP_ALPHA_OPAQUE, DP_KEY_MAGENTA},
        {DEMO_PART_PLASMA, true, DEMO_VM_PLASMA_BACKGROUND, false, DP_ALPHA_OPAQUE,
         DP_KEY_BLACK},
        {DEMO_PART_CURLIFRACT, true, DEMO_VM_CURLIFRACT_BACKGROUND, false, DP_ALPHA_OPAQUE,
         DP_KEY_WHITE},
        {DEMO_PART_SCROLLER, true, DEMO_VM_SCROLLER_BACKGROUND, false, 13, DP_KEY_WHITE},
        {DEMO_PART_ROTOZOOMER, false, 0, true, DP_ALPHA_OPAQUE, DP_KEY_MAGENTA},
    };
    const struct {
        int nMode;
        // X is the plane's width on the display. On TV it is twice W, which goes with the halved
        // scale: 360 * 1024 / 512 = 720, while the LCD's 1024 keeps 320 at 320.
        uint16_t W, H, X, usScale;
    } modes[] = {{DEMO_MODE_LCD, 320, 240, 320, 1024},
                 {DEMO_MODE_NTSC, 360, 240, 720, 512},
                 {DEMO_MODE_PAL, 360, 288, 720, 512}};
    for (const auto& row : parts) {
        const DemoPart& part = g_DEMO_PARTS[row.nPart];
        for (const auto& m : modes) {
            SCOPED_TRACE(std::string(part.szName) + " mode " + std::to_string(m.nMode));
            MOX_LayerModel_Reset(g_displayState);
            // Regions 1 to 4 are switched on beforehand, so that finding them off below shows the
            // part did it. The call counts regions from 1, the array from 0, so region 5 is
            // g_RGBLayerRegion[4].
            for (int n = 1; n <= 4; ++n) MOX_SetRGBRegionOperation(n, 1, 1, 0, 0, 1, 2, 3, 4);
            part.pfnReset();
            part.pfnPaint(0, DemoPartDurationMs(part), m.nMode);

            const MOX_YUVRegion& a = g_YUVPlane[0];
            EXPECT_EQ(a.bEnable, row.bBackground ? 1u : 0u);
            EXPECT_EQ(a.usStartX, 0);
            EXPECT_EQ(a.usStartY, 0);
            // The plane's right end is its last column, 319 or 719, but its lower end is the full
            // height; region 5 below ends at the full W and H both ways.
            EXPECT_EQ(a.usEndX, m.X - 1);
            EXPECT_EQ(a.usEndY, m.H);
            EXPECT_EQ(a.usSplitY, m.H);
            EXPECT_EQ(a.usSourceWidth, m.W);
            EXPECT_EQ(a.ulTopOffset, row.ulOffset);
            EXPECT_EQ(a.ulBottomOffset, row.ulOffset);
            const MOX_RGBRegion& r5 = g_RGBLayerRegion[4];
            EXPECT_EQ(r5.bEnable, 1u);
            EXPECT_EQ(r5.bShow, 1u);
            EXPECT_EQ(r5.usBlendMode, 1);
            EXPECT_EQ(r5.usAlpha, row.usAlpha);
            EXPECT_EQ(r5.usEndX, m.W);
            EXPECT_EQ(r5.usEndY, m.H);
            EXPECT_EQ(g_ulRegionColorKey, row.ulKey);
            for (int i : {0, 1}) {
                EXPECT_EQ(g_YUVScaler[i].usH, m.usScale);
                EXPECT_EQ(g_YUVScaler[i].usV, 1024);
            }
            EXPECT_EQ(g_bYUVFirstPlanePriority, 1);
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(g_RGBLayerRegion[n].bEnable, row.bPartialOff ? 0u : 1u) << n;

            // Later frames leave the layers alone.
            MOX_SetRGBRegionColorKey(0x123456);
            // There is no pfnReset in between, so this is a second Paint: one that set the layers
            // up again would overwrite the odd key.
            part.pfnPaint(16, DemoPartDurationMs(part), m.nMode);
            EXPECT_EQ(g_ulRegionColorKey, 0x123456u);
        }
    }
}

TEST_F(PartSetup, BackgroundUploadPerMode) {
    std::vector<unsigned char> picture(DP_BACKGROUND_BYTES);
    // The pattern repeats every 251 bytes, and 720 is no multiple of that, so a line is shifted
    // 218 bytes against the one before and a copy off by one line or a few bytes fails.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 7 % 251);
    const uint32_t ulDst = DEMO_VM_CURLIFRACT_BACKGROUND;
    const struct {
        int nMode;
        uint32_t ulSkip, ulColumn;
        int nLines;
    } cases[] = {{DEMO_MODE_LCD, 25, 48, 240},
                 {DEMO_MODE_NTSC, 15, 0, 240},
                 {DEMO_MODE_PAL, 15, 0, 288}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMode);
        // Refilled for each mode, so nothing of the last upload counts. The fill covers 524288
        // bytes, more than the largest upload, 1440 * 288 = 414720, so the byte after the end is
        // still 0xEE.
        std::fill(pBase + ulDst, pBase + ulDst + 0x80000, 0xEE);
        DP_UploadBackground(picture.data(), ulDst, c.nMode, c.ulSkip, c.ulColumn);
        // PAL shows all 288 lines from the top, so the skip it is given must have no effect.
        const uint32_t ulFirst = c.nMode == DEMO_MODE_PAL ? 0 : c.ulSkip;
        if (c.nMode == DEMO_MODE_LCD) {
            // The LCD takes a window of 640 bytes (320 pixels of two bytes) from each 720-byte
            // line, starting at byte 48.
            for (int r = 0; r < 240; ++r)
                ASSERT_EQ(0, memcmp(pBase + ulDst + 640 * r,
                                    &picture[720 * (r + ulFirst) + 48], 640))
                    << r;
            EXPECT_EQ(pBase[ulDst + 640 * 240], 0xEE);
            continue;
        }
        // On TV each whole line is stored twice in a row, so picture line r starts at 1440 * r.
        for (int r = 0; r < c.nLines; ++r) {
            const unsigned char* pLine = &picture[720 * (r + ulFirst)];
            ASSERT_EQ(0, memcmp(pBase + ulDst + 1440 * r, pLine, 720)) << r;
            ASSERT_EQ(0, memcmp(pBase + ulDst + 1440 * r + 720, pLine, 720)) << r;
        }
        EXPECT_EQ(pBase[ulDst + 1440 * c.nLines], 0xEE);
    }
}
TEST_F(PartSetup, EachPartUploadsItsBackgroundWindow) {
    const struct {
        DemoPartId nPart;
        const unsigned char* pPicture;
        uint32_t ulDst, ulSkipLines, ulLcdColumn;
    } parts[] = {
        {DEMO_PART_PLASMA, BMP_YUV_AMIGA, DEMO_VM_PLASMA_BACKGROUND, 25, 48},
        {DEMO_PART_CURLIFRACT, BMP_CURLIFRACT_BKG, DEMO_VM_CURLIFRACT_BACKGROUND, 15, 0},
        {DEMO_PART_SCROLLER, BMP_YUV_POTATO, DEMO_VM_SCROLLER_BACKGROUND, 15, 64}};
    for (const auto& part : parts) {
        for (int nMode : {DEMO_MODE_LCD, DEMO_MODE_NTSC, DEMO_MODE_PAL}) {
            SCOPED_TRACE(std::string(g_DEMO_PARTS[part.nPart].szName) + " mode " +
                         std::to_string(nMode));
            g_DEMO_PARTS[part.nPart].pfnInit(nMode);
            const uint32_t ulFirst = nMode == DEMO_MODE_PAL ? 0 : part.ulSkipLines;
            const int nLines = nMode == DEMO_MODE_PAL ? 288 : 240;
            // The first, middle and last lines are enough to show a wrong skip, column or line
            // step.
            for (int r : {0, nLines / 2, nLines - 1}) {
                const unsigned char* pLine = part.pPicture + 720 * (r + ulFirst);
                // The column counts in bytes and applies to the LCD only; with 64 the window ends
                // at byte 704 of 720.
                if (nMode == DEMO_MODE_LCD) {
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
