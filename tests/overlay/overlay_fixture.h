// Drives the overlay frame by frame on the virtual clock, records the driver hooks it
// calls, and reads the 2-bit pictures the cursor layer shows.
#ifndef OVERLAY_FIXTURE_H
#define OVERLAY_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_tinymenu_vol.h"
#include "virtual_show.h"

// What the overlay asked of the driver: the volumes it sent and the pause hook calls.
struct HookLog {
    std::vector<int> volumes;  // TinyMenu_VolumeUpdate reads and records the volume
    std::vector<int> pauses;   // TinyMenu_TogglePause arguments
};
extern HookLog g_hookLog;

// Pixel (x, y) of a w-wide bitmap whose rows are packed to whole bytes.
int BitmapPixel(const uint8_t* pBitmap, int w, int x, int y);

class OverlayTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Both overlays for the LCD (onLcd 1) or TV layout.
    void Init(int bOnLcd, int bPalTv);
    // One frame at the current time with this button mask, then ulMs later.
    void Frame(uint32_t ulButtons, uint32_t ulMs = 16);
    // Frames with this mask until the time reaches ulUntil.
    void HoldUntil(uint32_t ulButtons, uint32_t ulUntil);
    // Opens the menu with START and waits until its fade-in is over.
    void OpenMenu();
    // Pixel (x, y) of the picture at a video-memory offset, as the cursor layer reads it:
    // 32 x 32 (LCD) or 64 wide with the even rows first and the odd rows 64 lines on (TV).
    int Pixel(uint32_t ulOffset, bool bLcd, int x, int y) const;
    uint32_t Now() const { return show.ulNowMs; }

    VirtualShow show;
    uint32_t ulPrev = 0;
};

#endif  // OVERLAY_FIXTURE_H
