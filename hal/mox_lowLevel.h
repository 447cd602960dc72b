// The MOX_ hardware abstraction interface: the handheld's display controller, input,
// clock, blitter, second CPU and platform services, as the demo and programs built on the
// library reach them (sound goes through libmikmod, not through this interface).
//
// Two backends implement every function here: hal/desktop (a software model of the
// handheld's display controller in an SDL 1.2 window) and hal/gp2x (the handheld's
// hardware). Each program links exactly one of them; the helpers marked as shared are
// built once on top of either.
//
// Conventions: every function returns an int status (MOX_OK on success) unless noted and
// hands results back through pointer out-parameters. A null out-pointer is refused with
// MOX_ERR_FAILED: nothing is written and nothing is used up (no event taken, no frame
// counted). Offsets are byte offsets into the 8 MiB of video memory. All functions are for
// the main thread only, unless noted.
#ifndef MOX_LOWLEVEL_H
#define MOX_LOWLEVEL_H

#include <cstddef>
#include <cstdint>

#include "mox_dualCore.h"
#include "mox_videoMemory.h"

// ---------------------------------------------------------------------------------------
// Status codes
// ---------------------------------------------------------------------------------------
enum {
    MOX_OK = 0,
    MOX_ERR_FAILED = 1,
    MOX_ERR_NOT_AVAILABLE = 2,  // the service does not exist on this build
    MOX_ERR_BAD_DEPTH = 4,      // MOX_SetDisplayMode: colour depth not 4, 8, 16 or 24
    MOX_LED_OFF = 5,
    MOX_LED_ON = 6,
    MOX_HID_NO_DEVICE = 7,
    MOX_HID_NO_EVENT = 8,
    MOX_HID_EVENT = 10,
    MOX_CC_QUEUE_FULL = 11,  // MOX_CC_ queueing calls (handheld): no room in the caption queue
};

// ---------------------------------------------------------------------------------------
// Button mask (one bit per button, set = held)
// ---------------------------------------------------------------------------------------
enum : uint32_t {
    MOX_BTN_UP = 0x1,
    MOX_BTN_UPLEFT = 0x2,
    MOX_BTN_LEFT = 0x4,
    MOX_BTN_DOWNLEFT = 0x8,
    MOX_BTN_DOWN = 0x10,
    MOX_BTN_DOWNRIGHT = 0x20,
    MOX_BTN_RIGHT = 0x40,
    MOX_BTN_UPRIGHT = 0x80,
    MOX_BTN_START = 0x100,
    MOX_BTN_SELECT = 0x200,
    MOX_BTN_L = 0x400,
    MOX_BTN_R = 0x800,
    MOX_BTN_A = 0x1000,
    MOX_BTN_B = 0x2000,
    MOX_BTN_X = 0x4000,
    MOX_BTN_Y = 0x8000,
    MOX_BTN_VOLDOWN = 0x10000,
    MOX_BTN_VOLUP = 0x20000,
    MOX_BTN_PUSH = 0x40000,
    MOX_BTN_QUIT = 0x80000,  // ends the show
};

// Video memory and dual-core memory sizes: mox_dualCore.h.
constexpr uint32_t MOX_MAX_DISPLAY_MODE = 32;

// What a display mode drives: modes 0-4 the LCD (320 x 240), 5-18 NTSC TV (720 x 480),
// 19-32 PAL TV (720 x 576). Every test of a mode's output goes through these.
enum MOX_DisplayOutput { MOX_OUTPUT_LCD, MOX_OUTPUT_NTSC, MOX_OUTPUT_PAL };
constexpr uint32_t MOX_LAST_LCD_MODE = 4;
constexpr uint32_t MOX_LAST_NTSC_MODE = 18;
constexpr MOX_DisplayOutput MOX_GetDisplayOutput(uint32_t ulDisplayMode) {
    return ulDisplayMode <= MOX_LAST_LCD_MODE    ? MOX_OUTPUT_LCD
           : ulDisplayMode <= MOX_LAST_NTSC_MODE ? MOX_OUTPUT_NTSC
                                                 : MOX_OUTPUT_PAL;
}
constexpr bool MOX_IsLCDMode(uint32_t ulDisplayMode) {
    return MOX_GetDisplayOutput(ulDisplayMode) == MOX_OUTPUT_LCD;
}
constexpr bool MOX_IsNTSCMode(uint32_t ulDisplayMode) {
    return MOX_GetDisplayOutput(ulDisplayMode) == MOX_OUTPUT_NTSC;
}
constexpr bool MOX_IsPALMode(uint32_t ulDisplayMode) {
    return MOX_GetDisplayOutput(ulDisplayMode) == MOX_OUTPUT_PAL;
}

