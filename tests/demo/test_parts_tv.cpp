// The parts on TV (display modes 12 and 26): what the display shows after their frames.
// Each part is run as in a show of its own: its frames are painted directly and the
// layers composed after them. A picture drawn at time t is shown by the next frame.
#include <gtest/gtest.h>

#include "demo_parts.h"
#include "mox_lowLevel.h"
#include "parts_screen.h"
#include "parts_video.h"
#include "show_sheet.h"

namespace {
class PartsOnTv : public PartsVideo, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        PartsVideo::SetUp();
        nMode = GetParam();
        ASSERT_EQ(MOX_SetDisplayMode(uint32_t(nMode), 16), MOX_OK);
        FillDrawBuffers(0);  // as at the start of a run
    }
    // Resets and initialises a part, paints it at each time and composes the display.
    Composed Run(DemoPartId nPart, std::initializer_list<uint32_t> times) {
        const DemoPart& part = g_DEMO_PARTS[nPart];
        part.pfnReset();
        part.pfnInit(nMode);
        for (uint32_t t : times) part.pfnPaint(t, DemoPartDurationMs(part), nMode);
        return ComposeNow();
    }
    // Share of output pixels whose background is not black.
    static double BackgroundCover(const Composed& c) {
        int n = 0;
        for (int y = 0; y < c.nOutH; ++y)
            for (int x = 0; x < c.nOutW; ++x) n += c.BackgroundAt(x, y) != 0;
        return double(n) / (c.nOutW * c.nOutH);
    }
    int nMode = 0;
};

TEST_P(PartsOnTv, Splash) {
    const Composed c = Run(DEMO_PART_SPLASH, {6000});
    EXPECT_EQ(c.nW, 360);
    ExpectSplashLogo(c, nMode);
}

TEST_P(PartsOnTv, DotMorph) {
    ExpectDotMorphPictureA(Run(DEMO_PART_DOTMORPH, {4990, 5000, 5016}));
}

TEST_P(PartsOnTv, Plasma) {
    const Composed c = Run(DEMO_PART_PLASMA, {7000, 7016});
    EXPECT_GT(BackgroundCover(c), 0.9);
    ExpectPlasmaWindow(c);
}

TEST_P(PartsOnTv, Curlicue) {
    const Composed c = Run(DEMO_PART_CURLIFRACT, {0, 16});
    EXPECT_GT(BackgroundCover(c), 0.9);
    ExpectCurlicueCrosses(c);
}

TEST_P(PartsOnTv, ScrollerFirstFrameHasNoLetter) {
    // Elapsed 0 twice keeps the scroll position at 0 for both modes.
    const Composed c = Run(DEMO_PART_SCROLLER, {0, 0});
    EXPECT_GT(BackgroundCover(c), 0.9);
    EXPECT_EQ(PixelsOverBackground(c), 0);
}

TEST_P(PartsOnTv, Rotozoomer) {
    ExpectRotozoomerStart(Run(DEMO_PART_ROTOZOOMER, {0, 16}));
}

INSTANTIATE_TEST_SUITE_P(Modes, PartsOnTv, ::testing::Values(DEMO_MODE_NTSC, DEMO_MODE_PAL));
}  // namespace
