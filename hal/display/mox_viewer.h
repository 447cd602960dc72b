// Watching and inspecting the display while a program runs: keys that freeze and step
// the program's frames, hide single layers from the composed picture, show the layer
// records as text over it and take screenshots. The window backends feed the key presses in; the
// driver takes the frame commands once per frame; the compositor applies the hidden
// layers. None of it changes the program's layer records.
#ifndef MOX_VIEWER_H
#define MOX_VIEWER_H

#include <cstdint>

// Commands a key press gives; several may be pending at once.
enum : uint32_t {
    MOX_VIEW_FREEZE = 1u << 0,      // freeze, or resume a frozen show
    MOX_VIEW_STEP = 1u << 1,        // one frame further while frozen
    MOX_VIEW_RECORDS = 1u << 2,     // layer records as text on the debug console, or off
    MOX_VIEW_SCREENSHOT = 1u << 3,  // write the next presented frame to a file
};

// Layers of the composed picture, one bit each (the hidden-layer mask).
enum : uint32_t {
    MOX_LAYER_YUV_A = 1u << 0,
    MOX_LAYER_YUV_B = 1u << 1,
    MOX_LAYER_RGB_1 = 1u << 2,  // regions 1..5: MOX_LAYER_RGB_1 << (region - 1)
    MOX_LAYER_OSD = 1u << 7,
    MOX_LAYER_SPU = 1u << 8,
    MOX_LAYER_CURSOR = 1u << 9,
    MOX_LAYER_ALL = (1u << 10) - 1,
};

// A key press: adds the commands to the pending ones.
void MOX_Viewer_Press(uint32_t ulCommands);
// The frame commands pressed since the last call (freeze, step, records), now taken.
uint32_t MOX_Viewer_TakeFrameCommands();

// Layers left out of every composed frame; toggling flips the given bits.
void MOX_Viewer_ToggleLayers(uint32_t ulLayers);
uint32_t MOX_Viewer_HiddenLayers();

// Whether a screenshot is pending; taking it clears it.
int MOX_Viewer_TakeScreenshotRequest();

// (Window builds only.) Called with every presented frame (blue, green, red, rows nPitch bytes apart): when a
// screenshot is pending, writes it into the current folder as vorlane_shot_NNNN.bmp with
// the first number whose name is free, never replacing a file or writing through a link.
// Returns 1 when a screenshot was written, 0 when none was pending, -1 on failure (said
// on standard error).
int MOX_Viewer_PresentFrame(const uint8_t* pBGR, int nWidth, int nHeight, int nPitch);
// The name the last screenshot was written under ("" before the first).
const char* MOX_Viewer_LastScreenshot();

// Writes the current layer records as text on the viewer's page (which regions are on,
// their windows, blending, key colour, scalers, priority, OSD, SPU, cursor), shown over
// the next presented frame.
void MOX_Viewer_PrintRecords();

// The viewer's page: lines of text (up to 25 of 40 characters; longer ones are cut, '\n'
// ends a line) painted over the next presented frame only, so a page that is not printed
// again is gone from the frame after. The first line is the heading.
void MOX_Viewer_ClearPage();
void MOX_Viewer_PagePrint(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
// Whether the keyboard gives key events instead of the buttons: said on every frame.
void MOX_Viewer_SetKeyEventMode(int bOn);
// Called by the window backends with every composed frame (blue, green, red, rows nPitch
// bytes apart) before it is presented: paints the page, if one was printed since the last
// call, and the key-event note over it, scaled like the picture's pixels (1 on the LCD, 2
// on TV), each line on a darkened backing.
void MOX_Viewer_PaintOver(uint8_t* pBGR, int nWidth, int nHeight, int nPitch);

// Forgets every pending command and shows every layer again.
void MOX_Viewer_Reset();

#endif  // MOX_VIEWER_H
