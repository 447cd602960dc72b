// The tiny menu and the button dispatch: opening, sliding, the three items, waking from
// Camera, held buttons, and the menu picture the cursor layer shows.
#include <cmath>

#include "overlay_bitmaps.h"
#include "overlay_fixture.h"

namespace {
uint32_t Alpha(uint32_t ulColor) { return ulColor >> 24; }

// What each layout shows where; items are Play, Camera, Exit.
struct MenuPictures {
    bool bLcd;
    int nIconX, nIconW, nLabelY, nLabelW, nLabelH, nArrowW, nRightX;
    const uint8_t* pIcons[3];
    const uint8_t* pLabels[3];
    const uint8_t *pLeft, *pRight, *pLeftPressed, *pRightPressed;
};
const MenuPictures kLcd = {
    true, 6, 20, 20, 32, 12, 6, 26,
    {BMP_TINYMENU_ICON_SMALL_1, BMP_TINYMENU_ICON_SMALL_3, BMP_TINYMENU_ICON_SMALL_2},
    {BMP_TINYMENU_LABEL_SMALL_1, BMP_TINYMENU_LABEL_SMALL_3, BMP_TINYMENU_LABEL_SMALL_2},
    BMP_TINYMENU_ARROWS_SMALL_1, BMP_TINYMENU_ARROWS_SMALL_2, BMP_TINYMENU_ARROWS_SMALL_3,
    BMP_TINYMENU_ARROWS_SMALL_4};
const MenuPictures kTv = {
    false, 12, 40, 40, 64, 24, 12, 52,
    {BMP_TINYMENU_ICON_BIG_1, BMP_TINYMENU_ICON_BIG_3, BMP_TINYMENU_ICON_BIG_2},
    {BMP_TINYMENU_LABEL_BIG_1, BMP_TINYMENU_LABEL_BIG_3, BMP_TINYMENU_LABEL_BIG_2},
    BMP_TINYMENU_ARROWS_BIG_1, BMP_TINYMENU_ARROWS_BIG_2, BMP_TINYMENU_ARROWS_BIG_3,
    BMP_TINYMENU_ARROWS_BIG_4};

class Menu : public OverlayTest {
  protected:
    int MenuPixel(const MenuPictures& P, int x, int y) const {
        return Pixel(MOX_TMV_MENU_PICTURE, P.bLcd, x, y);
    }
    // The still menu of an item: arrows, icon, caption, background elsewhere in the
    // visible rows and transparency in the TV picture's lower half.
    int StillPixel(const MenuPictures& P, int nItem, bool bLeftPressed, bool bRightPressed,
                   int x, int y) const {
        const int nSize = P.bLcd ? 32 : 64;
        if (y >= nSize) return 2;
        if (y < P.nIconW) {
            if (x < P.nArrowW)
                return BitmapPixel(bLeftPressed ? P.pLeftPressed : P.pLeft, P.nArrowW, x, y);
            if (x >= P.nRightX)
                return BitmapPixel(bRightPressed ? P.pRightPressed : P.pRight, P.nArrowW,
                                   x - P.nRightX, y);
            return BitmapPixel(P.pIcons[nItem], P.nIconW, x - P.nIconX, y);
        }
        if (y < P.nLabelY + P.nLabelH) return BitmapPixel(P.pLabels[nItem], P.nLabelW, x, y - P.nLabelY);
        return 0;
    }
    void ExpectStill(const MenuPictures& P, int nItem, bool bLeftPressed = false,
                     bool bRightPressed = false) const {
        const int nRows = P.bLcd ? 32 : 128;
        for (int y = 0; y < nRows; ++y)
            for (int x = 0; x < (P.bLcd ? 32 : 64); ++x)
                ASSERT_EQ(MenuPixel(P, x, y), StillPixel(P, nItem, bLeftPressed, bRightPressed, x, y))
                    << "item " << nItem << " at " << x << "," << y;
    }
    // Runs a slide to its end and one frame past it.
    void Slide(uint32_t ulButton) {
        Frame(ulButton);
        HoldUntil(0, Now() + 300);
    }
};

TEST_F(Menu, StartOpensPausedWithFadeIn) {
    const uint32_t t = Now();
    Frame(MOX_BTN_START, 0);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_MENU);
    EXPECT_EQ(g_TMV_TINYMENU_SELITEM, MOX_TMV_ITEM_PLAY);
    EXPECT_EQ(g_TMV_TINYMENU_SHOW, 1);
    EXPECT_EQ(g_hookLog.pauses, std::vector<int>{1});
    EXPECT_EQ(g_TMV_ABSOLUTE_TIMER_START_PAUSE, t);
    // Comes in from 12 pixels to the left with both alphas from 0 up to the pulse.
    const struct {
        uint32_t ulAfter;
        uint16_t usX;
        uint32_t ulF;  // fade factor of the alphas, /256
    } steps[] = {{0, 132, 0}, {160, 141, 128}, {320, 144, 255}, {321, 144, 256}};
    for (const auto& s : steps) {
        show.ulNowMs = t + s.ulAfter;
        // The pulse alone, computed for this time.
        const double dPulse = 5177344 * (1 + std::sin(Now() * 6.28318530718 / 1750));
        const uint32_t v = uint32_t(dPulse) / 2 + 0xB00000;
        const uint32_t ulFore = (v * 255) >> 24, ulBack = (v * 128) >> 24;
        Frame(0, 0);
        EXPECT_EQ(g_cursorLayer.bEnable, 1u);
        EXPECT_EQ(g_cursorLayer.ulBitmapOffset, MOX_TMV_MENU_PICTURE);
        EXPECT_EQ(g_cursorLayer.ulSizeFlag, 0u);
        EXPECT_EQ(g_cursorLayer.usX, s.usX) << s.ulAfter;
        EXPECT_EQ(g_cursorLayer.usY, 104);
        const uint32_t ulF = s.ulF;
        EXPECT_EQ(Alpha(g_cursorLayer.ulForeColor), ulF == 256 ? ulFore : ulFore * ulF / 256)
            << s.ulAfter;
        EXPECT_EQ(Alpha(g_cursorLayer.ulBackColor), ulF == 256 ? ulBack : ulBack * ulF / 256)
            << s.ulAfter;
        EXPECT_EQ(g_cursorLayer.ulForeColor & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(g_cursorLayer.ulBackColor & 0xFFFFFF, 0u);
    }
    ExpectStill(kLcd, MOX_TMV_ITEM_PLAY);
}

TEST_F(Menu, ColourPulseRange) {
    OpenMenu();
    // sin = 0 at multiples of 875 ms: v = 214.75 (16.16).
    show.ulNowMs = 875 * 40;
    Frame(0, 0);
    EXPECT_EQ(g_cursorLayer.ulForeColor, 0xD6FFFFFFu);
    EXPECT_EQ(g_cursorLayer.ulBackColor, 0x6B000000u);
    uint32_t ulMinF = 255, ulMaxF = 0, ulMinB = 255, ulMaxB = 0;
    for (int i = 0; i < 1750; ++i) {
        Frame(0, 1);
        ulMinF = std::min(ulMinF, Alpha(g_cursorLayer.ulForeColor));
        ulMaxF = std::max(ulMaxF, Alpha(g_cursorLayer.ulForeColor));
        ulMinB = std::min(ulMinB, Alpha(g_cursorLayer.ulBackColor));
        ulMaxB = std::max(ulMaxB, Alpha(g_cursorLayer.ulBackColor));
    }
    EXPECT_EQ(ulMinF, 175u);
    EXPECT_EQ(ulMaxF, 254u);
    EXPECT_EQ(ulMinB, 88u);
    EXPECT_EQ(ulMaxB, 127u);
}

// Slides wait for the animations; the item changes only after the slide.
TEST_F(Menu, SlidesBetweenItems) {
    const struct {
        uint32_t ulButtons;
        int nFrom, nTo;
    } cases[] = {
        {MOX_BTN_LEFT, 0, 1},   {MOX_BTN_LEFT, 2, 0},  {MOX_BTN_RIGHT, 0, 2},
        {MOX_BTN_RIGHT, 1, 0},  {MOX_BTN_SELECT, 0, 2}, {MOX_BTN_LEFT | MOX_BTN_RIGHT, 0, 1},
    };
    for (const auto& c : cases) {
        OpenMenu();
        g_TMV_TINYMENU_SELITEM = c.nFrom;
        const uint32_t t = Now();
        Frame(c.ulButtons, 0);
        EXPECT_EQ(g_TMV_TINYMENU_TIME_START_SHOWING, t);
        EXPECT_EQ(g_TMV_TINYMENU_SELITEM, c.nFrom);
        show.ulNowMs = t + 290;
        Frame(0, 0);
        EXPECT_EQ(g_TMV_TINYMENU_SELITEM, c.nFrom) << "changes only past the stamp";
        show.ulNowMs = t + 291;
        Frame(0);
        EXPECT_EQ(g_TMV_TINYMENU_SELITEM, c.nTo) << c.ulButtons << " from " << c.nFrom;
        ExpectStill(kLcd, c.nTo);
        // Play, back to a running show, for the next case.
        g_TMV_TINYMENU_SELITEM = MOX_TMV_ITEM_PLAY;
        Frame(MOX_BTN_START);
        HoldUntil(0, Now() + 400);
    }
}

TEST_F(Menu, PressesDuringAnimationsAreDropped) {
    Frame(MOX_BTN_START);
    Frame(MOX_BTN_RIGHT);  // during the fade-in
    Frame(0);
    HoldUntil(0, Now() + 400);
    EXPECT_EQ(g_TMV_TINYMENU_SELITEM, MOX_TMV_ITEM_PLAY);
    EXPECT_EQ(g_TMV_TINYMENU_DO_PREV_UNTIL_TIME, 0u);
    Frame(MOX_BTN_LEFT);
    Frame(0);
    Frame(MOX_BTN_LEFT);  // during the slide
    Frame(MOX_BTN_START);  // select, also during the slide
    HoldUntil(0, Now() + 400);
    EXPECT_EQ(g_TMV_TINYMENU_SELITEM, MOX_TMV_ITEM_CAMERA);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_MENU);
}

