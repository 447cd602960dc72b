// The software model of the display controller's scan-out: composes the layer records of
// mox_layerModel and the blocks they point to in video memory into one picture. The
// desktop backend wraps it with its window; a model of the handheld's display can rebuild
// the same records from registers and call it unchanged. It needs no SDL.
#ifndef MOX_COMPOSITOR_H
#define MOX_COMPOSITOR_H

#include <cstdint>

#include "mox_layerModel.h"

constexpr int MOX_MAX_OUTPUT_PIXELS = 720 * 576;

// Written flags of the last composed frame, one per output pixel (row-major, W per row):
// 1 where any layer drew. Gamma only touches flagged pixels.
extern uint8_t g_ucByteWriteOnPlane[MOX_MAX_OUTPUT_PIXELS];

// Composes the frame that state shows from pVideoMem (MOX_VIDEO_MEM_SIZE bytes, only read)
// into pOut, nWidth x nHeight pixels of three bytes blue, green, red with rows nWidth x 3
// bytes apart. The size must be the output size of the state's display mode (320 x 240,
// 720 x 480 or 720 x 576); otherwise, or with a null pointer, returns MOX_ERR_FAILED and
// writes nothing. Never reads or writes outside the two blocks, whatever the records
// hold. Layers hidden by the viewer (MOX_Viewer_HiddenLayers) are left out as if switched
// off; the state itself is only read.
// Main thread only; the state must not change while it runs.
int MOX_ComposeFrame(const MOX_DisplayState& state, const uint8_t* pVideoMem, uint8_t* pOut,
                     int nWidth, int nHeight);

// Non-zero forces the slow per-pixel reference path (for tests comparing the two paths).
void MOX_ComposeUseReference(int bReference);

#endif  // MOX_COMPOSITOR_H