// ---------------------------------------------------------------------------------------
// Library lifecycle, display modes and video memory
// ---------------------------------------------------------------------------------------

// Prints "Hardware GP2X Library v1.01", resets the layer model, allocates the dual-core
// memory and video memory, and opens the display (desktop: a 320 x 240 window titled
// szCaption). Returns MOX_ERR_FAILED when any of that fails.
int MOX_InitLowLevelAPI(const char* szCaption);
// Stops the second core and releases everything MOX_InitLowLevelAPI obtained. Safe to call
// twice. bReturnToMenu: handheld only, hands control back to the system menu.
int MOX_FreeLowLevelAPI(int bReturnToMenu);
// Why the last MOX_InitLowLevelAPI failed, as one line of text.
const char* MOX_GetInitError();
// Current display mode (0..32) and RGB colour depth (4, 8, 16 or 24).
int MOX_GetDisplayMode(uint32_t* pulDisplayMode, int* pnColorBitDepth);
// Switches the output (modes 0-4 LCD 320x240, 5-18 NTSC 720x480, 19-32 PAL 720x576) and
// the logical RGB size; switches off both YUV regions, the cursor and RGB regions 1-4 and
// enables region 5. Modes above 32 are rejected with MOX_ERR_FAILED and change nothing, a
// colour depth other than 4, 8, 16 or 24 with MOX_ERR_BAD_DEPTH, changing nothing.
// Handheld: the OSD, SPU and gamma correction are switched off too; widths are
// rounded up to a multiple of 8 (modes 15-18, 29-32); MOX_ERR_FAILED also tells that the
// TV encoder did not answer (the display controller is switched all the same).
int MOX_SetDisplayMode(uint32_t ulDisplayMode, int nColorBitDepth);
// TV output: non-zero interlaced, 0 progressive. Desktop: no effect. Handheld:
// MOX_ERR_FAILED on LCD modes, or when the TV encoder did not answer within a few hundred
// milliseconds (the display controller is switched all the same).
int MOX_SetTvInterlace(int bInterlace);
// The main CPU's pointer to the start of video memory (null before MOX_InitLowLevelAPI).
int MOX_GetVideoBasePtr(uint8_t** ppVideoBase);
// The main CPU's pointer to a video-memory offset; null before start-up and for offsets
// past video memory.
uint8_t* MOX_GetVideoPtrOn920(uint32_t ulOffset);
// Logical size of the RGB layer in the current mode.
int MOX_GetDisplaySize(int* pnWidth, int* pnHeight);
// Start of the RGB layer's pixels; rounded down to a multiple of 4.
int MOX_SetRGBStartAddress(uint32_t ulOffset);

// ---------------------------------------------------------------------------------------
// Display layer setters. They store their values (desktop) or program the controller
// (handheld). Region numbers outside 1..5 and table ranges past 256 entries are rejected
// with MOX_ERR_FAILED and write nothing. Columns are output pixels; lines are output lines
// on the LCD and field lines on TV (0..239 NTSC, 0..287 PAL).
// ---------------------------------------------------------------------------------------

// YUV region A (bRegionA non-zero) or B, stored whole, also when disabling (bEnable 0).
// The region covers columns usStartX..usEndX (inclusive); its top sub-plane lines
// usStartY..usSplitY - 1 and its bottom sub-plane usSplitY..usEndY - 1 (usSplitY equal to
// usEndY leaves the bottom one empty). Each sub-plane reads YUY2 words (two pixels a word)
// from its own video-memory offset, source lines usSourceWidth pixels (2 x usSourceWidth
// bytes) apart, left to right and top to bottom unless mirrored (MirrorH: right to left,
// the offset addressing the rightmost word of the first line) or flipped (FlipV: bottom to
// top, the offset addressing the last line). Offsets are kept as given, not rounded.
int MOX_SetYUVVideoPlane(int bRegionA, int bEnable, uint16_t usStartX, uint16_t usStartY,
                         uint16_t usEndX, uint16_t usEndY, uint16_t usSplitY,
                         uint16_t usSourceWidth, uint32_t ulTopOffset, int bTopMirrorH,
                         int bTopFlipV, uint32_t ulBottomOffset, int bBottomMirrorH,
                         int bBottomFlipV);