// The squeeze: at the start of a slide towards the next item the shown icon fills all
// columns but the last, which holds the next icon's first column; at its end the next
// icon stands alone. Towards the previous item it runs the other way.
TEST_F(Menu, SlidePictureSqueezesOneIconIntoTheOther) {
    const MenuPictures& P = kLcd;
    const auto iconColumnIs = [&](int x, const uint8_t* pIcon, int nSrcX) {
        for (int y = 0; y < P.nIconW; ++y) {
            const int nWant = BitmapPixel(pIcon, P.nIconW, nSrcX, y);
            if (MenuPixel(P, P.nIconX + x, y) != nWant) return false;
        }
        return true;
    };
    const struct {
        uint32_t ulButton;
        uint32_t ulElapsed;
        int nSplit;  // columns left of the split come from A
        int nA, nB;
    } cases[] = {
        {MOX_BTN_LEFT, 0, 19, 0, 1},  {MOX_BTN_LEFT, 145, 9, 0, 1},
        {MOX_BTN_LEFT, 290, 0, 0, 1}, {MOX_BTN_RIGHT, 0, 0, 2, 0},
        {MOX_BTN_RIGHT, 290, 19, 2, 0},
    };
    for (const auto& c : cases) {
        OpenMenu();
        const uint32_t t = Now();
        Frame(c.ulButton, c.ulElapsed);
        if (c.ulElapsed) Frame(c.ulButton, 0);
        for (int x = 0; x < P.nIconW; ++x) {
            const bool bA = x < c.nSplit;
            const int nSrcX = bA ? x * P.nIconW / (c.nSplit + 1)
                                 : (x - c.nSplit) * P.nIconW / (P.nIconW - c.nSplit);
            EXPECT_TRUE(iconColumnIs(x, P.pIcons[bA ? c.nA : c.nB], nSrcX))
                << "column " << x << " button " << c.ulButton << " at " << c.ulElapsed;
        }
        // The arrow of the held button shows pressed.
        const bool bLeft = c.ulButton == MOX_BTN_LEFT;
        for (int y = 0; y < P.nIconW; ++y) {
            EXPECT_EQ(MenuPixel(P, 0, y) | MenuPixel(P, 1, y) << 2,
                      BitmapPixel(bLeft ? P.pLeftPressed : P.pLeft, 6, 0, y) |
                          BitmapPixel(bLeft ? P.pLeftPressed : P.pLeft, 6, 1, y) << 2);
            EXPECT_EQ(MenuPixel(P, 27, y),
                      BitmapPixel(bLeft ? P.pRight : P.pRightPressed, 6, 1, y));
        }
        show.ulNowMs = t + 400;
        Frame(0);
        Frame(0);
        g_TMV_TINYMENU_SELITEM = MOX_TMV_ITEM_PLAY;
        Frame(MOX_BTN_START);
        HoldUntil(0, Now() + 400);
    }
}

