// Sub-picture layer: run-length coded four-colour pictures drawn into the YUV picture in
// bands of lines, each band with its own column entries of colour and contrast sets.
#include "mox_compositor_internal.h"

namespace {
// A change list walk stops after this many commands (it cannot loop, but it could be
// millions of commands long).
constexpr int kMaxChangeCmds = 256;

// Colour set << 16 | contrast set for a column range (inclusive).
struct Entry {
    uint32_t ulSets;
    int nX0, nX1;
};

// One field's run-length data: 1 to 4 nibble codes, high nibble first. It carries on from
// band to band and ends where video memory ends.
struct FieldStream {
    uint64_t ullNibble;
    bool bEnded;

    bool Nibble(const uint8_t* pMem, uint32_t* pn) {
        const uint64_t ullByte = ullNibble >> 1;
        if (ullByte >= MOX_MEM_END) return false;
        *pn = ullNibble & 1 ? pMem[ullByte] & 15u : pMem[ullByte] >> 4;
        ++ullNibble;
        return true;
    }

    // A code: read on while below 4 after one nibble, 16 after two, 64 after three.
    bool Code(const uint8_t* pMem, uint32_t* pCode) {
        uint32_t v, n;
        if (!Nibble(pMem, &v)) return false;
        for (uint32_t ulLimit = 4; ulLimit <= 64 && v < ulLimit; ulLimit <<= 2) {
            if (!Nibble(pMem, &n)) return false;
            v = v << 4 | n;
        }
        *pCode = v;
        return true;
    }
};

struct SPUFrame {
    const MOX_ComposeTarget* pT;
    int nX0, nX1;  // columns drawn, clipped to the output
    int nAreaX1;   // the area's own last column: each line's codes run this far
    uint32_t ulDefaults;
    FieldStream field[2];  // [0] even, [1] odd
    uint32_t ulColumnSets[720];
};

// One line of one field: codes until the area's columns are covered (those past the
// output's edge are read but not drawn, so the next line starts where it should), then
// the rest of a half-used byte is skipped.
void MOX_LowLevelAPI_SoftRender_SPU_Layer_SubProc(SPUFrame& f, FieldStream& s, int y) {
    const MOX_ComposeTarget& t = *f.pT;
    uint32_t ulRun = 0, ulCode = 0;
    for (int x = f.nX0; x <= f.nAreaX1;) {
        if (ulRun == 0) {
            uint32_t v;
            if (!s.Code(t.pMem, &v)) {
                s.bEnded = true;
                return;
            }
            ulCode = v & 3;
            ulRun = v >> 2 ? v >> 2 : ~0u;  // run 0 goes to the end of the line
        }
        if (x > f.nX1) {
            const uint32_t ulLeft = uint32_t(f.nAreaX1 - x) + 1;
            const uint32_t ulSkip = ulRun < ulLeft ? ulRun : ulLeft;
            x += int(ulSkip);
            ulRun -= ulSkip;
            continue;
        }
        --ulRun;
        const uint32_t ulSets = f.ulColumnSets[x];
        const int nIndex = int(ulSets >> (16 + ulCode * 4) & 15);
        const int a = int(ulSets >> (ulCode * 4) & 15);
        const uint32_t c = t.s.ulSPUPalette[nIndex];
        MOX_DrawYUVPixel(t, x, y, int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 24), a);
        ++x;
    }
    s.ullNibble = (s.ullNibble + 1) & ~uint64_t(1);
}

// Lines [a, b) with the given column entries (the last listed entry covering a column
// wins): the odd field, then the even field. TV draws each field's own lines; the LCD
// draws lines a / 2 .. b / 2 - 1 for both, so the even field ends on top.
void DrawBand(SPUFrame& f, int a, int b, const Entry* pEntry, int nEntries) {
    const MOX_ComposeTarget& t = *f.pT;
    for (int x = f.nX0; x <= f.nX1; ++x) {
        uint32_t ulSets = f.ulDefaults;
        for (int i = 0; i < nEntries; ++i)
            if (x >= pEntry[i].nX0 && x <= pEntry[i].nX1) ulSets = pEntry[i].ulSets;
        f.ulColumnSets[x] = ulSets;
    }
    for (int nField = 1; nField >= 0; --nField) {
        FieldStream& s = f.field[nField];
        const int nFirst = t.bTV ? a + ((a & 1) != nField) : a / 2;
        const int nEnd = t.bTV ? b : b / 2;
        const int nStep = t.bTV ? 2 : 1;
        // Lines below the picture are neither drawn nor read.
        for (int y = nFirst; y < nEnd && y < t.nH && !s.bEnded; y += nStep)
            MOX_LowLevelAPI_SoftRender_SPU_Layer_SubProc(f, s, y);
    }
}