// Writes the 12-byte header of one OSD area at ulOffset (rounded down to a multiple of 4);
// the area's pixels follow it. ulNextHeaderOffset: the next area of the chain; one above
// 0x7FFFFF (past video memory, e.g. 0xFFFFFFFF) marks this area as the chain's last.
// Columns usStartX..usEndX inclusive, lines usStartY..usEndY - 1 (start values 10 bits,
// end values 11). usBitsPerPixel 4 or 8, any other value 2. bRLE: run-length coded data.
// bUseRegionAlpha: usRegionAlpha (0..15, 15 opaque) for the whole area instead of each
// palette entry's alpha. bTransparency: pixels of ucTransparentIndex are not drawn.
int MOX_WriteOSDHeader(uint32_t ulOffset, uint32_t ulNextHeaderOffset, uint16_t usStartX,
                       uint16_t usStartY, uint16_t usEndX, uint16_t usEndY,
                       uint16_t usBitsPerPixel, int bRLE, int bUseRegionAlpha,
                       int bTransparency, uint16_t usRegionAlpha, uint8_t ucTransparentIndex);

// Copies usCount entries 0x00RRGGBB into the RGB palette (4- and 8-bit pixels) from
// usStartIndex on.
int MOX_SetPalette(uint16_t usStartIndex, const uint32_t* pulColors, uint16_t usCount);
// Colour key as 0x00BBGGRR.
int MOX_SetRGBRegionColorKey(uint32_t ulColorKey);
// Region 1..5 (5 = whole screen, whose coordinates are stored but not used) over columns
// usStartX..usEndX and lines usStartY..usEndY, all inclusive. An enabled region 1-4 shows
// the RGB pixels inside it when bShow is non-zero and hides them otherwise; outside
// regions 1-4 the layer shows only when region 5 is enabled and shown. usBlendMode:
// 0 opaque, 1 colour key, 2/3 alpha; usAlpha 0..15 (15 opaque) in every mode but 0.
int MOX_SetRGBRegionOperation(int nRegion, int bEnable, int bShow, uint16_t usBlendMode,
                              uint16_t usAlpha, uint16_t usStartX, uint16_t usStartY,
                              uint16_t usEndX, uint16_t usEndY);
// One sub-plane's steps (bTop non-zero: top) in 1/1024 of a source pixel (line) per output
// pixel (line): 1024 is 1:1, 512 shows each source pixel twice. They start at 0 and must
// be set before a region is shown.
int MOX_SetYUVVideoPlaneScaler(int bRegionA, int bTop, uint16_t usHScale, uint16_t usVScale);
// Non-zero: region A is drawn over region B (the start-up setting).
int MOX_SetYUVVideoPlanePriority(int bRegionAOnTop);
// Luma adjustment of the YUV layer: brightness added to Y (start-up 0).
int MOX_SetYUVBrightness(int8_t scBrightness);
// Luma gain (ucContrast + 8) / 8, ucContrast 0..7 (start-up 0: unchanged).
int MOX_SetYUVContrast(uint8_t ucContrast);
// Hue turn (ucHue / 256 of a turn) and saturation (128 = unchanged) of one chroma quadrant
// (low 2 bits of nQuadrant: 0 Cb >= 0 and Cr >= 0, 1 Cb < 0 and Cr >= 0, 2 both < 0,
// 3 Cb >= 0 and Cr < 0). A uniform adjustment sets all four.
int MOX_SetYUVSaturationAndHUE(int nQuadrant, uint8_t ucSaturation, uint8_t ucHue);
// The OSD layer on or off and the first header of each field's chain (the LCD draws only
// the even one). The offsets are followed exactly as stored.
int MOX_SetOSDPlane(int bEnable, uint32_t ulEvenFieldHeaderOffset,
                    uint32_t ulOddFieldHeaderOffset);
// Entries 0xYYUUVV with alpha in bits 28-31.
int MOX_SetOSDPalette(uint16_t usStartIndex, const uint32_t* pulYUVA, uint16_t usCount);
// usSize 32 selects the 32 x 32 cursor, any other value 64 x 64. Colours 0x00BBGGRR with
// alpha 0..15 in bits 28-31; the 2-bit picture at ulBitmapOffset (rounded down to a
// multiple of 4) has rows of size / 4 bytes, twice as many rows on TV (even field first).
int MOX_SetCursorParams(int bEnable, uint16_t usSize, uint32_t ulForeColor,
                        uint32_t ulBackColor, uint32_t ulBitmapOffset);
// Top left pixel of the cursor (usY in field lines on TV).
int MOX_MoveCursor(uint16_t usX, uint16_t usY);
// Gamma correction on or off, and usCount entries of its table from usStartIndex on: the
// entry for a component's input level gives red in bits 0-7, green 8-15, blue 16-23.
int MOX_EnableGamma(int bEnable);
int MOX_SetGamma(uint16_t usStartIndex, const uint32_t* pulEntries, uint16_t usCount);