TEST_F(Menu, ShineSweepsTheIconNineSecondsAfterOpeningOrScrolling) {
    const MenuPictures& P = kLcd;
    Frame(MOX_BTN_START, 0);
    const uint32_t t = Now();
    const auto frameAt = [&](uint32_t ulAfter) {
        show.ulNowMs = t + ulAfter;
        Frame(0, 0);
    };
    // Pixels of the band x + y in (p - 7, p), p = 47 u / 1000, turn inverted where the
    // icon is not background.
    const auto expectBand = [&](int nItem, int p) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int v = BitmapPixel(P.pIcons[nItem], 20, x, y);
                const bool bBand = x + y < p && x + y > p - 7;
                ASSERT_EQ(MenuPixel(P, P.nIconX + x, y), bBand && v != 0 ? 3 : v)
                    << "p " << p << " at " << x << "," << y;
            }
    };
    for (const uint32_t ulAfter : {8999u, 9000u, 9100u}) {
        frameAt(ulAfter);  // none yet, and none while p is below the band width
        ExpectStill(P, 0);
    }
    frameAt(9500);
    expectBand(0, 23);
    frameAt(9999);
    expectBand(0, 46);
    frameAt(19500);
    expectBand(0, 23);
    // A scroll restarts the count: 500 ms later no shine, where the opening's count had one.
    frameAt(29000);
    Frame(MOX_BTN_LEFT, 0);
    frameAt(29500);
    ExpectStill(P, 1);
    frameAt(29000 + 9600);
    expectBand(1, 28);
}

