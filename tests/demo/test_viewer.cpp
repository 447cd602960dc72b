// The viewer's keys on a running show: freeze and step, hidden layers, screenshots.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mox_compositor.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "mox_viewer.h"
#include "virtual_show.h"
#include "vorlane_main.h"

namespace {
struct Frame {
    uint32_t ulClock;      // demo clock the frame painted at; ~0 when it painted nothing
    long lSongTime;        // the player's song time after the frame
};

struct ViewerScript {
    VirtualShow show;
    std::vector<Frame> frames;
    bool bPainted = false;
    uint32_t ulPaintClock = 0;
};
ViewerScript* g_pScript = nullptr;

int PresentAndRecord() {
    ViewerScript& s = *g_pScript;
    const MODULE* pModule = Player_GetModule();
    s.frames.push_back({s.bPainted ? s.ulPaintClock : ~0u, pModule ? long(pModule->sngtime) : -1});
    s.bPainted = false;
    return MOX_LowLevelAPI_SoftRender();
}

int RunWithViewerKeys(ViewerScript* pScript, uint32_t (*pfnKeys)(uint32_t),
                      int (*pfnPresent)() = PresentAndRecord, uint32_t ulStartMs = 0) {
    g_pScript = pScript;
    static uint32_t (*s_pfnKeys)(uint32_t);
    s_pfnKeys = pfnKeys;
    pScript->show.buttons = [](uint32_t n) { return s_pfnKeys(n); };
    pScript->show.Install();
    VorlanePlatform platform{};
    platform.pSoundDriver = &drv_nos;
    platform.pfnPresent = pfnPresent;
    platform.ulStartMs = ulStartMs;
    testing::internal::CaptureStdout();
    const int nStatus = VorlaneMain(platform);
    testing::internal::GetCapturedStdout();
    g_pScript = nullptr;
    return nStatus;
}

// The show with the first part's Paint replaced by one that tells the script the clock
// it painted at.
int RunSplashSeen(ViewerScript* pScript, uint32_t (*pfnKeys)(uint32_t)) {
    const DemoPartEntry saved = g_DEMO_TIMELINE[0];
    g_DEMO_TIMELINE[0].pfnPaint = [](uint32_t ulElapsed, uint32_t, int) {
        g_pScript->bPainted = true;
        g_pScript->ulPaintClock = ulElapsed;
        return 0;
    };
    const int nStatus = RunWithViewerKeys(pScript, pfnKeys);
    g_DEMO_TIMELINE[0] = saved;
    return nStatus;
}

// Freeze at frame 3, step at frame 6, resume at frame 9, quit at frame 12.
uint32_t FreezeStepResume(uint32_t n) {
    if (n == 3 || n == 9) MOX_Viewer_Press(MOX_VIEW_FREEZE);
    if (n == 6) MOX_Viewer_Press(MOX_VIEW_STEP);
    return n >= 12 ? uint32_t(MOX_BTN_QUIT) : 0u;
}

TEST(Viewer, FreezeHoldsClockAndSongAndAStepPaintsOneFrame) {
    ViewerScript s;
    ASSERT_EQ(RunSplashSeen(&s, FreezeStepResume), 0);
    ASSERT_EQ(s.frames.size(), 12u);
    const uint32_t kF = s.show.ulFrameMs;
    for (uint32_t n : {0u, 1u, 2u}) EXPECT_EQ(s.frames[n].ulClock, n * kF) << n;
    // Frozen: nothing painted and the song stands still, however long it lasts.
    for (uint32_t n : {3u, 4u, 5u, 7u, 8u}) {
        EXPECT_EQ(s.frames[n].ulClock, ~0u) << n;
        EXPECT_EQ(s.frames[n].lSongTime, s.frames[2].lSongTime) << n;
    }
    // The step: exactly one frame, one step of show time after the moment frozen.
    EXPECT_EQ(s.frames[6].ulClock, 3 * kF + 16);
    // Resumed: the clock continues from there, the frozen time is not show time.
    EXPECT_EQ(s.frames[9].ulClock, 3 * kF + 16);
    EXPECT_EQ(s.frames[10].ulClock, 3 * kF + 16 + kF);
    EXPECT_NE(s.frames[10].lSongTime, s.frames[8].lSongTime);
}

// The menu still opens and closes on a frozen show, and the show stays frozen after it.
uint32_t FreezeThenMenu(uint32_t n) {
    if (n == 2) MOX_Viewer_Press(MOX_VIEW_FREEZE);
    if (n == 4 || n == 6) return MOX_BTN_START;  // open the menu, select Play
    return n >= 10 ? uint32_t(MOX_BTN_QUIT) : 0u;
}

TEST(Viewer, MenuOnAFrozenShowLeavesItFrozen) {
    ViewerScript s;
    ASSERT_EQ(RunSplashSeen(&s, FreezeThenMenu), 0);
    ASSERT_EQ(s.frames.size(), 10u);
    for (uint32_t n = 2; n < 10; ++n) {
        EXPECT_EQ(s.frames[n].ulClock, ~0u) << n;
        EXPECT_EQ(s.frames[n].lSongTime, s.frames[1].lSongTime) << n;
    }
}

// Hiding a layer composes exactly what switching it off in the records composes, and
// leaves the records as they were. Checked on the scroller with the menu open: YUV
// region A, RGB region 5 keyed, and the cursor.
struct LayerCheck {
    std::vector<std::string> failures;
    int nChecked = 0;
    int nVisible = 0;  // mask of the layers whose hiding changed the picture
};
LayerCheck* g_pLayers = nullptr;

std::vector<uint8_t> Compose() {
    uint8_t* pVideo = nullptr;
    MOX_GetVideoBasePtr(&pVideo);
    int w, h;
    MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, &w, &h);
    std::vector<uint8_t> out(size_t(w) * h * 3);
    EXPECT_EQ(MOX_ComposeFrame(g_displayState, pVideo, out.data(), w, h), MOX_OK);
    return out;
}