// Sub-picture layer: run-length coded four-colour pictures (blocks in video memory, words
// big-endian). Offsets are used rounded down to a multiple of 4.
int MOX_SetSPUPlane(int bEnable, int bOnTopOfOSD, int bHighlight, uint32_t ulBaseCmdOffset,
                    uint32_t ulHighlightInfoOffset);
// One of the 16 palette entries (YUY2 word: Y from byte 0, U byte 1, V byte 3). An index
// above 15 is rejected with MOX_ERR_FAILED.
int MOX_SetSPUColor(uint16_t usIndex, uint32_t ulYUY2);
// Writes the 7-word base command block; the output width is filled in from the display
// mode. usColors / usContrasts: four 4-bit palette indices / alphas, pixel code k in bits
// 4k..4k+3. A block that would not fit in video memory is rejected with MOX_ERR_FAILED.
int MOX_WriteSPUBaseCmd(uint32_t ulOffset, int bUseChangeCmds, uint32_t ulChangeCmdOffset,
                        uint16_t usColors, uint16_t usContrasts, uint16_t usStartY,
                        uint16_t usEndY, uint32_t ulEvenFieldDataOffset,
                        uint32_t ulOddFieldDataOffset);
// Writes one change command of usCount (0..15) column entries for lines
// [usStartY, usEndY), followed by the list terminator when bLast. The next command goes
// 4 + 8 usCount bytes further on. A count above 15, missing arrays or a command that would
// not fit in video memory are rejected with MOX_ERR_FAILED.
int MOX_WriteSPUChangeCmd(uint32_t ulOffset, int bLast, uint16_t usStartY, uint16_t usEndY,
                          uint16_t usCount, const uint16_t* pusStartX, const uint16_t* pusEndX,
                          const uint16_t* pusColors, const uint16_t* pusContrasts);
// Writes the 3-word highlight block (columns, lines, colour and contrast sets).
int MOX_WriteSPUHighlightInfo(uint32_t ulOffset, uint16_t usStartX, uint16_t usStartY,
                              uint16_t usEndX, uint16_t usEndY, uint16_t usColors,
                              uint16_t usContrasts);

// ---------------------------------------------------------------------------------------
// Composition: the desktop composes the layers into the window and presents it.
// ---------------------------------------------------------------------------------------
// Composes every layer of the current records and video memory into the window (24-bit,
// bytes blue, green, red), presents it, then sleeps 2 ms. MOX_ERR_FAILED when the library
// is not running. Handheld: the display controller shows video memory by itself; MOX_OK
// while the library runs.
int MOX_LowLevelAPI_SoftRender();

// ---------------------------------------------------------------------------------------
// Timing and input
// ---------------------------------------------------------------------------------------
// Milliseconds of the backend's clock (desktop: SDL's, or the test hooks' when installed;
// handheld: the real-time clock, counted from its first reading).
int MOX_GetTime(uint32_t* pulMilliseconds);
// Frame timing (shared by both backends): MOX_ResetFrameTime sets the frame count to 0;
// MOX_GetFrameTime counts one more frame and writes the milliseconds since the first frame
// counted after the reset (0 for that one); MOX_GetFrameCount writes the frames counted.
int MOX_ResetFrameTime();
int MOX_GetFrameCount(uint32_t* pulFrameCount);
int MOX_GetFrameTime(uint32_t* pulMilliseconds);
// Waits ulMilliseconds on the backend's clock (desktop: through the test hooks when
// installed). Handheld: MOX_ERR_FAILED at once when the library is not running.
int MOX_DelayMS(uint32_t ulMilliseconds);
// Waits for the LCD's horizontal sync line to go high and returns as it falls again;
// MOX_WaitHSync2 waits for it to go low and returns at its rising edge. Desktop: these
// and the waits below return at once (no beam, and blits finish within their call).
int MOX_WaitHSync();
int MOX_WaitHSync2();
// Waits for the next vertical sync and returns as it ends: on the LCD the sync line's next
// high phase, on TV the display controller's next blank. MOX_WaitVSync2: the LCD sync
// line's next low phase, returning at its rising edge. Handheld: at once when the library
// is not running.
int MOX_WaitVSync();
int MOX_WaitVSync2();
// Waits until the blitter (bRotator 0) or the rotator (non-zero) has finished.
int MOX_WaitHwBlitter(int bRotator);
// Handles at most one window event and writes the button mask.
int MOX_GetGP2XInputState(uint32_t* pulButtons);
// Linux-style key events (type 1, key code, value 1 pressed / 0 released).
int MOX_GetHIDEvent(uint16_t usDevice, uint16_t* pusType, uint16_t* pusCode,
                    uint32_t* pulValue);