TEST_F(Menu, PlayResumesClockAndMusicAndFadesOut) {
    Frame(0, 4000);
    OpenMenu();
    const uint32_t ulFrozen = MOX_TMV_Retrieve_Absolute_Timer();
    HoldUntil(0, Now() + 5000);
    EXPECT_EQ(MOX_TMV_Retrieve_Absolute_Timer(), ulFrozen);
    const uint32_t t = Now();
    Frame(MOX_BTN_START, 0);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_RUNNING);
    EXPECT_EQ(g_hookLog.pauses, (std::vector<int>{1, 0}));
    EXPECT_EQ(g_TMV_ABSOLUTE_TIMER_START_PAUSE, 0u);
    EXPECT_EQ(MOX_TMV_Retrieve_Absolute_Timer(), ulFrozen);
    show.ulNowMs = t + 100;
    EXPECT_EQ(MOX_TMV_Retrieve_Absolute_Timer(), ulFrozen + 100);
    // Leaves to the right, fading, while the show already runs; then the layer goes off.
    const struct {
        uint32_t ulAfter;
        uint16_t usX;
    } steps[] = {{0, 144}, {160, 147}, {320, 156}};
    for (const auto& s : steps) {
        show.ulNowMs = t + s.ulAfter;
        Frame(0, 0);
        EXPECT_EQ(g_cursorLayer.bEnable, 1u);
        EXPECT_EQ(g_cursorLayer.usX, s.usX) << s.ulAfter;
    }
    EXPECT_EQ(Alpha(g_cursorLayer.ulForeColor), 0u);
    show.ulNowMs = t + 321;
    Frame(0);
    EXPECT_EQ(g_cursorLayer.bEnable, 0u);
    EXPECT_EQ(g_TMV_TINYMENU_SHOW, 0);
    EXPECT_EQ(g_hookLog.pauses, (std::vector<int>{1, 0}));
}