void SwitchOff(int nBit) {
    if (nBit < 2) g_YUVPlane[nBit].bEnable = 0;
    else if (nBit < 7) g_RGBLayerRegion[nBit - 2].bEnable = 0;
    else if (nBit == 7) g_bOSDLayerEnable = 0;
    else if (nBit == 8) g_bSPULayerEnable = 0;
    else g_cursorLayer.bEnable = 0;
}

struct Records {
    MOX_YUVRegion yuv[2];
    MOX_RGBRegion rgb[5];
    int bOSD, bSPU;
    MOX_CursorLayer cursor;
};
Records Snapshot() {
    Records r;
    std::memcpy(r.yuv, g_YUVPlane, sizeof r.yuv);
    std::memcpy(r.rgb, g_RGBLayerRegion, sizeof r.rgb);
    r.bOSD = g_bOSDLayerEnable;
    r.bSPU = g_bSPULayerEnable;
    r.cursor = g_cursorLayer;
    return r;
}
void Restore(const Records& r) {
    std::memcpy(g_YUVPlane, r.yuv, sizeof r.yuv);
    std::memcpy(g_RGBLayerRegion, r.rgb, sizeof r.rgb);
    g_bOSDLayerEnable = r.bOSD;
    g_bSPULayerEnable = r.bSPU;
    g_cursorLayer = r.cursor;
}
bool Same(const Records& a, const Records& b) {
    return std::memcmp(a.yuv, b.yuv, sizeof a.yuv) == 0 &&
           std::memcmp(a.rgb, b.rgb, sizeof a.rgb) == 0 && a.bOSD == b.bOSD &&
           a.bSPU == b.bSPU && std::memcmp(&a.cursor, &b.cursor, sizeof a.cursor) == 0;
}

int PresentAndCheckLayers() {
    LayerCheck& c = *g_pLayers;
    if (g_pScript->show.ulFrames == 3) {  // the menu is open on the scroller
        const Records before = Snapshot();
        const std::vector<uint8_t> whole = Compose();
        for (int nBit = 0; nBit < 10; ++nBit) {
            MOX_Viewer_ToggleLayers(1u << nBit);
            const std::vector<uint8_t> hidden = Compose();
            MOX_Viewer_ToggleLayers(1u << nBit);
            if (!Same(Snapshot(), before))
                c.failures.push_back("records changed by hiding layer " + std::to_string(nBit));
            SwitchOff(nBit);
            const std::vector<uint8_t> off = Compose();
            Restore(before);
            if (hidden != off) c.failures.push_back("layer " + std::to_string(nBit));
            if (hidden != whole) c.nVisible |= 1 << nBit;
            ++c.nChecked;
        }
    }
    return MOX_LowLevelAPI_SoftRender();
}

uint32_t OpenMenuThenQuit(uint32_t n) {
    if (n == 1) return MOX_BTN_START;
    return n >= 5 ? uint32_t(MOX_BTN_QUIT) : 0u;
}

TEST(Viewer, HidingALayerComposesAsSwitchingItOffAndKeepsTheRecords) {
    ViewerScript s;
    LayerCheck c;
    g_pLayers = &c;
    ASSERT_EQ(RunWithViewerKeys(&s, OpenMenuThenQuit, PresentAndCheckLayers, 50000), 0);
    g_pLayers = nullptr;
    EXPECT_EQ(c.nChecked, 10);
    EXPECT_TRUE(c.failures.empty()) << c.failures.front();
    // YUV region A, RGB region 5 and the cursor are on screen there.
    EXPECT_EQ(c.nVisible, int(MOX_LAYER_YUV_A | MOX_LAYER_RGB_1 << 4 | MOX_LAYER_CURSOR));
    EXPECT_EQ(MOX_Viewer_HiddenLayers(), 0u);
}

