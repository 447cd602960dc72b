// The overlay fixture: the driver hooks recorded, frames driven on the virtual clock.
#include "overlay_fixture.h"

HookLog g_hookLog;

// The driver's hooks, recorded. Reading the volume clears the overlay's change flag.
void TinyMenu_VolumeUpdate() { g_hookLog.volumes.push_back(MOX_TMV_Vol_GetVolume()); }
void TinyMenu_TogglePause(int bPause) { g_hookLog.pauses.push_back(bPause); }

int BitmapPixel(const uint8_t* pBitmap, int w, int x, int y) {
    const int nRowBytes = (2 * w + 7) / 8;
    return (pBitmap[y * nRowBytes + x / 4] >> (2 * (x % 4))) & 3;
}

void OverlayTest::SetUp() {
    show.ulNowMs = 1000;
    show.Install();
    testing::internal::CaptureStdout();
    ASSERT_EQ(MOX_InitLowLevelAPI("overlay"), MOX_OK);
    testing::internal::GetCapturedStdout();
    g_TMV_ABSOLUTE_TIMER_START = 0;
    g_TMV_ABSOLUTE_TIMER_START_PAUSE = 0;
    g_hookLog = HookLog{};
    Init(1, 0);
    // The first frame sends the starting volume; tests start after it.
    Frame(0);
    g_hookLog = HookLog{};
}

void OverlayTest::TearDown() { MOX_FreeLowLevelAPI(0); }

void OverlayTest::Init(int bOnLcd, int bPalTv) {
    MOX_TMV_Vol_Initialize(bOnLcd, bPalTv);
    MOX_TMV_TinyMenu_Initialize(bOnLcd, bPalTv);
}

void OverlayTest::Frame(uint32_t ulButtons, uint32_t ulMs) {
    MOX_TMV_HandleVolAndTinyMenu(ulButtons, ulPrev);
    ulPrev = ulButtons;
    show.ulNowMs += ulMs;
}

void OverlayTest::HoldUntil(uint32_t ulButtons, uint32_t ulUntil) {
    while (show.ulNowMs < ulUntil) Frame(ulButtons);
}

void OverlayTest::OpenMenu() {
    if (ulPrev) Frame(0);
    Frame(MOX_BTN_START);
    HoldUntil(0, Now() + 340);
}

int OverlayTest::Pixel(uint32_t ulOffset, bool bLcd, int x, int y) const {
    uint8_t* pBase = nullptr;
    MOX_GetVideoBasePtr(&pBase);
    const int nSize = bLcd ? 32 : 64;
    const int nRow = bLcd ? y : (y % 2) * nSize + y / 2;
    return BitmapPixel(pBase + ulOffset + nRow * (nSize / 4), nSize, x, 0);
}