TEST_F(Menu, StartDuringFadeOutReopensAtOnce) {
    OpenMenu();
    Frame(MOX_BTN_LEFT);
    HoldUntil(0, Now() + 300);
    g_TMV_TINYMENU_SELITEM = MOX_TMV_ITEM_PLAY;
    Frame(MOX_BTN_START);
    Frame(0);
    const uint32_t t = Now();
    Frame(MOX_BTN_START, 0);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_MENU);
    EXPECT_EQ(g_TMV_TINYMENU_SELITEM, MOX_TMV_ITEM_PLAY);
    EXPECT_EQ(g_TMV_TINYMENU_FADEOUT_UNTIL_TIME, 0u);
    EXPECT_EQ(g_TMV_TINYMENU_FADEIN_UNTIL_TIME, t + 320);
    EXPECT_EQ(g_hookLog.pauses, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(g_TMV_ABSOLUTE_TIMER_START_PAUSE, t);
}

// Camera hides the menu and keeps the show paused; a press after a frame with no button
// brings it back on Camera.
TEST_F(Menu, CameraHidesAndAnyNewPressWakes) {
    OpenMenu();
    Frame(MOX_BTN_LEFT);
    HoldUntil(0, Now() + 300);
    // Selected with START, which stays held.
    Frame(MOX_BTN_START);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_HIDDEN);
    EXPECT_EQ(g_TMV_TINYMENU_SHOW, 1);
    HoldUntil(MOX_BTN_START, Now() + 400);
    EXPECT_EQ(g_cursorLayer.bEnable, 0u);
    // Hidden: nothing is drawn and the layer is left alone.
    const MOX_CursorLayer before = g_cursorLayer;
    g_cursorLayer.bEnable = 1;
    Frame(MOX_BTN_START);
    EXPECT_EQ(g_cursorLayer.bEnable, 1u);
    g_cursorLayer = before;

    // Presses while a button is still held do not wake the menu.
    Frame(MOX_BTN_START | MOX_BTN_A);
    Frame(MOX_BTN_A);
    Frame(MOX_BTN_A | MOX_BTN_START);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_HIDDEN);
    Frame(0);
    // A volume key after a frame with none wakes the menu and changes no volume.
    const uint32_t t = Now();
    Frame(MOX_BTN_VOLUP, 0);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_MENU);
    EXPECT_EQ(g_TMV_TINYMENU_SELITEM, MOX_TMV_ITEM_CAMERA);
    EXPECT_EQ(g_TMV_TINYMENU_FADEIN_UNTIL_TIME, t + 320);
    EXPECT_EQ(g_TMV_TINYMENU_TIME_START_SHOWING, t);
    EXPECT_EQ(g_TMV_VOLUME_INDEX, 7);
    EXPECT_EQ(g_cursorLayer.bEnable, 1u);
    EXPECT_EQ(g_cursorLayer.usX, 132);
    // Camera, waking and the clock: the show never resumed, the music was never toggled.
    EXPECT_EQ(g_hookLog.pauses, std::vector<int>{1});
    EXPECT_NE(g_TMV_ABSOLUTE_TIMER_START_PAUSE, 0u);
}

