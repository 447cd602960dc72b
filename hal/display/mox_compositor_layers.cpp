// Layer geometry shared by the compositor's fast and reference paths: the YUV sub-plane
// passes, the RGB region rules and the cursor.
#include "mox_compositor_internal.h"

int MOX_YUVPasses(const MOX_ComposeTarget& t, MOX_YUVPass aPass[4]) {
    // Region A over region B when the priority is set: B is drawn first.
    const int aRegionOrder[2] = {t.s.bYUVFirstPlanePriority ? 1 : 0,
                                 t.s.bYUVFirstPlanePriority ? 0 : 1};
    const int nScale = t.bTV ? 2 : 1;  // TV records count field lines
    int n = 0;
    for (int nRegion : aRegionOrder) {
        const MOX_YUVRegion& r = t.s.YUVPlane[nRegion];
        if (!r.bEnable) continue;
        for (int nBottom = 0; nBottom < 2; ++nBottom) {
            const MOX_YUVScale& s = t.s.YUVScaler[nRegion * 2 + nBottom];
            MOX_YUVPass p;
            p.nFirstLine = (nBottom ? r.usSplitY : r.usStartY) * nScale;
            p.nY0 = p.nFirstLine;
            p.nY1 = (nBottom ? r.usEndY : r.usSplitY) * nScale;
            if (p.nY1 > t.nH) p.nY1 = t.nH;
            const int nX1 = r.usEndX < t.nW ? r.usEndX : t.nW - 1;
            p.nX0 = r.usStartX;
            p.nCount = nX1 - p.nX0 + 1;
            if (p.nY0 >= p.nY1 || p.nCount <= 0) continue;
            p.ulHStep = s.usH;
            p.ulVStep = s.usV;
            p.llOffset = nBottom ? r.ulBottomOffset : r.ulTopOffset;
            p.llStride = int64_t(r.usSourceWidth) * 2;
            if (nBottom ? r.bBottomFlipV : r.bTopFlipV) p.llStride = -p.llStride;
            p.bMirror = (nBottom ? r.bBottomMirrorH : r.bTopMirrorH) != 0;
            aPass[n++] = p;
        }
    }
    return n;
}

int64_t MOX_YUVSourceLine(const MOX_ComposeTarget& t, const MOX_YUVPass& p, int y) {
    uint32_t ulLine = uint32_t(y - p.nFirstLine) * p.ulVStep >> 10;
    // Each TV field reads the source lines of its own parity.
    if (t.bTV) ulLine = (ulLine & ~1u) | uint32_t(y & 1);
    return p.llOffset + int64_t(ulLine) * p.llStride;
}

MOX_RGBRule MOX_RGBRuleAt(const MOX_ComposeTarget& t, int x, int y) {
    // Blend modes and alphas are 2- and 4-bit fields in the controller.
    const MOX_RGBRegion& r5 = t.s.RGBLayerRegion[4];
    bool bShown = r5.bEnable && r5.bShow;
    int nMode = r5.usBlendMode & 3;
    int nAlpha = nMode ? r5.usAlpha & 15 : 15;
    const int nScale = t.bTV ? 2 : 1;
    for (int i = 3; i >= 0; --i) {
        const MOX_RGBRegion& r = t.s.RGBLayerRegion[i];
        if (!r.bEnable || x < r.usStartX || x > r.usEndX || y < r.usStartY * nScale ||
            y > r.usEndY * nScale)
            continue;
        bShown = r.bShow != 0;
        if (bShown && (r.usBlendMode & 3)) {
            nMode = r.usBlendMode & 3;
            nAlpha = r.usAlpha & 15;
        }
    }
    return MOX_RGBRule{bShown, nMode == 1, nAlpha};
}

void MOX_LowLevelAPI_SoftRender_Cursor_Layer(const MOX_ComposeTarget& t, int y) {
    const MOX_CursorLayer& c = t.s.cursorLayer;
    if (!c.bEnable) return;
    const int s = c.ulSizeFlag ? 64 : 32;
    // LCD: bitmap row r on line y + r. TV: 2 s frame lines from 2y, even lines from the
    // first s rows (even field), odd lines from the next s rows.
    const int nTop = t.bTV ? c.usY * 2 : c.usY;
    const int r = y - nTop;
    if (r < 0 || r >= (t.bTV ? 2 * s : s)) return;
    const int nRow = t.bTV ? (r & 1 ? s + r / 2 : r / 2) : r;
    const int nRowBytes = s / 4;
    const uint64_t ullRow = uint64_t(c.ulBitmapOffset & ~3u) + uint64_t(nRow) * nRowBytes;
    if (!MOX_InMem(ullRow, nRowBytes)) return;  // the bitmap ends with video memory
    const uint8_t* pBits = t.pMem + ullRow;
    const int nEnd = c.usX + s < t.nW ? c.usX + s : t.nW;
    for (int x = c.usX; x < nEnd; ++x) {
        const int i = y * t.nW + x;
        uint8_t* p = t.pOut + i * 3;
        t.pFlags[i] = 1;
        const int col = x - c.usX;
        const int nCode = pBits[col >> 2] >> ((col & 3) * 2) & 3;
        if (nCode == 2) continue;
        if (nCode == 3) {
            p[0] = uint8_t(~p[0]);
            p[1] = uint8_t(~p[1]);
            p[2] = uint8_t(~p[2]);
            continue;
        }
        // Alpha nibble a weighs 16a out of 240.
        const uint32_t ulColour = nCode ? c.ulForeColor : c.ulBackColor;
        const int A = int(ulColour >> 28) * 16;
        p[0] = uint8_t((p[0] * (240 - A) + int(ulColour >> 16 & 0xFF) * A) / 240);
        p[1] = uint8_t((p[1] * (240 - A) + int(ulColour >> 8 & 0xFF) * A) / 240);
        p[2] = uint8_t((p[2] * (240 - A) + int(ulColour & 0xFF) * A) / 240);
    }
}

void MOX_ComposeOSDAndSPU(const MOX_ComposeTarget& t) {
    if (t.s.bSPUonTopOfOSDLayer) {
        MOX_LowLevelAPI_SoftRender_OSD_Layer(t);
        MOX_LowLevelAPI_SoftRender_SPU_Layer(t);
    } else {
        MOX_LowLevelAPI_SoftRender_SPU_Layer(t);
        MOX_LowLevelAPI_SoftRender_OSD_Layer(t);
    }
}
