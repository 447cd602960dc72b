// The show sheet: every fact of the show written once. Its length, its parts' windows on
// the show's clock (and the timeline's stored order), the outputs it plays on with their
// display modes and names, and where its pictures live in the 8 MiB of video memory.
//
// The rows of the X-macro tables stand one to a line, "X(...)" with plain words and
// numbers, and the length is a plain #define: make, CMake and the scripts read them
// through scripts/show-sheet, so a new row reaches them too. Needs nothing but <stdint.h>: the second CPU's program includes it.
#ifndef SHOW_SHEET_H
#define SHOW_SHEET_H

#include <stdint.h>

// The show's length: its clock runs from 0 to VORLANE_SHOW_MS - 1 milliseconds.
#define VORLANE_SHOW_SECONDS 82
#define VORLANE_SHOW_MS (VORLANE_SHOW_SECONDS * 1000)

// The parts in playing order: identifier, name, entry-point stem (MOX_DP_<stem>_Reset,
// _Init, _Paint), the millisecond it starts at, the row the part takes in the timeline's
// stored order (the order of the Reset calls and the per-frame test, and after the splash
// of the Init calls), and the part's name in prose. Each part ends where the next begins,
// the last with the show.
#define VORLANE_SHEET_PARTS(X)                                    \
    X(SPLASH, splash, SplashMox, 0, 0, "splash")                  \
    X(DOTMORPH, dotmorph, DotMorph, 11000, 5, "dot morph")        \
    X(PLASMA, plasma, Plasma, 21000, 2, "plasma")                 \
    X(CURLIFRACT, curlifract, CurliFract, 35000, 1, "curlicue")   \
    X(SCROLLER, scroller, Scroller, 47000, 4, "scroller")         \
    X(ROTOZOOMER, rotozoomer, Rotozoomer, 67000, 3, "rotozoomer")

// The outputs the show plays on: name, the display mode it plays in there, and the
// output's label. LCD 320 x 240 RGB; NTSC TV 360 x 240; PAL TV 360 x 288.
#define VORLANE_SHEET_OUTPUTS(X) \
    X(lcd, 0, LCD)               \
    X(ntsc, 12, NTSC)            \
    X(pal, 26, PAL)

constexpr uint32_t DEMO_LAST_CLOCK_MS = VORLANE_SHOW_MS - 1;

// A sheet number as text, for fixed texts: VORLANE_SHEET_TEXT(VORLANE_SHOW_SECONDS) is "82".
#define VORLANE_SHEET_TEXT_(x) #x
#define VORLANE_SHEET_TEXT(x) VORLANE_SHEET_TEXT_(x)

// Frames a whole show presents at ulFps: every frame whose clock is inside the show, and
// the first one past it, on which the show ends.
constexpr uint32_t VorlaneShowFrames(uint32_t ulFps) {
    return uint32_t((uint64_t(VORLANE_SHOW_MS) * ulFps + 999) / 1000) + 1;
}

// What the show does with the handheld's buttons, and so with the desktop keys that stand
// for them: the button (MOX_BTN_<button>) and what it does. Neighbouring rows that do the
// same are told together. The help texts, the README's table and the web page's list of
// keys are made from these rows and the desktop's key map.
#define VORLANE_SHEET_CONTROLS(X)                                             \
    X(VOLUP, "volume up")                                                     \
    X(VOLDOWN, "volume down; both volume keys together mute")                 \
    X(START, "pauses the show and opens the menu; in the menu selects")       \
    X(LEFT, "move through the menu")                                          \
    X(RIGHT, "move through the menu")                                         \
    X(SELECT, "move through the menu")                                        \
    X(B, "selects the shown menu item while held")                            \
    X(QUIT, "ends the show")

#define VORLANE_OUTPUT_MODE(name, mode, label) constexpr int DEMO_MODE_##label = mode;
VORLANE_SHEET_OUTPUTS(VORLANE_OUTPUT_MODE)
#undef VORLANE_OUTPUT_MODE

// Video memory, low to high:
// - the YUY2 backgrounds, one 360 x 288 picture with every line doubled for TV each,
//   uploaded at Init;
constexpr uint32_t DEMO_VM_BACKGROUND_BYTES = 1440 * 288;
constexpr uint32_t DEMO_VM_PLASMA_BACKGROUND = 0x000000;
constexpr uint32_t DEMO_VM_CURLIFRACT_BACKGROUND = 0x070000;
constexpr uint32_t DEMO_VM_SCROLLER_BACKGROUND = 0x0E0000;
// - the second core's three sprite buffers (its job's destinations 0, 1 and anything
//   else), each room for an OSD region header and a 360 x 288 16-bit picture;
constexpr uint32_t DEMO_VM_SPRITE_BUFFER_BYTES = 0x33000;
constexpr uint32_t DEMO_VM_SPRITE_BUFFER[3] = {0x150000, 0x183000, 0x1B6000};
// - the three RGB565 draw buffers of 360 x 288 pixels that the parts rotate through;
constexpr uint32_t DP_DRAW_BUFFER_BYTES = 360 * 288 * 2;
constexpr uint32_t DP_DRAW_BUFFER[3] = {0x220000, 0x220000 + DP_DRAW_BUFFER_BYTES,
                                        0x220000 + 2 * DP_DRAW_BUFFER_BYTES};
// - the overlay's cursor pictures, from here to the end of video memory (8 MiB).
constexpr uint32_t DEMO_VM_OVERLAY_PICTURES = 0x7F4800;
constexpr uint32_t DEMO_VM_END = 0x800000;

// The map as one list, low to high, for the overlap check.
struct DemoVideoBlock {
    uint32_t ulOffset, ulBytes;
};
constexpr DemoVideoBlock DEMO_VIDEO_MAP[] = {
    {DEMO_VM_PLASMA_BACKGROUND, DEMO_VM_BACKGROUND_BYTES},
    {DEMO_VM_CURLIFRACT_BACKGROUND, DEMO_VM_BACKGROUND_BYTES},
    {DEMO_VM_SCROLLER_BACKGROUND, DEMO_VM_BACKGROUND_BYTES},
    {DEMO_VM_SPRITE_BUFFER[0], DEMO_VM_SPRITE_BUFFER_BYTES},
    {DEMO_VM_SPRITE_BUFFER[1], DEMO_VM_SPRITE_BUFFER_BYTES},
    {DEMO_VM_SPRITE_BUFFER[2], DEMO_VM_SPRITE_BUFFER_BYTES},
    {DP_DRAW_BUFFER[0], DP_DRAW_BUFFER_BYTES},
    {DP_DRAW_BUFFER[1], DP_DRAW_BUFFER_BYTES},
    {DP_DRAW_BUFFER[2], DP_DRAW_BUFFER_BYTES},
    {DEMO_VM_OVERLAY_PICTURES, DEMO_VM_END - DEMO_VM_OVERLAY_PICTURES},
};
constexpr bool DemoVideoMapInOrder() {
    uint32_t ulEnd = 0;
    for (const DemoVideoBlock& b : DEMO_VIDEO_MAP) {
        if (b.ulOffset < ulEnd) return false;
        ulEnd = b.ulOffset + b.ulBytes;
    }
    return ulEnd <= DEMO_VM_END;
}
static_assert(DemoVideoMapInOrder(), "the show's pictures do not overlap in video memory");

#endif  // SHOW_SHEET_H