// Handheld: closes the event devices, then (bOpen non-zero) opens /dev/input/event0, 1,
// ... up to the first missing one. Desktop: MOX_ERR_NOT_AVAILABLE.
int MOX_HIDDetection(int bOpen);
// MOX_ERR_NOT_AVAILABLE without a touch screen; handheld: MOX_ERR_FAILED, writing
// nothing, when no whole reading arrived.
int MOX_GetTouchScreen(uint16_t* pusX, uint16_t* pusY, uint16_t* pusPressure);
// Desktop: the worker of the two readers above. Takes at most one window event; returns 1
// when bGP2XMode equals the current mode (1 button mode, 0 keyboard mode). Handheld (no
// window): writes zeros, returns 0.
int MOX_WinReadSDLEvent(int bGP2XMode, uint32_t* pulButtons, uint16_t* pusType,
                        uint16_t* pusCode, uint32_t* pulValue);

// ---------------------------------------------------------------------------------------
// Blitter
// ---------------------------------------------------------------------------------------
// Combines a source rectangle into a destination rectangle of video memory, row by row
// and left to right (an overlapping copy behaves like a forward copy). Strides are in
// pixels (a 1-bit source's in bits).
// ulFlags: bits 0-7 raster operation 0..15 (result bit for source bit s and destination
// bit d = bit 2s + d of the number), bit 8 8-bit pixels (clear: 16-bit), bit 9 1-bit
// source (a 1 bit gives usMonoForeColor, a 0 bit usMonoBackColor, 8-bit pixels taking the
// colour's low byte; bits of successive bytes from the most significant down, each row
// starting at byte (row x stride) / 8), bits 10-15 transparency (a source colour equal to
// usTransparentColor leaves its pixel alone). Operations above 15 and rectangles that
// reach outside video memory are rejected with MOX_ERR_FAILED; nothing is written then.
// Handheld: both engines are started and left running; MOX_WaitHwBlitter waits for them
// before their memory is reused.
int MOX_HwBitBlt(uint32_t ulDstOffset, uint32_t ulDstStride, uint16_t usWidth,
                 uint16_t usHeight, uint32_t ulSrcOffset, uint32_t ulSrcStride,
                 uint32_t ulFlags, uint16_t usTransparentColor, uint16_t usMonoBackColor,
                 uint16_t usMonoForeColor);
// Desktop: exactly MOX_HwBitBlt. The handheld has no such blit: MOX_ERR_NOT_AVAILABLE.
int MOX_HwBitBltSemiFix(uint32_t ulDstOffset, uint32_t ulDstStride, uint16_t usWidth,
                        uint16_t usHeight, uint32_t ulSrcOffset, uint32_t ulSrcStride,
                        uint32_t ulFlags, uint16_t usTransparentColor,
                        uint16_t usMonoBackColor, uint16_t usMonoForeColor);
// Copies a usWidth x usHeight rectangle turned by (ulMode & 3) x 90 degrees clockwise.
// Bytes per pixel: 1 for modes 0-3, 2 for 4-7, 3 for 8 and up; strides in pixels. A
// quarter turn gives usWidth rows of usHeight pixels. Rectangles that reach outside video
// memory are rejected with MOX_ERR_FAILED.
int MOX_HwBitBltRotate(uint32_t ulDstOffset, uint32_t ulDstStride, uint16_t usWidth,
                       uint16_t usHeight, uint32_t ulSrcOffset, uint32_t ulSrcStride,
                       uint32_t ulMode);

// ---------------------------------------------------------------------------------------
// Dual-core mailbox
// ---------------------------------------------------------------------------------------
// A ring of MOX_DUALCORE_RING_SIZE command words from the main thread (the only producer)
// to the second core (the only consumer); header, job block and layout in mox_dualCore.h.
// The desktop plays the second core on a thread that runs the same consumer loop.

