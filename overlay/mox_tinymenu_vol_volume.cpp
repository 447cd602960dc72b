// The volume overlay: 21 volume steps and a mute flag, shown for two seconds in the cursor
// layer after every volume key press, fading out over the last 240 ms.
#include <initializer_list>

#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "mox_tinymenu_vol_internal.h"
#include "overlay_bitmaps.h"

int g_TMV_VOLUME_INDEX = 7;
int g_TMV_VOLUME_TABLE[MOX_TMV_VOLUME_STEPS];
int g_TMV_MUTE_ENABLE = 0;
int g_TMV_IS_VOLUME_CHANGE = 0;
int g_TMV_IS_VOLUME_SHOW = 0;
uint32_t g_TMV_VOLCTRL_SHOW_UNTIL_TIME = 0;
uint32_t g_TMV_VOLCTRL_TILD_TIME = 0;
uint16_t g_TMV_VOLCTRL_POSX = 0;
uint16_t g_TMV_VOLCTRL_POSY = 0;
int g_TMV_Volume_LCD = 1;

namespace {
constexpr int kMaxStep = MOX_TMV_VOLUME_STEPS - 1;
constexpr uint32_t kShowMs = 2000;
constexpr uint32_t kFadeMs = 240;
constexpr uint32_t kFlashMs = 200;
constexpr uint32_t kForeColor = 0xFFFFFFFF;  // white, opaque
constexpr uint32_t kBackColor = 0x80000000;  // black, half transparent
constexpr uint32_t kDigitW = 11, kDigitH = 13;

const uint8_t* const kDigits[10] = {
    BMP_VOLUME_NUMBER_1, BMP_VOLUME_NUMBER_2, BMP_VOLUME_NUMBER_3, BMP_VOLUME_NUMBER_4,
    BMP_VOLUME_NUMBER_5, BMP_VOLUME_NUMBER_6, BMP_VOLUME_NUMBER_7, BMP_VOLUME_NUMBER_8,
    BMP_VOLUME_NUMBER_9, BMP_VOLUME_NUMBER_10,
};

// Where the pieces of a volume picture go in each layout.
struct VolumeLayout {
    bool bLcd;
    const uint8_t* pCaption;       // caption and bar frame with a full inner bar
    const uint8_t* pMutedCaption;  // caption saying that the sound is muted
    uint32_t ulCaptionW, ulCaptionH;
    uint32_t ulMutedFill, ulSlotFill;  // bytes of transparency under the captions
    uint32_t ulBarX, ulBarW, ulBarY, ulBarH;
    uint32_t ulTensX, ulOnesX, ulDigitY;
};
const VolumeLayout kLcd = {true, BMP_VOLUMEBKG_SMALL, BMP_VOLUMEBKG_MUTED_SMALL, 32, 19,
                           512, 1024, 3, 26, 13, 3, 10, 21, 19};
const VolumeLayout kTv = {false, BMP_VOLUMEBKG_BIG, BMP_VOLUMEBKG_MUTED_BIG, 64, 30,
                          2048, 2048, 4, 56, 20, 5, 42, 53, 32};

uint8_t* Slot(uint8_t* pArea, int j) {
    return pArea + (MOX_TMV_VOLUME_SLOTS - MOX_TMV_MUTED_PICTURE) + j * MOX_TMV_PICTURE_SIZE;
}

// The muted picture and one picture per step: caption, bar filled to the step, and the
// step number with a tens digit from 10 on. pArea is the muted picture's address.
void BuildPictures(const VolumeLayout& L, uint8_t* pArea) {
    const auto put = [&L](uint8_t* pPicture, uint32_t x, uint32_t y, const uint8_t* pBmp,
                          uint32_t w, uint32_t h) {
        MOX_TMV_PutBitmap(pPicture, L.bLcd, x, y, pBmp, w, h);
    };
    MOX_MEMSET(pArea, 0xAA, L.ulMutedFill);
    put(pArea, 0, 0, L.pMutedCaption, L.ulCaptionW, L.ulCaptionH);
    uint8_t* pSlot0 = Slot(pArea, 0);
    MOX_MEMSET(pSlot0, 0xAA, L.ulSlotFill);
    put(pSlot0, 0, 0, L.pCaption, L.ulCaptionW, L.ulCaptionH);

    for (int j : {10, 20}) {
        MOX_MEMCPY(Slot(pArea, j), pSlot0, L.ulSlotFill);
        put(Slot(pArea, j), L.ulTensX, L.ulDigitY, kDigits[j / 10], kDigitW, kDigitH);
    }
    for (int j = 1; j <= kMaxStep; ++j)
        if (j != 10 && j != 20) MOX_MEMCPY(Slot(pArea, j), Slot(pArea, j - 1), L.ulSlotFill);
    for (int j = 0; j <= kMaxStep; ++j)
        put(Slot(pArea, j), L.ulOnesX, L.ulDigitY, kDigits[j % 10], kDigitW, kDigitH);
    // The bar shows j * width / 20 filled pixels: the rest of the inner bar to background.
    for (int j = 0; j < kMaxStep; ++j)
        for (uint32_t y = L.ulBarY; y < L.ulBarY + L.ulBarH; ++y)
            for (uint32_t x = L.ulBarX + j * L.ulBarW / kMaxStep; x < L.ulBarX + L.ulBarW; ++x)
                MOX_TMV_SetPixel(Slot(pArea, j), L.bLcd, x, y, 0);
}

// Common start of the three key operations: nothing while the menu owns the cursor
// layer, else two more seconds of the picture.
bool AcceptKey(uint32_t* pNow) {
    if (g_TMV_TINYMENU_SHOW) return false;
    *pNow = MOX_TMV_Now();
    g_TMV_VOLCTRL_SHOW_UNTIL_TIME = *pNow + kShowMs;
    return true;
}

// A volume key: ends a mute, else steps by nDelta or flashes at the limits.
void StepVolume(int nDelta) {
    uint32_t now = 0;
    if (!AcceptKey(&now)) return;
    if (g_TMV_MUTE_ENABLE) {
        g_TMV_MUTE_ENABLE = 0;
        g_TMV_IS_VOLUME_CHANGE = 1;
        return;
    }
    const int nStep = g_TMV_VOLUME_INDEX + nDelta;
    if (nStep < 0 || nStep > kMaxStep) {
        g_TMV_VOLCTRL_TILD_TIME = now + kFlashMs;
        return;
    }
    g_TMV_VOLUME_INDEX = nStep;
    g_TMV_IS_VOLUME_CHANGE = 1;
}
}  // namespace