// The Tab page on a show that paints nothing (frozen, or paused in the menu): over the
// picture from the first Tab, gone at the second, the presented frame then exactly the
// layers composed. Its lines, the heading too, stand on a dark backing over the scroller's
// bright picture.
struct Shown {
    std::vector<uint8_t> presented, layers;
};
std::vector<Shown>* g_pShown = nullptr;
int PresentAndKeep() {
    const int nResult = PresentAndRecord();
    const SDL_Surface* pScreen = SDL_GetVideoSurface();
    const auto* p = static_cast<const uint8_t*>(pScreen->pixels);
    g_pShown->push_back({{p, p + size_t(pScreen->pitch) * pScreen->h}, Compose()});
    return nResult;
}

uint32_t TabWhileFrozen(uint32_t n) {
    if (n == 2) MOX_Viewer_Press(MOX_VIEW_FREEZE);
    if (n == 4 || n == 7) MOX_Viewer_Press(MOX_VIEW_RECORDS);
    return n >= 9 ? uint32_t(MOX_BTN_QUIT) : 0u;
}
uint32_t TabInTheMenu(uint32_t n) {
    if (n == 4 || n == 7) MOX_Viewer_Press(MOX_VIEW_RECORDS);
    if (n == 2) return MOX_BTN_START;
    return n >= 9 ? uint32_t(MOX_BTN_QUIT) : 0u;
}

TEST(Viewer, TabPageGoesOffOnAShowThatPaintsNothing) {
    for (auto pfnKeys : {TabWhileFrozen, TabInTheMenu}) {
        ViewerScript s;
        std::vector<Shown> shown;
        g_pShown = &shown;
        ASSERT_EQ(RunWithViewerKeys(&s, pfnKeys, PresentAndKeep, 50000), 0);
        g_pShown = nullptr;
        ASSERT_EQ(shown.size(), 9u);
        for (size_t n = 0; n < shown.size(); ++n) {
            const bool bPage = n >= 4 && n < 7;
            EXPECT_EQ(shown[n].presented != shown[n].layers, bPage)
                << "frame " << n << (bPage ? " lacks the page" : " still shows the page");
        }
        // Frozen, the picture after the page is the picture before it (the menu fades).
        if (pfnKeys == TabWhileFrozen) {
            EXPECT_TRUE(shown[7].presented == shown[3].presented);
        }
        // The heading's line (font pixels 3..11 from the top at scale 1, from 8 pixels in):
        // every pixel is the heading's colour or darker than a quarter of white.
        int nInk = 0, nBright = 0;
        for (int y = 3; y < 13; ++y)
            for (int x = 8; x < 200; ++x) {
                const uint8_t* p = &shown[4].presented[size_t(y) * 960 + x * 3];
                if (p[0] == 0x77 && p[1] == 0xEE && p[2] == 0xEE) ++nInk;
                else if (p[0] > 64 || p[1] > 64 || p[2] > 64) ++nBright;
            }
        EXPECT_GT(nInk, 100);
        EXPECT_EQ(nBright, 0) << "the heading has no dark backing";
    }
}

// Screenshots take the first free number and never replace a file or follow a link.
TEST(Viewer, ScreenshotsNeverOverwrite) {
    char szDir[] = "/tmp/vorlane_shots_XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    char szOld[4096];
    ASSERT_NE(getcwd(szOld, sizeof szOld), nullptr);
    ASSERT_EQ(chdir(szDir), 0);
    { std::ofstream("vorlane_shot_0001.bmp") << "keep"; }
    ASSERT_EQ(symlink("planted", "vorlane_shot_0002.bmp"), 0);

    const std::vector<uint8_t> pixels(320 * 240 * 3, 0x80);
    const uint8_t* aPixels = pixels.data();
    MOX_Viewer_Reset();
    EXPECT_EQ(MOX_Viewer_PresentFrame(aPixels, 320, 240, 960), 0);  // nothing asked
    MOX_Viewer_Press(MOX_VIEW_SCREENSHOT);
    EXPECT_EQ(MOX_Viewer_PresentFrame(aPixels, 320, 240, 960), 1);
    EXPECT_STREQ(MOX_Viewer_LastScreenshot(), "vorlane_shot_0003.bmp");
    MOX_Viewer_Press(MOX_VIEW_SCREENSHOT);
    EXPECT_EQ(MOX_Viewer_PresentFrame(aPixels, 320, 240, 960), 1);
    EXPECT_STREQ(MOX_Viewer_LastScreenshot(), "vorlane_shot_0004.bmp");

    std::ifstream kept("vorlane_shot_0001.bmp");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep");
    struct stat st;
    EXPECT_NE(lstat("planted", &st), 0);  // the link was not written through
    ASSERT_EQ(stat("vorlane_shot_0003.bmp", &st), 0);
    EXPECT_EQ(st.st_size, 230454);  // a 320 x 240 24-bit BMP
    ASSERT_EQ(stat("vorlane_shot_0004.bmp", &st), 0);

    ASSERT_EQ(chdir(szOld), 0);
    for (const char* sz : {"vorlane_shot_0001.bmp", "vorlane_shot_0002.bmp",
                           "vorlane_shot_0003.bmp", "vorlane_shot_0004.bmp"})
        unlink((std::string(szDir) + "/" + sz).c_str());
    rmdir(szDir);
}
}  // namespace
