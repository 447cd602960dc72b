// The tiny menu: Play, Camera and Exit, one item at a time with an arrow on each side.
// Composed every frame in a buffer and shown through the cursor layer, with slides,
// fades, a colour pulse and a shine over the icon.
#include <cmath>

#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "mox_tinymenu_vol_internal.h"
#include "overlay_bitmaps.h"

int g_TMV_TINYMENU_STATE = MOX_TMV_STATE_RUNNING;
int g_TMV_TINYMENU_SELITEM = MOX_TMV_ITEM_PLAY;
int g_TMV_TINYMENU_SHOW = 0;
uint32_t g_TMV_TINYMENU_FADEIN_UNTIL_TIME = 0;
uint32_t g_TMV_TINYMENU_FADEOUT_UNTIL_TIME = 0;
uint32_t g_TMV_TINYMENU_DO_PREV_UNTIL_TIME = 0;
uint32_t g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME = 0;
uint32_t g_TMV_TINYMENU_TIME_START_SHOWING = 0;
int g_TMV_TINYMENU_PREV_PRESSED = 0;
int g_TMV_TINYMENU_NEXT_PRESSED = 0;
uint16_t g_TMV_TINYMENU_POSX = 0;
uint16_t g_TMV_TINYMENU_POSY = 0;
int g_TMV_Tinymenu_LCD = 1;
uint8_t g_TMV_TINYMENU_BUFFER[MOX_TMV_PICTURE_SIZE];

namespace {
constexpr uint32_t kFadeMs = 320;
constexpr uint32_t kSlideMs = 290;
constexpr double kPulsePeriodMs = 1750;
constexpr uint32_t kShineAfterMs = 9000, kShineEveryMs = 10000, kShineMs = 1000;
constexpr int kItems = 3;
constexpr double kTwoPi = 6.28318530718;
constexpr double kHalfPi = 1.570796326795;

// Geometry and pictures of one layout. Items are Play, Camera, Exit; arrows are left
// released, right released, left pressed, right pressed.
struct MenuLayout {
    bool bLcd;
    uint32_t ulIconX, ulIconW;  // icons are square, at the top
    uint32_t ulLabelY, ulLabelW, ulLabelH;
    uint32_t ulArrowW, ulRightArrowX;
    int nFadeAmp;          // pixels travelled while fading
    uint32_t ulShineBand;  // width of the shine's diagonal band
    const uint8_t* pIcons[kItems];
    const uint8_t* pLabels[kItems];
    const uint8_t* pArrows[4];
};
const MenuLayout kLcd = {
    true, 6, 20, 20, 32, 12, 6, 26, 12, 7,
    {BMP_TINYMENU_ICON_SMALL_1, BMP_TINYMENU_ICON_SMALL_3, BMP_TINYMENU_ICON_SMALL_2},
    {BMP_TINYMENU_LABEL_SMALL_1, BMP_TINYMENU_LABEL_SMALL_3, BMP_TINYMENU_LABEL_SMALL_2},
    {BMP_TINYMENU_ARROWS_SMALL_1, BMP_TINYMENU_ARROWS_SMALL_2, BMP_TINYMENU_ARROWS_SMALL_3,
     BMP_TINYMENU_ARROWS_SMALL_4},
};
const MenuLayout kTv = {
    false, 12, 40, 40, 64, 24, 12, 52, 28, 12,
    {BMP_TINYMENU_ICON_BIG_1, BMP_TINYMENU_ICON_BIG_3, BMP_TINYMENU_ICON_BIG_2},
    {BMP_TINYMENU_LABEL_BIG_1, BMP_TINYMENU_LABEL_BIG_3, BMP_TINYMENU_LABEL_BIG_2},
    {BMP_TINYMENU_ARROWS_BIG_1, BMP_TINYMENU_ARROWS_BIG_2, BMP_TINYMENU_ARROWS_BIG_3,
     BMP_TINYMENU_ARROWS_BIG_4},
};
const MenuLayout& Layout() { return g_TMV_Tinymenu_LCD ? kLcd : kTv; }

int PrevItem(int nItem) { return (nItem + kItems - 1) % kItems; }
int NextItem(int nItem) { return (nItem + 1) % kItems; }

// Prev, Next and Select wait until no animation runs.
bool AnyTimerArmed() {
    return g_TMV_TINYMENU_FADEIN_UNTIL_TIME || g_TMV_TINYMENU_FADEOUT_UNTIL_TIME ||
           g_TMV_TINYMENU_DO_PREV_UNTIL_TIME || g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME;
}

// Shows the menu again from now on: fade in, shine count restarted, no other animation.
void StartShowing(uint32_t now) {
    g_TMV_TINYMENU_TIME_START_SHOWING = now;
    g_TMV_TINYMENU_FADEIN_UNTIL_TIME = now + kFadeMs;
    g_TMV_TINYMENU_FADEOUT_UNTIL_TIME = 0;
    g_TMV_TINYMENU_DO_PREV_UNTIL_TIME = 0;
    g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME = 0;
}

void StartSlide(uint32_t* pulUntil) {
    if (AnyTimerArmed()) return;
    const uint32_t now = MOX_TMV_Now();
    g_TMV_TINYMENU_TIME_START_SHOWING = now;
    *pulUntil = now + kSlideMs;
}

uint32_t Alpha(uint32_t ulColor) { return ulColor >> 24; }

// A diagonal band of inverted pixels sweeps over the icon in one second, 9 s after the
// menu was last opened or scrolled and then every 10 s. Background pixels stay.
void DrawShine(const MenuLayout& L, uint32_t now) {
    uint32_t u = (now - g_TMV_TINYMENU_TIME_START_SHOWING) % kShineEveryMs;
    if (u <= kShineAfterMs) return;
    u -= kShineAfterMs;
    const uint32_t B = L.ulShineBand;
    const uint32_t p = (B + 2 * L.ulIconW) * u / kShineMs;
    for (uint32_t y = 0; y < L.ulIconW; ++y)
        for (uint32_t x = 0; x < L.ulIconW; ++x) {
            // Unsigned on purpose: while p < B nothing is drawn.
            if (!(x + y < p && x + y > p - B)) continue;
            if (MOX_TMV_GetPixel(g_TMV_TINYMENU_BUFFER, L.bLcd, L.ulIconX + x, y) != 0)
                MOX_TMV_SetPixel(g_TMV_TINYMENU_BUFFER, L.bLcd, L.ulIconX + x, y, 3);
        }
}

// One area of a slide: A squeezed into the ulSplit columns on the left, B into the rest.
void DrawSqueezed(const MenuLayout& L, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h,
                  const uint8_t* pA, const uint8_t* pB, uint32_t ulSplit) {
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const int v = x < ulSplit
                              ? MOX_TMV_BitmapPixel(pA, w, x * w / (ulSplit + 1), y)
                              : MOX_TMV_BitmapPixel(pB, w, (x - ulSplit) * w / (w - ulSplit), y);
            if (v != 0) MOX_TMV_SetPixel(g_TMV_TINYMENU_BUFFER, L.bLcd, x0 + x, y0 + y, v);
        }
}