// Starts the second core. Handheld: loads pImage (ulSize bytes) into the second CPU and
// clears the mailbox; MOX_ERR_FAILED without a program (null or 0 bytes), for a size that
// is not whole 32-bit words or above 1 MiB. Desktop: the arguments are ignored; a running
// second-core thread is ended first, then a new one starts; queued commands are kept and
// still delivered. MOX_ERR_FAILED when the library is not initialised or no thread can be
// started.
int MOX_DualCoreStart(const void* pImage, unsigned long ulSize);
// Ends the second core; no command starts after it returns. Queued commands stay queued.
int MOX_DualCoreStop();
// Handheld: non-zero freezes the second CPU, 0 lets it go on. Desktop:
// MOX_ERR_NOT_AVAILABLE, the thread keeps running.
int MOX_DualCorePause(int bPause);
// Queues one command (null asks for the sprite job, whose block must be filled first).
// Waits while the ring is full: with no second core running the 1001st pending command
// never returns. Handheld: a command is a 32-bit second-CPU address; MOX_ERR_FAILED for
// anything wider, and when the program is asked to quit (mox_quitRequest.h) while it
// waits, the command then not queued.
int MOX_DualCoreSendCmd(void* pCmd);
// Waits until no command is pending (never returns while commands are pending and no
// second core runs). Handheld: gives up with MOX_ERR_FAILED when the program is asked to
// quit while it waits.
int MOX_WaitArm940T();
// Commands ever queued / ever finished, wrapping at 2^32.
int MOX_DualCoreGetSendCmdCount(unsigned long* pulCount);
int MOX_DualCoreGetCmdProcessedCount(unsigned long* pulCount);


// ---------------------------------------------------------------------------------------
// Memory and colour helpers (shared by both backends; no status results unless noted)
// ---------------------------------------------------------------------------------------
// Copies ulSize / 4 32-bit words, ascending; nothing when ulSize < 4. Source first.
void MOX_MEMORY_XFER_32BIT_FUNC(const void* pSrc, void* pDst, uint32_t ulSize);
// Ascending byte copy (overlap behaves like a forward copy); 32-bit moves where source and
// destination share their alignment.
void MOX_MEMCPY(void* pDst, const void* pSrc, uint32_t ulSize);
// Stores ulValue32 over ulSize rounded down to a multiple of 4 bytes (pDst word aligned);
// returns the first address after them.
void* MOX_FAST_MEMSET(void* pDst, uint32_t ulValue32, uint32_t ulSize);
// Stores ucValue in ulSize bytes from pDst, any alignment (32-bit stores in between).
void MOX_MEMSET(void* pDst, uint8_t ucValue, uint32_t ulSize);
// Bit-block copy of 1-, 2- or 4-bit graphics, least significant bit first (bit n = bit
// n mod 8 of byte n / 8). Row r of ulWidthBits bits (source rows (ulWidthBits + 7) / 8
// bytes apart) lands at bit ulDstBitOffset + r x ulDstStrideBits of pDst; every other
// destination bit keeps its value.
void MOX_BLKMEMCPY(void* pDst, uint32_t ulDstBitOffset, uint32_t ulDstStrideBits,
                   const void* pSrc, uint32_t ulWidthBits, uint32_t ulHeight);
// The same, splitting the rows over two field bitmaps: source row 2k goes to row k of
// pDstEven, row 2k + 1 to row k of pDstOdd.
void MOX_BLKMEMCPY_INTERLACE(void* pDstEven, void* pDstOdd, uint32_t ulDstBitOffset,
                             uint32_t ulDstStrideBits, const void* pSrc, uint32_t ulWidthBits,
                             uint32_t ulHeight);

// Colour conversions: integer BT.601 studio range. RGB to YUV:
//   Y = ((66 R + 129 G + 25 B + 128) >> 8) + 16, U = ((-38 R - 74 G + 112 B + 128) >> 8)
//   + 128, V = ((112 R - 94 G - 18 B + 128) >> 8) + 128;
// YUV to RGB, with c = 298 (Y - 16), d = U - 128, e = V - 128 and no rounding term:
//   R = clamp((c + 409 e) >> 8), G = clamp((c - 100 d - 208 e) >> 8),
//   B = clamp((c + 517 d) >> 8), clamp to 0..255.
// Component inputs use their low 8 bits. The conversions with out-pointers return MOX_OK,
// or MOX_ERR_FAILED for a null one.
// YUY2 word Y0 | U << 8 | Y1 << 16 | V << 24 with Y0 = Y1.
uint32_t MOX_RGBtoYUY2Color(uint32_t ulR, uint32_t ulG, uint32_t ulB);
// RGB of the word's first pixel (Y0, U, V).
int MOX_YUY2toRGBColor(uint32_t ulYUY2, int* pnR, int* pnG, int* pnB);
// Pair of RGB565 pixels (first in bits 0-15) to a YUY2 word: Y0 and U from the first
// pixel, Y1 and V from the second.
uint32_t MOX_Dual16bitRGBtoYUY2Color(uint32_t ulDualRGB565);
// YUY2 word to a pair of RGB565 pixels: (Y0, U, V) first, (Y1, U, V) second.
int MOX_YUY2ColortoDual16bitRGB(uint32_t ulYUY2, uint32_t* pulDualRGB565);
// YUVA word Y | U << 8 | V << 16 | A << 24.
uint32_t MOX_RGBAtoYUVAColor(uint32_t ulR, uint32_t ulG, uint32_t ulB, uint32_t ulA);
// RGB of the word's Y, U and V; A is bits 24-31 as they are.
int MOX_YUVAtoRGBAColor(uint32_t ulYUVA, int* pnR, int* pnG, int* pnB, int* pnA);
// Converts usCount colours 0x00RRGGBB to opaque OSD palette entries and stores them with
// MOX_SetOSDPalette; its result (ranges past 256 entries are rejected).
int MOX_SetOSDPaletteUsingRGB(uint16_t usStartIndex, const uint32_t* pulRGB, uint16_t usCount);

