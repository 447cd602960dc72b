// Fuzz target: the compositor on arbitrary layer records and video memory (YUV regions, RGB
// regions, OSD chains, SPU command blocks and streams, cursor, colour settings). It must
// never touch memory outside video memory and the picture; when asked, the fast path and
// the per-pixel reference path must give the same picture and written flags.
//
// Input, front to back:
//   u8 display mode (mod 33); u8 options: bit 0 reference path, bit 1 compare both paths;
//   the records byte for byte: g_YUVPlane, g_YUVScaler, g_RGBLayerRegion, g_cursorLayer;
//   u8 depth (4, 8, 16, 24 by the low two bits); i16 logical width, i16 logical height;
//   u32 RGB start, u32 colour key; u8 YUV priority, i8 brightness, u8 contrast, 16 hue
//   bytes; u8 OSD on, u32 even header, u32 odd header; u8 SPU on, u8 SPU over OSD,
//   u8 highlight, u32 base block, u32 highlight block; u8 gamma on; u32 palette seed;
//   then blocks until the end: u8 anchor, i16 delta, u16 length (mod 1024), the bytes,
//   written at the anchor's offset plus delta (anchors: 0 the OSD even header, 1 odd
//   header, 2 SPU base block, 3 highlight block, 4 cursor bitmap, 5 RGB start, 6-9 the YUV
//   sub-plane sources, 10 the previous block's end, others offset 0), clipped to memory.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "mox_compositor.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"

namespace {
uint8_t* s_pMem = nullptr;

// Ranges written by the last input, cleared before the next one.
struct Range {
    uint32_t ulAt, ulLen;
};
std::vector<Range> s_written;

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x ^ (x >> 16);
}

void ReadRecords(FuzzInput& in) {
    in.Bytes(g_YUVPlane, sizeof g_YUVPlane);
    in.Bytes(g_YUVScaler, sizeof g_YUVScaler);
    in.Bytes(g_RGBLayerRegion, sizeof g_RGBLayerRegion);
    in.Bytes(&g_cursorLayer, sizeof g_cursorLayer);
    static constexpr int kDepths[4] = {4, 8, 16, 24};
    g_nColorBitDepth = kDepths[in.Get<uint8_t>() & 3];
    g_nScreenSizeX = in.Get<int16_t>();
    g_nScreenSizeY = in.Get<int16_t>();
    g_ulRGBVideoMemOffset = in.Get<uint32_t>();
    g_ulRegionColorKey = in.Get<uint32_t>();
    g_bYUVFirstPlanePriority = in.Get<uint8_t>();
    g_scYUVBrightness = in.Get<int8_t>();
    g_ucYUVContrast = in.Get<uint8_t>();
    in.Bytes(g_sMLC_HUECb_A, 4);
    in.Bytes(g_sMLC_HUECb_B, 4);
    in.Bytes(g_sMLC_HUECr_A, 4);
    in.Bytes(g_sMLC_HUECr_B, 4);
    g_bOSDLayerEnable = in.Get<uint8_t>();
    g_ulOSDHeaderEvenField = in.Get<uint32_t>();
    g_ulOSDHeaderOddField = in.Get<uint32_t>();
    g_bSPULayerEnable = in.Get<uint8_t>();
    g_bSPUonTopOfOSDLayer = in.Get<uint8_t>();
    g_bSPUHighlight = in.Get<uint8_t>();
    g_ulSPUBaseCmdOffset = in.Get<uint32_t>();
    g_ulSPUHighlightInfoOffset = in.Get<uint32_t>();
    g_bEnableGamma = in.Get<uint8_t>();
    const uint32_t ulSeed = in.Get<uint32_t>();
    for (uint32_t i = 0; i < 256; ++i) {
        g_ulOSDPalette[i] = Mix(ulSeed + i);
        g_ulRGBColorTable[i] = Mix(ulSeed ^ (i << 8)) & 0xFFFFFF;
        g_ulGammaTable[i] = Mix(ulSeed + 7 * i);
    }
    for (uint32_t i = 0; i < 16; ++i) g_ulSPUPalette[i] = Mix(ulSeed * 3 + i);
}

void WriteBlocks(FuzzInput& in) {
    const uint32_t aAnchor[11] = {
        g_ulOSDHeaderEvenField,  g_ulOSDHeaderOddField,    g_ulSPUBaseCmdOffset & ~3u,
        g_ulSPUHighlightInfoOffset & ~3u, g_cursorLayer.ulBitmapOffset & ~3u,
        g_ulRGBVideoMemOffset,   g_YUVPlane[0].ulTopOffset, g_YUVPlane[0].ulBottomOffset,
        g_YUVPlane[1].ulTopOffset, g_YUVPlane[1].ulBottomOffset, 0};
    uint32_t ulPrevEnd = 0;
    uint8_t aBlock[1024];
    while (!in.Empty()) {
        const uint8_t ucAnchor = in.Get<uint8_t>();
        const int16_t sDelta = in.Get<int16_t>();
        const uint32_t ulLen = in.Get<uint16_t>() % 1024;
        in.Bytes(aBlock, ulLen);
        const uint32_t ulBase = ucAnchor == 10 ? ulPrevEnd : ucAnchor < 10 ? aAnchor[ucAnchor] : 0;
        const int64_t llAt = int64_t(ulBase) + sDelta;
        if (llAt < 0 || llAt >= int64_t(MOX_VIDEO_MEM_SIZE)) continue;
        const uint32_t ulAt = uint32_t(llAt);
        const uint32_t ulFit = ulLen < MOX_VIDEO_MEM_SIZE - ulAt ? ulLen : MOX_VIDEO_MEM_SIZE - ulAt;
        std::memcpy(s_pMem + ulAt, aBlock, ulFit);
        s_written.push_back({ulAt, ulFit});
        ulPrevEnd = ulAt + ulFit;
    }
}

std::vector<uint8_t> Compose(int w, int h, bool bReference) {
    // Exactly the picture's size, so a write past it is caught.
    std::vector<uint8_t> out(size_t(w) * h * 3);
    MOX_ComposeUseReference(bReference ? 1 : 0);
    if (MOX_ComposeFrame(g_displayState, s_pMem, out.data(), w, h) != MOX_OK)
        FuzzFail("compose refused its own size");
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    s_pMem = static_cast<uint8_t*>(std::calloc(MOX_VIDEO_MEM_SIZE, 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    for (const Range& r : s_written) std::memset(s_pMem + r.ulAt, 0, r.ulLen);
    s_written.clear();
    MOX_LayerModel_Reset(g_displayState);

    FuzzInput in{pData, nSize};
    g_ulDISPLAY_MODE = in.Get<uint8_t>() % (MOX_MAX_DISPLAY_MODE + 1);
    const uint8_t ucOptions = in.Get<uint8_t>();
    ReadRecords(in);
    WriteBlocks(in);

    int w, h;
    MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, &w, &h);
    const std::vector<uint8_t> first = Compose(w, h, ucOptions & 1);
    if (ucOptions & 2) {
        const std::vector<uint8_t> flags(g_ucByteWriteOnPlane, g_ucByteWriteOnPlane + w * h);
        const std::vector<uint8_t> second = Compose(w, h, !(ucOptions & 1));
        if (flags != std::vector<uint8_t>(g_ucByteWriteOnPlane, g_ucByteWriteOnPlane + w * h))
            FuzzFail("the two paths flag different pixels");
        if (first != second) FuzzFail("the two paths compose different pictures");
    }
    MOX_ComposeUseReference(0);
    return 0;
}
