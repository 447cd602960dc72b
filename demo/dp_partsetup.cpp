// The full-screen parts' shared set-up: their picture size per mode, the layer recipe
// applied to the display and the upload of their background pictures.
#include "dp_partsetup.h"

#include "mox_lowLevel.h"

// Picture sizes, layer settings and background copies all follow from the display mode: LCD gives
// 320 x 240, PAL 360 x 288 and other modes 360 x 240. A part uploads its background in Init; its
// first Paint then configures the layers and draws twice, because a picture reaches the screen one
// draw late. The flag the part passes in tells that first Paint from later ones.
DP_PartSize DP_GetPartSize(int nDisplayMode) {
    const bool bLcd = nDisplayMode == DEMO_MODE_LCD;
    return {bLcd ? 320 : 360, nDisplayMode == DEMO_MODE_PAL ? 288 : 240, bLcd ? 320 : 720};
}

void DP_ConfigureLayers(int nDisplayMode, const DP_LayerRecipe& r) {
    const DP_PartSize size = DP_GetPartSize(nDisplayMode);
    const uint16_t W = uint16_t(size.nWidth), H = uint16_t(size.nHeight);
    const uint32_t ulSource = r.bBackground ? r.ulBackground : 0;
    MOX_SetYUVVideoPlane(1, r.bBackground, 0, 0, uint16_t(size.nOutputX - 1), H, H, W,
                         ulSource, 0, 0, ulSource, 0, 0);
    if (r.bPartialOff)
        for (int nRegion = 1; nRegion <= 4; ++nRegion)
            MOX_SetRGBRegionOperation(nRegion, 0, 0, 0, 0, 0, 0, 0, 0);
    MOX_SetRGBRegionOperation(5, 1, 1, 1, r.usAlpha, 0, 0, W, H);
    MOX_SetRGBRegionColorKey(r.ulColorKey);
    // A 360-pixel line spread over 720 outputs advances half a source pixel per output, hence 512
    // against 1024 for the LCD's 320 to 320.
    const uint16_t usHScale = size.nOutputX == 720 ? 512 : 1024;
    MOX_SetYUVVideoPlaneScaler(1, 1, usHScale, 1024);
    MOX_SetYUVVideoPlaneScaler(1, 0, usHScale, 1024);
    MOX_SetYUVVideoPlanePriority(1);
}

int DP_ConfigureLayersOnce(int* pbConfigured, int nDisplayMode, const DP_LayerRecipe& recipe) {
    // The flag belongs to the part; once the part clears it, the next call configures the layers
    // again.
    if (*pbConfigured) return 0;
    DP_ConfigureLayers(nDisplayMode, recipe);
    *pbConfigured = 1;
    return 1;
}

int32_t DP_FrameGridMs(int64_t llFrame) {
    const int64_t llMs = llFrame * 1000;
    // Rounded down also for frames before the first.
    return int32_t(llMs >= 0 ? llMs / DP_FRAME_RATE : -((-llMs + DP_FRAME_RATE - 1) / DP_FRAME_RATE));
}

int32_t DP_FrameBefore(uint32_t ulElapsedMs) {
    // The first frame at or after the moment, then the one before it.
    const int64_t llFrame = (int64_t(ulElapsedMs) * DP_FRAME_RATE + 999) / 1000;
    // Rounding up undoes the rounding down of DP_FrameGridMs. At a rate of 60, say, frame 1 stands
    // at 16 ms: 16 maps back to frame 1 and yields 0, while 0 yields -17.
    return DP_FrameGridMs(llFrame - 1);
}

int DP_PaintLagged(int bFirst, int (*pfnDraw)(uint32_t, uint32_t, int), uint32_t ulElapsedMs,
                   uint32_t ulDurationMs, int nDisplayMode) {
    // Without this extra draw the first frame would show whatever the buffer held before. The time
    // may be negative and travels as its unsigned pattern, so pfnDraw must read it as signed.
    if (bFirst) pfnDraw(uint32_t(DP_FrameBefore(ulElapsedMs)), ulDurationMs, nDisplayMode);
    return pfnDraw(ulElapsedMs, ulDurationMs, nDisplayMode);
}

void DP_UploadBackground(const unsigned char* pPicture, uint32_t ulDst, int nDisplayMode,
                         uint32_t ulSkipLines, uint32_t ulLcdColumnBytes) {
    uint8_t* pBase = nullptr;
    MOX_GetVideoBasePtr(&pBase);
    if (!pBase || !pPicture) return;
    const DP_PartSize size = DP_GetPartSize(nDisplayMode);
    // PAL shows the picture from its top line; the shorter modes start ulSkipLines further down.
    const unsigned char* pSrc =
        pPicture + (nDisplayMode == DEMO_MODE_PAL ? 0 : ulSkipLines * DP_BACKGROUND_PITCH);
    uint8_t* pDst = pBase + ulDst;
    if (nDisplayMode == DEMO_MODE_LCD) {
        for (uint32_t r = 0; r < 240; ++r)
            MOX_MEMORY_XFER_32BIT_FUNC(pSrc + DP_BACKGROUND_PITCH * r + ulLcdColumnBytes,
                                       pDst + 640 * r, 640);
        return;
    }
    for (uint32_t r = 0; r < uint32_t(size.nHeight); ++r) {
        const unsigned char* pLine = pSrc + DP_BACKGROUND_PITCH * r;
        MOX_MEMORY_XFER_32BIT_FUNC(pLine, pDst + 1440 * r, DP_BACKGROUND_PITCH);
        MOX_MEMORY_XFER_32BIT_FUNC(pLine, pDst + 1440 * r + 720, DP_BACKGROUND_PITCH);
    }
}