TEST_F(Menu, ExitQuitsShowingTheStillMenu) {
    OpenMenu();
    Frame(MOX_BTN_RIGHT);
    HoldUntil(0, Now() + 300);
    Frame(MOX_BTN_START);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_QUIT);
    EXPECT_EQ(g_TMV_TINYMENU_FADEOUT_UNTIL_TIME, 0u);
    EXPECT_EQ(g_hookLog.pauses, std::vector<int>{1});
    EXPECT_EQ(g_cursorLayer.bEnable, 1u);
    EXPECT_EQ(g_cursorLayer.usX, 144);
    ExpectStill(kLcd, MOX_TMV_ITEM_EXIT);
}

TEST_F(Menu, StartHeldOpensOnceAndSelectsOnlyAfterANewPress) {
    Frame(MOX_BTN_START);
    HoldUntil(MOX_BTN_START, Now() + 1000);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_MENU);
    EXPECT_EQ(g_hookLog.pauses, std::vector<int>{1});
    Frame(0);
    Frame(MOX_BTN_START);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_RUNNING);
    EXPECT_EQ(g_hookLog.pauses, (std::vector<int>{1, 0}));
}

TEST_F(Menu, BHeldSelectsAsSoonAsTheAnimationsAreOver) {
    Frame(MOX_BTN_START);
    const uint32_t t = Now();
    HoldUntil(MOX_BTN_B, t + 300);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_MENU);
    HoldUntil(MOX_BTN_B, t + 360);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_RUNNING);
    EXPECT_EQ(g_hookLog.pauses, (std::vector<int>{1, 0}));
}

// Held on Camera: hidden while B stays held; a new press of B wakes the menu, and B still
// held past the fade-in selects Camera again.
TEST_F(Menu, BHeldOnCameraHidesUntilANewPress) {
    OpenMenu();
    Frame(MOX_BTN_LEFT);
    HoldUntil(0, Now() + 300);
    HoldUntil(MOX_BTN_B, Now() + 2000);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_HIDDEN);
    EXPECT_EQ(g_cursorLayer.bEnable, 0u);
    Frame(0);
    Frame(MOX_BTN_B);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_MENU);
    HoldUntil(MOX_BTN_B, Now() + 300);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_MENU);
    HoldUntil(MOX_BTN_B, Now() + 60);
    EXPECT_EQ(MOX_TMV_TinyMenu_GetState(), MOX_TMV_STATE_HIDDEN);
    EXPECT_EQ(g_hookLog.pauses, std::vector<int>{1});
}

TEST_F(Menu, TvLayoutPositionSizeAndPicture) {
    const struct {
        int bPalTv;
        uint16_t usY;
    } cases[] = {{0, 90}, {1, 130}};
    for (const auto& c : cases) {
        Init(0, c.bPalTv);
        const uint32_t t = Now();
        Frame(MOX_BTN_START, 0);
        EXPECT_EQ(g_cursorLayer.usX, 328 - 28);
        EXPECT_EQ(g_cursorLayer.usY, c.usY);
        EXPECT_EQ(g_cursorLayer.ulSizeFlag, 1u);
        HoldUntil(0, t + 400);
        HoldUntil(MOX_BTN_SELECT, t + 800);  // pressed right arrow, slide towards Exit
        EXPECT_EQ(g_cursorLayer.usX, 328);
        ExpectStill(kTv, MOX_TMV_ITEM_EXIT, false, true);
        Frame(0);
        ExpectStill(kTv, MOX_TMV_ITEM_EXIT);
        Frame(MOX_BTN_START);
        ulPrev = 0;
    }
}
}  // namespace