// ---------------------------------------------------------------------------------------
// Frame capture and platform services
// ---------------------------------------------------------------------------------------

// Desktop: arms (bEnable non-zero) or disarms the frame dump. While armed, every frame
// composed by MOX_LowLevelAPI_SoftRender is written after presenting to
// "<prefix>_NNNNNN.bmp", NNNNNN counting frames from 0 over the whole run (never reset).
// Returns MOX_ERR_NOT_AVAILABLE even when armed (the code callers know from the handheld,
// which has no frame dump). A prefix of more than 271 characters (or none when arming) is
// refused with MOX_ERR_FAILED and leaves the dump disarmed. A null prefix when disarming
// keeps the stored one.
int MOX_SaveOnDisk(int bEnable, const char* szFilePrefix);
// Desktop: writes the composed frame as an uncompressed 24-bit BMP (bottom-up rows, output
// size of the display mode) named "<prefix>_NNNNNN.bmp", through a temporary file renamed
// into place and never through a symbolic link under that name (refused); the frame
// number moves on when the frame was taken but its file could not be written. Returns 1
// when the whole file was written, 0 otherwise (no frame, prefix too long, no memory, a
// link in the way, cannot create, write or close error; no partial file is left). A
// failing dump armed with MOX_SaveOnDisk is named on stderr. Handheld: writes nothing, 0.
int MOX_LowLevelAPI_SaveBMP(const char* szFilePrefix);

// Battery LED: MOX_LED_OFF or MOX_LED_ON (desktop: the stored state), or
// MOX_ERR_NOT_AVAILABLE.
int MOX_GetBatteryLEDState();
int MOX_SetBatteryLEDState(int bOn);
// Battery level, 0..1023 (desktop: always 1023).
int MOX_GetPowerState(uint16_t* pusLevel);
// Main CPU clock in MHz (desktop: 199; setting it is MOX_ERR_NOT_AVAILABLE).
int MOX_GetCPUClock(uint32_t* pulMHz);
int MOX_SetCPUClock(uint32_t ulMHz);
// TV modes: writes the field now being output (0 or 1) and returns MOX_OK. LCD modes:
// MOX_ERR_NOT_AVAILABLE, nothing written.
int MOX_GetCurrentTVFieldOutput(uint32_t* pulField);
// SD card state, hardware model and firmware version (desktop: MOX_ERR_NOT_AVAILABLE).
int MOX_GetSDState();
int MOX_GetHardwareModel(uint32_t* pulModel);
int MOX_GetFirmwareVersion(uint32_t* pulVersion);
// Raw 16-bit register access (desktop: MOX_ERR_NOT_AVAILABLE).
int MOX_ReadMemRegister(uint32_t ulOffset, uint16_t* pusValue);
int MOX_WriteMemRegister(uint32_t ulOffset, uint16_t usValue);
// TV encoder registers (desktop: MOX_ERR_NOT_AVAILABLE).
int MOX_InCX25874(uint8_t ucRegister, uint8_t* pucValue);
int MOX_OutCX25874(uint8_t ucRegister, uint8_t ucValue);
// Closed captions on TV output (desktop: accepted and ignored, MOX_OK).
int MOX_WriteCloseCaption(uint16_t usData);
int MOX_CC_SetChannel(int nChannel);
int MOX_CC_SetCommand(uint16_t usCommand);
int MOX_CC_SetPosition();
int MOX_CC_SetColor(uint8_t ucForeStyle, uint8_t ucBackStyle);
int MOX_CC_printf(const char* szFormat, ...);
int MOX_CC_OutputToTV();

// ---------------------------------------------------------------------------------------
// Debug console: a 40 x 25 character screen in main memory, painted on request over the
// RGB frame buffer (shared by both backends). Colours are indices 0..15 of the console's
// palette; in 8-bit depth index i is RGB palette entry 240 + i.
// ---------------------------------------------------------------------------------------