// Towards the previous item the split runs from the left edge to the right, towards the
// next item from the right edge to the left.
void DrawSlide(const MenuLayout& L, uint32_t now) {
    const bool bPrev = g_TMV_TINYMENU_DO_PREV_UNTIL_TIME != 0;
    const int nItem = g_TMV_TINYMENU_SELITEM;
    const int nA = bPrev ? PrevItem(nItem) : nItem;
    const int nB = bPrev ? nItem : NextItem(nItem);
    const uint32_t r =
        (bPrev ? g_TMV_TINYMENU_DO_PREV_UNTIL_TIME : g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME) - now;
    const auto split = [bPrev, r](uint32_t w) {
        return bPrev ? w - (w - 1) * r / kSlideMs - 1 : (w - 1) * r / kSlideMs;
    };
    DrawSqueezed(L, L.ulIconX, 0, L.ulIconW, L.ulIconW, L.pIcons[nA], L.pIcons[nB],
                 split(L.ulIconW));
    DrawSqueezed(L, 0, L.ulLabelY, L.ulLabelW, L.ulLabelH, L.pLabels[nA], L.pLabels[nB],
                 split(L.ulLabelW));
}

// Background over the visible rows, the two arrows, then the item still or sliding.
void Compose(const MenuLayout& L, uint32_t now) {
    uint8_t* pBuf = g_TMV_TINYMENU_BUFFER;
    if (L.bLcd) {
        MOX_MEMSET(pBuf, 0, MOX_TMV_PICTURE_SIZE / 2);
    } else {
        MOX_MEMSET(pBuf, 0, MOX_TMV_PICTURE_SIZE / 4);
        MOX_MEMSET(pBuf + MOX_TMV_PICTURE_SIZE / 2, 0, MOX_TMV_PICTURE_SIZE / 4);
    }
    MOX_TMV_PutBitmap(pBuf, L.bLcd, 0, 0, L.pArrows[g_TMV_TINYMENU_NEXT_PRESSED ? 2 : 0],
                      L.ulArrowW, L.ulIconW);
    MOX_TMV_PutBitmap(pBuf, L.bLcd, L.ulRightArrowX, 0,
                      L.pArrows[g_TMV_TINYMENU_PREV_PRESSED ? 3 : 1], L.ulArrowW, L.ulIconW);
    if (g_TMV_TINYMENU_DO_PREV_UNTIL_TIME || g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME) {
        DrawSlide(L, now);
        return;
    }
    const int nItem = g_TMV_TINYMENU_SELITEM;
    MOX_TMV_PutBitmap(pBuf, L.bLcd, L.ulIconX, 0, L.pIcons[nItem], L.ulIconW, L.ulIconW);
    MOX_TMV_PutBitmap(pBuf, L.bLcd, 0, L.ulLabelY, L.pLabels[nItem], L.ulLabelW, L.ulLabelH);
    DrawShine(L, now);
}
}  // namespace

