// The volume overlay: its pictures in video memory, the volume keys and what the cursor
// layer shows over time.
#include <vector>

#include "overlay_bitmaps.h"
#include "overlay_fixture.h"

namespace {
const uint8_t* const kDigits[10] = {
    BMP_VOLUME_NUMBER_1, BMP_VOLUME_NUMBER_2, BMP_VOLUME_NUMBER_3, BMP_VOLUME_NUMBER_4,
    BMP_VOLUME_NUMBER_5, BMP_VOLUME_NUMBER_6, BMP_VOLUME_NUMBER_7, BMP_VOLUME_NUMBER_8,
    BMP_VOLUME_NUMBER_9, BMP_VOLUME_NUMBER_10,
};

uint32_t Slot(int j) { return MOX_TMV_VOLUME_SLOTS + uint32_t(j) * MOX_TMV_PICTURE_SIZE; }
uint32_t Alpha(uint32_t ulColor) { return ulColor >> 24; }

using Volume = OverlayTest;

TEST_F(Volume, StartsAtStep7WithTableAndNoPicture) {
    Init(1, 0);
    EXPECT_EQ(g_TMV_VOLUME_INDEX, 7);
    EXPECT_EQ(g_TMV_MUTE_ENABLE, 0);
    const std::vector<int> table(g_TMV_VOLUME_TABLE, g_TMV_VOLUME_TABLE + 21);
    EXPECT_EQ(table, (std::vector<int>{0, 6, 12, 19, 25, 32, 38, 44, 51, 57, 64, 70, 76, 83,
                                       89, 96, 102, 108, 115, 121, 128}));
    // The first frame sends the volume once; reading it clears the change flag.
    Frame(0);
    Frame(0);
    EXPECT_EQ(g_hookLog.volumes, std::vector<int>{44});
    EXPECT_EQ(g_cursorLayer.bEnable, 0u);
}

// Every slot and the muted picture, pixel by pixel over the area the cursor shows.
TEST_F(Volume, PicturesForEveryStepInBothLayouts) {
    const struct Layout {
        int bOnLcd;
        int w, h;
        const uint8_t *pCaption, *pMuted;
        int nCaptionW, nCaptionH;
        int nBarX, nBarW, nBarY, nBarH;
        std::vector<int> fills;
        int nTensX, nOnesX, nDigitY;
    } layouts[] = {
        {1, 32, 32, BMP_VOLUMEBKG_SMALL, BMP_VOLUMEBKG_MUTED_SMALL, 32, 19, 3, 26, 13, 3,
         {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 18, 19, 20, 22, 23, 24, 26},
         10, 21, 19},
        {0, 64, 128, BMP_VOLUMEBKG_BIG, BMP_VOLUMEBKG_MUTED_BIG, 64, 30, 4, 56, 20, 5,
         {0, 2, 5, 8, 11, 14, 16, 19, 22, 25, 28, 30, 33, 36, 39, 42, 44, 47, 50, 53, 56},
         42, 53, 32},
    };
    for (const Layout& L : layouts) {
        uint8_t* pBase = nullptr;
        MOX_GetVideoBasePtr(&pBase);
        std::fill(pBase + MOX_TMV_MENU_PICTURE, pBase + MOX_VIDEO_MEM_SIZE, 0x5A);
        Init(L.bOnLcd, 0);
        const bool bLcd = L.bOnLcd != 0;
        const auto caption = [&](const uint8_t* pBmp, int x, int y) {
            return y < L.nCaptionH ? BitmapPixel(pBmp, L.nCaptionW, x, y) : 2;
        };
        for (int j = 0; j <= 20; ++j) {
            for (int y = 0; y < L.h; ++y)
                for (int x = 0; x < L.w; ++x) {
                    int nWant = caption(L.pCaption, x, y);
                    const bool bInBar = y >= L.nBarY && y < L.nBarY + L.nBarH &&
                                        x >= L.nBarX + L.fills[j] && x < L.nBarX + L.nBarW;
                    if (bInBar) nWant = 0;
                    if (y >= L.nDigitY && y < L.nDigitY + 13) {
                        const int r = y - L.nDigitY;
                        if (x >= L.nOnesX && x < L.nOnesX + 11)
                            nWant = BitmapPixel(kDigits[j % 10], 11, x - L.nOnesX, r);
                        if (x >= L.nTensX && x < L.nTensX + 11)
                            nWant = j >= 10 ? BitmapPixel(kDigits[j / 10], 11, x - L.nTensX, r)
                                            : 2;
                    }
                    ASSERT_EQ(Pixel(Slot(j), bLcd, x, y), nWant)
                        << "lcd " << bLcd << " slot " << j << " at " << x << "," << y;
                }
            // The bar's filled length, counted on its middle row.
            int nFilled = 0;
            for (int x = L.nBarX; x < L.nBarX + L.nBarW; ++x)
                nFilled += Pixel(Slot(j), bLcd, x, L.nBarY + 1) == 1;
            EXPECT_EQ(nFilled, L.fills[j]) << "lcd " << bLcd << " slot " << j;
        }
        for (int y = 0; y < L.h; ++y)
            for (int x = 0; x < L.w; ++x)
                ASSERT_EQ(Pixel(MOX_TMV_MUTED_PICTURE, bLcd, x, y), caption(L.pMuted, x, y))
                    << "lcd " << bLcd << " muted at " << x << "," << y;
    }
}

TEST_F(Volume, PictureShowsAtTheLayoutPosition) {
    const struct {
        int bOnLcd, bPalTv;
        uint16_t usX, usY;
        uint32_t ulSizeFlag;
    } cases[] = {{1, 0, 240, 195, 0}, {0, 0, 540, 179, 1}, {0, 1, 540, 219, 1}};
    for (const auto& c : cases) {
        Init(c.bOnLcd, c.bPalTv);
        Frame(0);
        Frame(MOX_BTN_VOLUP);
        EXPECT_EQ(g_cursorLayer.bEnable, 1u);
        EXPECT_EQ(g_cursorLayer.usX, c.usX);
        EXPECT_EQ(g_cursorLayer.usY, c.usY);
        EXPECT_EQ(g_cursorLayer.ulSizeFlag, c.ulSizeFlag);
        EXPECT_EQ(g_cursorLayer.ulForeColor, 0xFFFFFFFFu);
        EXPECT_EQ(g_cursorLayer.ulBackColor, 0x80000000u);
        EXPECT_EQ(g_cursorLayer.ulBitmapOffset, Slot(8));
    }
}

// A scripted run of the volume keys: each row is one frame.
TEST_F(Volume, KeysStepMuteAndUnmute) {
    const struct {
        uint32_t ulButtons;
        int nStep, bMuted;
        int nSent;  // volume sent to the player this frame, -1 none
        uint32_t ulPicture;
    } frames[] = {
        {MOX_BTN_VOLUP, 8, 0, 51, Slot(8)},
        {MOX_BTN_VOLUP, 8, 0, -1, Slot(8)},  // held: no repeat
        {0, 8, 0, -1, Slot(8)},
        {MOX_BTN_VOLDOWN, 7, 0, 44, Slot(7)},
        {MOX_BTN_VOLDOWN | MOX_BTN_VOLUP, 7, 1, 0, MOX_TMV_MUTED_PICTURE},  // second key
        {MOX_BTN_VOLUP, 7, 1, -1, MOX_TMV_MUTED_PICTURE},  // releasing one key: nothing
        {0, 7, 1, -1, MOX_TMV_MUTED_PICTURE},
        {MOX_BTN_VOLDOWN | MOX_BTN_VOLUP, 7, 1, -1, MOX_TMV_MUTED_PICTURE},  // mute again
        {0, 7, 1, -1, MOX_TMV_MUTED_PICTURE},
        {MOX_BTN_VOLUP, 7, 0, 44, Slot(7)},  // unmutes, keeps the step
        {MOX_BTN_VOLDOWN, 7, 0, -1, Slot(7)},  // switching keys without a gap: nothing
        {0, 7, 0, -1, Slot(7)},
        {MOX_BTN_VOLUP, 8, 0, 51, Slot(8)},
    };
    int n = 0;
    for (const auto& f : frames) {
        g_hookLog.volumes.clear();
        Frame(f.ulButtons);
        EXPECT_EQ(g_TMV_VOLUME_INDEX, f.nStep) << "frame " << n;
        EXPECT_EQ(g_TMV_MUTE_ENABLE, f.bMuted) << "frame " << n;
        EXPECT_EQ(g_hookLog.volumes, f.nSent < 0 ? std::vector<int>{} : std::vector<int>{f.nSent})
            << "frame " << n;
        EXPECT_EQ(g_cursorLayer.ulBitmapOffset, f.ulPicture) << "frame " << n;
        ++n;
    }
}

// The whole range by key presses: seven down to step 0 (silence), then twenty up to step
// 20 (volume 128), each press sending its step's volume; a press past either end sends none.
TEST_F(Volume, PressesWalkTheWholeRange) {
    const struct {
        uint32_t ulKey;
        int nDelta, nPresses, nEnd, nEndVolume;
    } walks[] = {{MOX_BTN_VOLDOWN, -1, 7, 0, 0}, {MOX_BTN_VOLUP, 1, 20, 20, 128}};
    Frame(0);
    int nStep = 7;
    for (const auto& w : walks) {
        for (int n = 1; n <= w.nPresses + 1; ++n) {
            g_hookLog.volumes.clear();
            Frame(w.ulKey);
            Frame(0);
            if (n > w.nPresses) {
                EXPECT_TRUE(g_hookLog.volumes.empty()) << "a press past step " << w.nEnd;
                break;
            }
            nStep += w.nDelta;
            EXPECT_EQ(g_TMV_VOLUME_INDEX, nStep) << "press " << n;
            EXPECT_EQ(g_hookLog.volumes, std::vector<int>{g_TMV_VOLUME_TABLE[nStep]}) << "press " << n;
        }
        EXPECT_EQ(g_TMV_VOLUME_INDEX, w.nEnd);
        EXPECT_EQ(MOX_TMV_Vol_GetVolume(), w.nEndVolume);
        EXPECT_EQ(g_cursorLayer.ulBitmapOffset, Slot(w.nEnd));
    }
}

// At either end a further press only shows the picture and flashes its foreground.
TEST_F(Volume, LimitFlashAtBothEnds) {
    for (const uint32_t ulKey : {uint32_t(MOX_BTN_VOLDOWN), uint32_t(MOX_BTN_VOLUP)}) {
        const int nEnd = ulKey == MOX_BTN_VOLDOWN ? 0 : 20;
        g_TMV_VOLUME_INDEX = nEnd;
        HoldUntil(0, Now() + 2500);
        g_hookLog.volumes.clear();
        const uint32_t t = Now();
        Frame(ulKey, 0);
        EXPECT_EQ(g_TMV_VOLUME_INDEX, nEnd);
        EXPECT_TRUE(g_hookLog.volumes.empty());
        EXPECT_EQ(g_cursorLayer.ulBitmapOffset, Slot(nEnd));
        // Foreground alpha over the flash: down to half in 100 ms and back in the next 100.
        const struct {
            uint32_t ulAfter, ulAlpha;
        } steps[] = {{0, 0xFF}, {1, 0xFD}, {100, 0x7F}, {101, 0x80}, {199, 0xFD}, {200, 0xFF}};
        for (const auto& s : steps) {
            show.ulNowMs = t + s.ulAfter;
            Frame(ulKey, 0);
            EXPECT_EQ(Alpha(g_cursorLayer.ulForeColor), s.ulAlpha) << s.ulAfter;
            EXPECT_EQ(g_cursorLayer.ulForeColor & 0xFFFFFF, 0xFFFFFFu);
            EXPECT_EQ(g_cursorLayer.ulBackColor, 0x80000000u) << s.ulAfter;
        }
        Frame(0);
    }
}

TEST_F(Volume, FadesOutOverTheLast240msThenSwitchesOff) {
    const uint32_t t = Now();
    Frame(MOX_BTN_VOLUP, 0);
    const struct {
        uint32_t ulAfter, ulFore, ulBack;
    } steps[] = {{1760, 0xFF, 0x80}, {1761, 0xFD, 0x7F}, {1880, 0x7F, 0x40}, {1999, 0x01, 0x00}};
    for (const auto& s : steps) {
        show.ulNowMs = t + s.ulAfter;
        Frame(0, 0);
        EXPECT_EQ(g_cursorLayer.bEnable, 1u) << s.ulAfter;
        EXPECT_EQ(Alpha(g_cursorLayer.ulForeColor), s.ulFore) << s.ulAfter;
        EXPECT_EQ(Alpha(g_cursorLayer.ulBackColor), s.ulBack) << s.ulAfter;
        EXPECT_EQ(g_cursorLayer.ulBackColor & 0xFFFFFF, 0u);
    }
    show.ulNowMs = t + 2000;
    Frame(0);
    EXPECT_EQ(g_cursorLayer.bEnable, 0u);
    EXPECT_EQ(g_cursorLayer.ulBitmapOffset, MOX_TMV_MUTED_PICTURE);
    EXPECT_EQ(g_TMV_IS_VOLUME_SHOW, 0);
    // Once off, the overlay leaves the layer alone.
    g_cursorLayer.bEnable = 1;
    Frame(0);
    EXPECT_EQ(g_cursorLayer.bEnable, 1u);
}

TEST_F(Volume, PressBeforeTheEndRestoresOpacityForTwoMoreSeconds) {
    Frame(MOX_BTN_VOLUP, 1950);
    Frame(0, 0);
    EXPECT_LT(Alpha(g_cursorLayer.ulForeColor), 0xFFu);
    Frame(MOX_BTN_VOLUP, 1999);
    EXPECT_EQ(g_cursorLayer.ulForeColor, 0xFFFFFFFFu);
    Frame(0, 0);
    EXPECT_EQ(g_cursorLayer.bEnable, 1u);
    EXPECT_EQ(g_TMV_VOLUME_INDEX, 9);
}

// While the menu owns the layer the keys do nothing, and the picture does not come back.
TEST_F(Volume, InertWhileTheMenuIsShown) {
    Frame(MOX_BTN_VOLUP);
    Frame(0);
    OpenMenu();
    g_hookLog.volumes.clear();
    const uint32_t keys[] = {MOX_BTN_VOLUP, 0, MOX_BTN_VOLDOWN, 0, MOX_BTN_VOLUP | MOX_BTN_VOLDOWN, 0};
    for (const uint32_t ulKey : keys)
        Frame(ulKey);
    EXPECT_EQ(g_TMV_VOLUME_INDEX, 8);
    EXPECT_EQ(g_TMV_MUTE_ENABLE, 0);
    EXPECT_EQ(g_TMV_VOLCTRL_SHOW_UNTIL_TIME, 0u);
    EXPECT_TRUE(g_hookLog.volumes.empty());
    EXPECT_EQ(g_cursorLayer.ulBitmapOffset, MOX_TMV_MENU_PICTURE);
    // Play, then the menu fades out; the volume picture cut short stays away.
    Frame(MOX_BTN_START);
    HoldUntil(0, Now() + 400);
    EXPECT_EQ(g_TMV_TINYMENU_SHOW, 0);
    EXPECT_EQ(g_cursorLayer.bEnable, 0u);
    Frame(MOX_BTN_VOLDOWN);
    EXPECT_EQ(g_TMV_VOLUME_INDEX, 7);
    EXPECT_EQ(g_cursorLayer.bEnable, 1u);
}
}  // namespace
