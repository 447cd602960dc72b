// OSD layer: chains of bitmap areas in video memory, drawn into the YUV picture.
#include "mox_compositor_internal.h"

namespace {
// A chain visits at most this many areas, and none twice, so a chain that loops back on
// itself ends instead of hanging the frame.
constexpr int kMaxAreasPerChain = 256;

// Palette indices of one area in raster order, from plain packed bits or run-length bytes.
// Both streams end where video memory ends.
struct IndexStream {
    const uint8_t* pMem;
    uint64_t ullByte;  // next byte
    uint32_t ulBit;    // plain data: bit within the byte
    uint32_t ulBits;   // plain data: bits per index; 0 = run-length data
    uint32_t ulRun;    // run-length data: pixels left in the current run
    bool bToEnd;       // run-length data: the current run fills the area
    uint8_t ucRunIndex;

    bool Byte(uint8_t* pb) {
        if (ullByte >= MOX_MEM_END) return false;
        *pb = pMem[ullByte++];
        return true;
    }

    bool Next(uint8_t* pIndex) {
        if (ulBits) {
            if (ullByte >= MOX_MEM_END) return false;
            *pIndex = uint8_t(pMem[ullByte] >> ulBit & ((1u << ulBits) - 1));
            ulBit += ulBits;
            if (ulBit == 8) {
                ulBit = 0;
                ++ullByte;
            }
            return true;
        }
        if (ulRun || bToEnd) {
            if (ulRun) --ulRun;
            *pIndex = ucRunIndex;
            return true;
        }
        uint8_t b;
        if (!Byte(&b)) return false;
        if (b < 0xC0) {
            *pIndex = b;
            return true;
        }
        // A count byte, then the index of that many pixels; count 0 fills the area.
        if (!Byte(&ucRunIndex)) return false;
        ulRun = b & 0x3F;
        bToEnd = ulRun == 0;
        if (ulRun) --ulRun;
        *pIndex = ucRunIndex;
        return true;
    }
};

void MOX_LowLevelAPI_SoftRender_OSD_Layer_Area(const MOX_ComposeTarget& t, uint32_t ulHeader,
                                               uint32_t w1, uint32_t w2, int nField) {
    const int nEndY = int(w1 & 0x7FF), nStartY = int(w1 >> 11 & 0x3FF);
    const int nRegionAlpha = int(w1 >> 22 & 0xF);
    const bool bRegionAlpha = (w1 >> 26 & 1) != 0;
    static constexpr uint32_t kBits[4] = {2, 4, 8, 8};  // size code 3 is read as 8 bits
    const bool bRLE = (w1 >> 30 & 1) != 0;
    const int nEndX = int(w2 & 0x7FF), nStartX = int(w2 >> 11 & 0x3FF);
    const uint8_t ucTransparent = uint8_t(w2 >> 22);
    // The transparent index only counts together with the region alpha.
    const bool bSkipTransparent = (w2 >> 30 & 1) && bRegionAlpha;

    IndexStream s{t.pMem, uint64_t(ulHeader) + 12, 0, bRLE ? 0 : kBits[w1 >> 28 & 3], 0,
                  false, 0};
    for (int nLine = nStartY; nLine < nEndY; ++nLine) {
        const int y = t.bTV ? nLine * 2 + nField : nLine;
        if (y >= t.nH) return;  // the rest of the area is below the picture
        for (int x = nStartX; x <= nEndX; ++x) {
            uint8_t ucIndex;
            if (!s.Next(&ucIndex)) return;
            if ((bSkipTransparent && ucIndex == ucTransparent) || x >= t.nW) continue;
            const uint32_t c = t.s.ulOSDPalette[ucIndex];
            MOX_DrawYUVPixel(t, x, y, int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF),
                             bRegionAlpha ? nRegionAlpha : int(c >> 28));
        }
    }
}

void DrawChain(const MOX_ComposeTarget& t, uint32_t ulHeader, int nField) {
    uint32_t aVisited[kMaxAreasPerChain];
    for (int n = 0; n < kMaxAreasPerChain; ++n) {
        // Next-header addresses are followed as stored (counted from the block address
        // base); a header outside video memory ends the chain.
        if (!MOX_InMem(ulHeader, 12)) return;
        for (int i = 0; i < n; ++i)
            if (aVisited[i] == ulHeader) return;
        aVisited[n] = ulHeader;
        const uint8_t* p = t.pMem + ulHeader;
        const uint32_t w0 = MOX_ReadLE32(p), w1 = MOX_ReadLE32(p + 4), w2 = MOX_ReadLE32(p + 8);
        MOX_LowLevelAPI_SoftRender_OSD_Layer_Area(t, ulHeader, w1, w2, nField);
        if (w1 >> 31) return;
        ulHeader = w0 - t.s.ulBlockAddressBase;
    }
}
}  // namespace

void MOX_LowLevelAPI_SoftRender_OSD_Layer(const MOX_ComposeTarget& t) {
    if (!t.s.bOSDLayerEnable) return;
    DrawChain(t, t.s.ulOSDHeaderEvenField, 0);
    if (t.bTV) DrawChain(t, t.s.ulOSDHeaderOddField, 1);
}