void MOX_TMV_Vol_Initialize(int bOnLcd, int bPalTv) {
    g_TMV_Volume_LCD = bOnLcd;
    g_TMV_VOLCTRL_POSX = bOnLcd ? 240 : 540;
    g_TMV_VOLCTRL_POSY = bOnLcd ? 195 : (bPalTv ? 219 : 179);
    g_TMV_VOLCTRL_SHOW_UNTIL_TIME = 0;
    g_TMV_VOLCTRL_TILD_TIME = 0;
    g_TMV_VOLUME_INDEX = 7;
    g_TMV_IS_VOLUME_CHANGE = 1;
    g_TMV_IS_VOLUME_SHOW = 0;
    g_TMV_MUTE_ENABLE = 0;
    for (int i = 0; i < MOX_TMV_VOLUME_STEPS; ++i) g_TMV_VOLUME_TABLE[i] = i * 128 / kMaxStep;
    if (uint8_t* pArea = MOX_TMV_VideoPicture(MOX_TMV_MUTED_PICTURE))
        BuildPictures(bOnLcd ? kLcd : kTv, pArea);
}

void MOX_TMV_Vol_Mute() {
    uint32_t now = 0;
    if (!AcceptKey(&now) || g_TMV_MUTE_ENABLE) return;
    g_TMV_MUTE_ENABLE = 1;
    g_TMV_IS_VOLUME_CHANGE = 1;
}

void MOX_TMV_Vol_DecVolume() { StepVolume(-1); }
void MOX_TMV_Vol_IncVolume() { StepVolume(+1); }

int MOX_TMV_Vol_Update() {
    if (g_TMV_TINYMENU_SHOW) {
        // A picture cut short by the menu does not come back after it.
        g_TMV_VOLCTRL_SHOW_UNTIL_TIME = 0;
        return g_TMV_IS_VOLUME_CHANGE;
    }
    const uint16_t usSize = MOX_TMV_CursorSize();
    const uint32_t now = MOX_TMV_Now();
    if (now < g_TMV_VOLCTRL_SHOW_UNTIL_TIME) {
        uint32_t ulFore = kForeColor;
        uint32_t ulBack = kBackColor;
        const uint32_t ulFlashLeft = g_TMV_VOLCTRL_TILD_TIME - now;
        const uint32_t ulShowLeft = g_TMV_VOLCTRL_SHOW_UNTIL_TIME - now;
        if (g_TMV_VOLCTRL_TILD_TIME > now && ulFlashLeft < kFlashMs) {
            // The foreground dims to half over 100 ms and comes back over the next 100.
            const uint32_t f = ulFlashLeft >= kFlashMs / 2
                                   ? ulFlashLeft * 65536 / kFlashMs
                                   : 65536 - ulFlashLeft * 65536 / kFlashMs;
            ulFore = (f * 0xFF00) | 0xFFFFFF;
        } else if (ulShowLeft < kFadeMs) {
            const uint32_t b = ulShowLeft * 65536 / kFadeMs;
            ulFore = (b * 0xFF00) | 0xFFFFFF;
            ulBack = (b * 0x8000) & 0xFF000000;
        }
        const uint32_t ulPicture =
            g_TMV_MUTE_ENABLE ? MOX_TMV_MUTED_PICTURE
                              : MOX_TMV_VOLUME_SLOTS + g_TMV_VOLUME_INDEX * MOX_TMV_PICTURE_SIZE;
        MOX_MoveCursor(g_TMV_VOLCTRL_POSX, g_TMV_VOLCTRL_POSY);
        MOX_SetCursorParams(1, usSize, ulFore, ulBack, ulPicture);
        g_TMV_IS_VOLUME_SHOW = 1;
    } else if (g_TMV_IS_VOLUME_SHOW) {
        MOX_SetCursorParams(0, usSize, kForeColor, kBackColor, MOX_TMV_MUTED_PICTURE);
        g_TMV_IS_VOLUME_SHOW = 0;
    }
    return g_TMV_IS_VOLUME_CHANGE;
}

int MOX_TMV_Vol_GetVolume() {
    g_TMV_IS_VOLUME_CHANGE = 0;
    return g_TMV_MUTE_ENABLE ? 0 : g_TMV_VOLUME_TABLE[g_TMV_VOLUME_INDEX];
}