bool ReadWords(const uint8_t* pMem, uint64_t ullOffset, uint32_t* pWords, int n) {
    if (!MOX_InMem(ullOffset, uint64_t(n) * 4)) return false;
    for (int i = 0; i < n; ++i) pWords[i] = MOX_ReadBE32(pMem + ullOffset + i * 4);
    return true;
}

// Bands of the change list from line y0 to y1; the list ends at its terminator, at the
// end of video memory or after kMaxChangeCmds commands.
void DrawChangeList(SPUFrame& f, uint64_t ullList, int y0, int y1) {
    const uint8_t* pMem = f.pT->pMem;
    int c = y0;
    for (int n = 0; n < kMaxChangeCmds; ++n) {
        uint32_t w;
        if (!ReadWords(pMem, ullList, &w, 1) || w == 0xFFFFFFFF) break;
        const int nStart = int(w >> 16), nEnd = int(w & 0xFFF), nCount = int(w >> 12 & 15);
        uint32_t aw[30];
        if (!ReadWords(pMem, ullList + 4, aw, nCount * 2)) break;
        Entry aEntry[15];
        for (int i = 0; i < nCount; ++i)
            aEntry[i] = Entry{aw[i * 2], int(aw[i * 2 + 1] >> 16), int(aw[i * 2 + 1] & 0xFFFF)};
        if (c < nStart) DrawBand(f, c, nStart, nullptr, 0);
        DrawBand(f, nStart, nEnd, aEntry, nCount);
        c = nEnd;
        ullList += 4 + 8 * uint64_t(nCount);
    }
    DrawBand(f, c, y1, nullptr, 0);
}
}  // namespace

void MOX_LowLevelAPI_SoftRender_SPU_Layer(const MOX_ComposeTarget& t) {
    if (!t.s.bSPULayerEnable) return;
    uint32_t w[7];
    if (!ReadWords(t.pMem, t.s.ulSPUBaseCmdOffset & ~3u, w, 7)) return;
    SPUFrame f;
    f.pT = &t;
    f.nX0 = int(w[2] >> 16);
    f.nAreaX1 = int(w[2] & 0xFFFF);
    f.nX1 = f.nAreaX1 < t.nW ? f.nAreaX1 : t.nW - 1;
    f.ulDefaults = w[1];
    f.field[0] = FieldStream{uint64_t(w[4] - t.s.ulBlockAddressBase) * 2, false};
    f.field[1] = FieldStream{uint64_t(w[5] - t.s.ulBlockAddressBase) * 2, false};
    const int y0 = int(w[3] >> 16), y1 = int(w[3] & 0xFFFF);

    uint32_t h[3];
    if ((w[0] & 1) && !t.s.bSPUHighlight) {
        DrawChangeList(f, (w[6] - t.s.ulBlockAddressBase) & ~3u, y0, y1);
    } else if (!(w[0] & 1) && t.s.bSPUHighlight &&
               ReadWords(t.pMem, t.s.ulSPUHighlightInfoOffset & ~3u, h, 3)) {
        const int hx0 = int(h[0] >> 16), hx1 = int(h[0] & 0xFFFF);
        const int hy0 = int(h[1] >> 16), hy1 = int(h[1] & 0xFFFF);
        const Entry aEntry[3] = {{w[1], f.nX0, hx0}, {h[2], hx0, hx1}, {w[1], hx1, f.nX1}};
        DrawBand(f, y0, hy0, nullptr, 0);
        DrawBand(f, hy0, hy1, aEntry, 3);
        DrawBand(f, hy1, y1, nullptr, 0);
    } else {
        DrawBand(f, y0, y1, nullptr, 0);
    }
}
