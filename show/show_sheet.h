// The show's display: the three display modes it plays in and where the parts and the
// overlay keep their pictures in the 8 MiB of video memory.
#ifndef DEMO_DISPLAY_H
#define DEMO_DISPLAY_H

#include <cstdint>

// Display modes: the LCD, NTSC TV (360 x 240 RGB) and PAL TV (360 x 288 RGB).
constexpr int DEMO_MODE_LCD = 0;
constexpr int DEMO_MODE_NTSC = 12;
constexpr int DEMO_MODE_PAL = 26;

// Video memory, low to high:
// - the YUY2 backgrounds, one 360 x 288 picture with every line doubled for TV each,
//   uploaded at Init;
constexpr uint32_t DEMO_VM_BACKGROUND_BYTES = 1440 * 288;
constexpr uint32_t DEMO_VM_PLASMA_BACKGROUND = 0x000000;
constexpr uint32_t DEMO_VM_CURLIFRACT_BACKGROUND = 0x070000;
constexpr uint32_t DEMO_VM_SCROLLER_BACKGROUND = 0x0E0000;
// - the three RGB565 draw buffers of 360 x 288 pixels that the parts rotate through;
constexpr uint32_t DP_DRAW_BUFFER_BYTES = 360 * 288 * 2;
constexpr uint32_t DP_DRAW_BUFFER[3] = {0x220000, 0x220000 + DP_DRAW_BUFFER_BYTES,
                                        0x220000 + 2 * DP_DRAW_BUFFER_BYTES};
// - the overlay's cursor pictures, from here to the end of video memory.
constexpr uint32_t DEMO_VM_OVERLAY_PICTURES = 0x7F4800;

static_assert(DEMO_VM_PLASMA_BACKGROUND + DEMO_VM_BACKGROUND_BYTES <=
                      DEMO_VM_CURLIFRACT_BACKGROUND &&
                  DEMO_VM_CURLIFRACT_BACKGROUND + DEMO_VM_BACKGROUND_BYTES <=
                      DEMO_VM_SCROLLER_BACKGROUND &&
                  DEMO_VM_SCROLLER_BACKGROUND + DEMO_VM_BACKGROUND_BYTES <= DP_DRAW_BUFFER[0] &&
                  DP_DRAW_BUFFER[2] + DP_DRAW_BUFFER_BYTES <= DEMO_VM_OVERLAY_PICTURES,
              "the show's pictures do not overlap in video memory");

#endif  // DEMO_DISPLAY_H