void MOX_TMV_TinyMenu_Initialize(int bOnLcd, int bPalTv) {
    g_TMV_TINYMENU_STATE = MOX_TMV_STATE_RUNNING;
    g_TMV_TINYMENU_SELITEM = MOX_TMV_ITEM_PLAY;
    g_TMV_TINYMENU_SHOW = 0;
    g_TMV_TINYMENU_FADEIN_UNTIL_TIME = 0;
    g_TMV_TINYMENU_FADEOUT_UNTIL_TIME = 0;
    g_TMV_TINYMENU_DO_PREV_UNTIL_TIME = 0;
    g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME = 0;
    g_TMV_TINYMENU_TIME_START_SHOWING = 0;
    g_TMV_Tinymenu_LCD = bOnLcd;
    g_TMV_TINYMENU_PREV_PRESSED = 0;
    g_TMV_TINYMENU_NEXT_PRESSED = 0;
    g_TMV_TINYMENU_POSX = bOnLcd ? 144 : 328;
    g_TMV_TINYMENU_POSY = bOnLcd ? 104 : (bPalTv ? 130 : 90);
    if (!bOnLcd) {
        // Picture rows 64-127 of each field are never drawn: transparent once.
        MOX_MEMSET(g_TMV_TINYMENU_BUFFER + 512, 0xAA, 512);
        MOX_MEMSET(g_TMV_TINYMENU_BUFFER + 1536, 0xAA, 512);
    }
}

int MOX_TMV_TinyMenu_GetState() { return g_TMV_TINYMENU_STATE; }

void MOX_TMV_TinyMenu_Activate() {
    const uint32_t now = MOX_TMV_Now();
    g_TMV_TINYMENU_SELITEM = MOX_TMV_ITEM_PLAY;
    g_TMV_TINYMENU_STATE = MOX_TMV_STATE_MENU;
    g_TMV_TINYMENU_SHOW = 1;
    MOX_TMV_BeginPause(now);
    StartShowing(now);
}

void MOX_TMV_TinyMenu_Awake() {
    g_TMV_TINYMENU_STATE = MOX_TMV_STATE_MENU;
    StartShowing(MOX_TMV_Now());
}

void MOX_TMV_TinyMenu_Prev() { StartSlide(&g_TMV_TINYMENU_DO_PREV_UNTIL_TIME); }
void MOX_TMV_TinyMenu_Next() { StartSlide(&g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME); }

void MOX_TMV_TinyMenu_Select() {
    if (AnyTimerArmed()) return;
    switch (g_TMV_TINYMENU_SELITEM) {
        case MOX_TMV_ITEM_PLAY: {
            g_TMV_TINYMENU_STATE = MOX_TMV_STATE_RUNNING;
            const uint32_t now = MOX_TMV_Now();
            MOX_TMV_EndPause(now);
            g_TMV_TINYMENU_FADEOUT_UNTIL_TIME = now + kFadeMs;
            g_TMV_TINYMENU_FADEIN_UNTIL_TIME = 0;
            break;
        }
        case MOX_TMV_ITEM_CAMERA:
            g_TMV_TINYMENU_STATE = MOX_TMV_STATE_HIDDEN;
            g_TMV_TINYMENU_FADEOUT_UNTIL_TIME = MOX_TMV_Now() + kFadeMs;
            g_TMV_TINYMENU_FADEIN_UNTIL_TIME = 0;
            break;
        default:
            g_TMV_TINYMENU_STATE = MOX_TMV_STATE_QUIT;
            break;
    }
}

