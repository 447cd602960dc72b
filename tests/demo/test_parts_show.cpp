// The whole show with the real parts on the virtual clock (display mode 0): frames at
// chosen clock values, and what the display shows there. A part draws into the next
// buffer and shows it one frame later (its first picture at once), so a picture drawn at
// time t is checked on the frame after t.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mox_lowLevel.h"
#include "parts_screen.h"
#include "show_sheet.h"
#include "virtual_show.h"
#include "vorlane_main.h"

namespace {
struct Script {
    VirtualShow show;
    std::vector<uint32_t> clocks;  // the frames, in order
    std::map<uint32_t, std::function<void(const Composed&)>> checks;
    std::vector<uint32_t> checked;
    size_t nFrame = 0;
};
Script* g_pScript = nullptr;

// Checks the frame presented at this clock, then moves the clock to the next frame.
int PresentScripted() {
    Script& s = *g_pScript;
    const uint32_t ulClock = s.show.ulNowMs;
    const auto it = s.checks.find(ulClock);
    if (it != s.checks.end()) {
        SCOPED_TRACE("frame at " + std::to_string(ulClock));
        it->second(ComposeNow());
        s.checked.push_back(ulClock);
    }
    ++s.nFrame;
    s.show.ulFrameMs = s.nFrame < s.clocks.size() ? s.clocks[s.nFrame] - ulClock : 16;
    return MOX_LowLevelAPI_SoftRender();
}

TEST(PartsShow, EachPartShowsWhatItDrawsOnTheTimeline) {
    Script s;
    g_pScript = &s;
    s.clocks = {0,     6000,  10000, 10001, 15990, 16000, 16016, 21000, 21016, 21032, 28000,
                28016, 35000, 35016, 47000, 47016, 57000, 57016, 67000, 67016, 82000};
    Composed splashAt10000;
    s.checks = {
        {6000, [](const Composed& c) { ExpectSplashLogo(c, DEMO_MODE_LCD); }},
        {10000, [&](const Composed& c) { splashAt10000 = c; }},
        // After 10000 ms the splash draws nothing: the previous picture stays.
        {10001,
         [&](const Composed& c) {
             EXPECT_TRUE(SamePicture(c.frame, splashAt10000.frame, c.nOutW, c.nOutH));
         }},
        {16016, ExpectDotMorphPictureA},  // drawn at 5000 ms, just after the switch to C
        {28016, ExpectPlasmaWindow},
        {35016, ExpectCurlicueCrosses},  // drawn at 0 ms
        // The scroller's first frame starts the text beyond the right edge.
        {47016,
         [](const Composed& c) {
             const PictureOnFailure witness(c.frame, c.nOutW, c.nOutH);
             EXPECT_EQ(PixelsOverBackground(c), 0);
         }},
        {57016,
         [](const Composed& c) {
             const PictureOnFailure witness(c.frame, c.nOutW, c.nOutH);
             EXPECT_GT(PixelsOverBackground(c), 500);
         }},
        {67016, ExpectRotozoomerStart},
    };
    s.show.ulNowMs = s.clocks[0];
    s.show.Install();

    VorlanePlatform platform{};
    platform.pSoundDriver = &drv_nos;
    platform.pfnPresent = PresentScripted;
    testing::internal::CaptureStdout();
    EXPECT_EQ(VorlaneMain(platform), 0);
    testing::internal::GetCapturedStdout();
    g_pScript = nullptr;

    EXPECT_EQ(s.nFrame, s.clocks.size());
    EXPECT_EQ(s.checked.size(), s.checks.size());
}
}  // namespace