// Clears every cell, sets the border and background colours, cursor to 0.
int MOX_DbgClrScr(uint8_t ucBorderColor, uint8_t ucBackColor);
// Attribute of the text printed from now on.
int MOX_DbgColor(uint8_t ucForeColor, uint8_t ucBackColor);
// Cursor to cell nX + 40 nY (nX 0..39, nY 0..24; nY 25 with nX 0 is the position past the
// end). A position outside 0..1000 is refused with MOX_ERR_FAILED, cursor unchanged.
int MOX_DbgGotoXY(int nX, int nY);
// printf-style output at the cursor: newline, tab (stops every 5 columns), scrolling when
// a character goes past the last cell. At most 159 characters per call; longer text is cut.
int MOX_DbgPrint(const char* szFormat, ...);
// Paints the console into the RGB frame buffer at video-memory offset ulOffset in the
// current depth and logical size, scaled up and centred (TV: a quarter of the spare height
// above). ulMode 0-3 paints border, empty cells and text; 4-7 only the non-empty cells;
// 8 and above only the glyphs' set pixels. Bits 0-1: blend level in 16/24-bit depth (0
// replace, 1 3/4 colour, 2 half, 3 1/4 colour). Other depths than 4, 8 and 16 are painted
// as 24-bit pixels, as the compositor reads them. MOX_ERR_FAILED, painting nothing, when
// the library is not running or the frame buffer would reach past video memory.
int MOX_DbgDrawScr(uint32_t ulMode, uint32_t ulOffset);
// Formats (at most 159 characters), prints the text literally, paints it with
// MOX_DbgDrawScr and presents the frame (MOX_LowLevelAPI_SoftRender).
int MOX_OUTPUT_DEBUG(uint32_t ulMode, uint32_t ulOffset, const char* szFormat, ...);
// The border fills, on pixel pairs from pFirst up to (not including) pLast:
// 4-bit stores the byte, 8-bit the 16-bit value, 16-bit 32-bit words (nBlend 0 store,
// 1 quarter of the old pixels + value, 2 half, any other three quarters; the value already
// scaled), 24-bit the three 16-bit words of two pixels (nBlend 0..3 as for 16-bit; any
// other changes nothing). Unaligned pointers are fine.
int MOX_DbgDrawScr_Fill4bit(uint8_t ucValue, uint8_t* pFirst, uint8_t* pLast);
int MOX_DbgDrawScr_Fill8bit(uint16_t usValue, uint8_t* pFirst, uint8_t* pLast);
int MOX_DbgDrawScr_Fill16bit(int nBlend, uint32_t ulValue, uint8_t* pFirst, uint8_t* pLast);
int MOX_DbgDrawScr_Fill24bit(int nBlend, uint16_t usWord0, uint16_t usWord1, uint16_t usWord2,
                             uint8_t* pFirst, uint8_t* pLast);

// ---------------------------------------------------------------------------------------
// Handheld-only services (TV encoder, closed captions, registers)
// ---------------------------------------------------------------------------------------
// The platform services above read the console on the handheld: MOX_SaveOnDisk answers
// MOX_ERR_NOT_AVAILABLE; the battery LED calls answer MOX_ERR_NOT_AVAILABLE on the model
// with firmware 4.0.0 or later (MOX_GetHardwareModel 256, else 0); MOX_GetSDState gives
// 7, 8 or 9 from the SD controller's and GPIO D's card pins; MOX_SetCPUClock refuses, with
// MOX_ERR_FAILED, clocks whose divider the PLL cannot hold; the raw register calls refuse
// offsets outside the 64 KiB register block (bit 0 of the offset is ignored).
// The TV encoder calls answer MOX_ERR_FAILED when it does not acknowledge;
// MOX_WriteCloseCaption and MOX_CC_OutputToTV also when its caption register stays busy
// for a few hundred milliseconds (the pair then stays queued).
// Captions (CEA-608): channel 1..4; MOX_CC_SetCommand takes 0 resume caption loading,
// 1 resume direct captioning, 2..4 roll-up 2..4 rows, 5 text restart, 6 resume text
// display, 7 erase displayed memory, 8 erase non-displayed memory, 9 end of caption.
// Channels and command numbers out of range are refused with MOX_ERR_FAILED. Foreground
// style: bits 0-2 colour, 5 underline, 6 italics, 7 flash; background: bits 0-2 colour,
// 3 semi-transparent, 4 transparent. MOX_CC_printf queues characters 7..188 of at most
// 255; a text (or a command or style change) that does not fit into the 255-pair queue is
// refused with MOX_CC_QUEUE_FULL and queues nothing. MOX_CC_OutputToTV sends at most one
// pair per call (once per field or frame).

#endif  // MOX_LOWLEVEL_H