int MOX_TMV_TinyMenu_SetPreviousState(int bPressed) {
    g_TMV_TINYMENU_PREV_PRESSED = bPressed;
    return bPressed;
}

int MOX_TMV_TinyMenu_SetNextState(int bPressed) {
    g_TMV_TINYMENU_NEXT_PRESSED = bPressed;
    return bPressed;
}

void MOX_TMV_TinyMenu_Update() {
    if (!g_TMV_TINYMENU_SHOW) return;
    const MenuLayout& L = Layout();
    const uint16_t usSize = MOX_TMV_CursorSize();
    const uint32_t now = MOX_TMV_Now();

    // Colour pulse: v runs from 176.0 to 255.0 (16.16) and back every 1750 ms; white
    // foreground with alpha 175..254, black background with alpha 88..127.
    uint32_t v = uint32_t(5177344 * (1 + std::sin(now * kTwoPi / kPulsePeriodMs)));
    v = v / 2 + 0xB00000;
    uint32_t ulFore = (v * 255) | 0xFFFFFF;
    uint32_t ulBack = (v * 128) & 0xFF000000;

    if (g_TMV_TINYMENU_FADEIN_UNTIL_TIME < now) g_TMV_TINYMENU_FADEIN_UNTIL_TIME = 0;
    if (g_TMV_TINYMENU_FADEOUT_UNTIL_TIME && g_TMV_TINYMENU_FADEOUT_UNTIL_TIME < now) {
        g_TMV_TINYMENU_FADEOUT_UNTIL_TIME = 0;
        MOX_SetCursorParams(0, usSize, ulFore, ulBack, MOX_TMV_MENU_PICTURE);
        // Closed: the cursor layer goes back to the volume overlay.
        if (g_TMV_TINYMENU_STATE == MOX_TMV_STATE_RUNNING) g_TMV_TINYMENU_SHOW = 0;
        return;
    }
    if (g_TMV_TINYMENU_STATE == MOX_TMV_STATE_HIDDEN && !g_TMV_TINYMENU_FADEOUT_UNTIL_TIME)
        return;

    // Fading: comes in from the left and leaves to the right, alphas scaled by f / 256.
    int dx = 0;
    if (g_TMV_TINYMENU_FADEIN_UNTIL_TIME || g_TMV_TINYMENU_FADEOUT_UNTIL_TIME) {
        const double amp = L.nFadeAmp;
        uint32_t f;
        if (g_TMV_TINYMENU_FADEIN_UNTIL_TIME) {
            const uint32_t r = g_TMV_TINYMENU_FADEIN_UNTIL_TIME - now;
            dx = int(amp * std::cos(r * kHalfPi / kFadeMs) - amp);
            f = 255 - r * 255 / kFadeMs;
        } else {
            const uint32_t r = g_TMV_TINYMENU_FADEOUT_UNTIL_TIME - now;
            dx = int(amp - amp * std::cos(kHalfPi - r * kHalfPi / kFadeMs));
            f = r * 255 / kFadeMs;
        }
        ulFore = ((Alpha(ulFore) * f / 256) << 24) | 0xFFFFFF;
        ulBack = (Alpha(ulBack) * f / 256) << 24;
    }

    if (g_TMV_TINYMENU_DO_PREV_UNTIL_TIME && g_TMV_TINYMENU_DO_PREV_UNTIL_TIME < now) {
        g_TMV_TINYMENU_DO_PREV_UNTIL_TIME = 0;
        g_TMV_TINYMENU_SELITEM = PrevItem(g_TMV_TINYMENU_SELITEM);
    } else if (g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME && g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME < now) {
        g_TMV_TINYMENU_DO_NEXT_UNTIL_TIME = 0;
        g_TMV_TINYMENU_SELITEM = NextItem(g_TMV_TINYMENU_SELITEM);
    }

    Compose(L, now);
    if (uint8_t* pPicture = MOX_TMV_VideoPicture(MOX_TMV_MENU_PICTURE))
        MOX_MEMCPY(pPicture, g_TMV_TINYMENU_BUFFER, MOX_TMV_PICTURE_SIZE);
    MOX_MoveCursor(uint16_t(g_TMV_TINYMENU_POSX + dx), g_TMV_TINYMENU_POSY);
    MOX_SetCursorParams(1, usSize, ulFore, ulBack, MOX_TMV_MENU_PICTURE);
}
