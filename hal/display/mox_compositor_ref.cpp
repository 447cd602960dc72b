// The compositor's reference path: every step over the whole frame in turn, pixel by
// pixel, written as plainly as the rules read. Slow; tests compare the fast path with it.
#include "mox_compositor_internal.h"

namespace {
// Fills the frame with black (Y 16, U and V 128) and clears the flags, because later steps draw
// opaquely over unflagged pixels. It then samples each pass in order, so later passes overwrite
// earlier ones.
void ClearAndYUV(const MOX_ComposeTarget& t) {
    const int nPixels = t.nW * t.nH;
    for (int i = 0; i < nPixels; ++i) {
        t.pOut[i * 3] = 16;
        t.pOut[i * 3 + 1] = 128;
        t.pOut[i * 3 + 2] = 128;
        t.pFlags[i] = 0;
    }
    MOX_YUVPass aPass[4];
    const int nPasses = MOX_YUVPasses(t, aPass);
    for (int n = 0; n < nPasses; ++n) {
        const MOX_YUVPass& p = aPass[n];
        for (int y = p.nY0; y < p.nY1; ++y) {
            // The accumulator walks the luma position by 2 bytes per source pixel; back at
            // its starting byte, the word moves on (backwards when mirrored).
            int64_t llWord = MOX_YUVSourceLine(t, p, y);
            // A word holds two pixels, with luma in bytes 0 and 2. Mirrored lines start at byte 2,
            // then read byte 0, then step back a word.
            const uint32_t ulStart = p.bMirror ? 2 : 0;
            uint32_t ulLuma = ulStart, acc = 0;
            for (int x = p.nX0; x < p.nX0 + p.nCount; ++x) {
                // A negative address becomes huge when cast and fails this test too. The pixel
                // stays undrawn, but the walk goes on.
                if (MOX_InMem(uint64_t(llWord), 4)) {
                    const int i = y * t.nW + x;
                    t.pOut[i * 3] = t.pMem[llWord + ulLuma];
                    t.pOut[i * 3 + 1] = t.pMem[llWord + 1];
                    t.pOut[i * 3 + 2] = t.pMem[llWord + 3];
                    t.pFlags[i] = 1;
                }
                const uint32_t ulNext = acc + p.ulHStep;
                // Steps are in 1/1024 source pixels: 512 shows each pixel twice, 2048 skips every
                // other one.
                for (uint32_t k = (acc >> 10); k < (ulNext >> 10); ++k) {
                    ulLuma = (ulLuma + 2) & 3;
                    if (ulLuma == ulStart) llWord += p.bMirror ? -4 : 4;
                }
                acc = ulNext;
            }
        }
    }
}

void Convert(const MOX_ComposeTarget& t) {
    for (int i = 0; i < t.nW * t.nH; ++i) {
        uint8_t* p = t.pOut + i * 3;
        int cb, cr, r, g, b;
        MOX_AdjustChroma(t.s, p[1], p[2], &cb, &cr);
        // Byte 2, the word's second luma, stays 0.
        const uint32_t ulWord = uint32_t(MOX_AdjustLuma(t.s, p[0])) | uint32_t(cb) << 8 |
                                uint32_t(cr) << 24;
        MOX_YUY2toRGBColor(ulWord, &r, &g, &b);
        p[0] = uint8_t(b);
        p[1] = uint8_t(g);
        p[2] = uint8_t(r);
    }
}

void RGBLayer(const MOX_ComposeTarget& t) {
    if (t.s.nScreenSizeX <= 0 || t.s.nScreenSizeY <= 0) return;
    for (int y = 0; y < t.nH; ++y)
        for (int x = 0; x < t.nW; ++x) {
            const MOX_RGBRule rule = MOX_RGBRuleAt(t, x, y);
            if (!rule.bShown) continue;
            // Scales by truncation: with a 360-wide raster on 720 columns, x = 101 reads column
            // 50.
            const int64_t sx = int64_t(x) * t.s.nScreenSizeX / t.nW;
            const int64_t sy = int64_t(y) * t.s.nScreenSizeY / t.nH;
            uint32_t c;
            if (!MOX_RGBSourcePixel(t.s, t.pMem, uint64_t(sy * t.s.nScreenSizeX + sx), &c))
                continue;
            // Alpha 0 keeps what is already drawn, but an unflagged pixel still takes the key
            // colour.
            const int a = rule.bKeyed && c == MOX_RGBKey(t.s) ? 0 : rule.nAlpha;
            MOX_DrawRGBPixel(t.pOut + (y * t.nW + x) * 3, t.pFlags + y * t.nW + x, c, a);
        }
}

void MOX_LowLevelAPI_GammaCorrection(const MOX_ComposeTarget& t) {
    for (int i = 0; i < t.nW * t.nH; ++i) {
        if (!t.pFlags[i]) continue;
        uint8_t* p = t.pOut + i * 3;
        // Each table entry packs three curves: blue in bits 16 to 23, green in 8 to 15, red in 0
        // to 7.
        p[0] = uint8_t(t.s.ulGammaTable[p[0]] >> 16);
        p[1] = uint8_t(t.s.ulGammaTable[p[1]] >> 8);
        p[2] = uint8_t(t.s.ulGammaTable[p[2]]);
    }
}
}  // namespace

// The OSD and SPU blend in YUV, so they must precede the conversion; the RGB layer and cursor work
// on B, G, R. Gamma comes last and so covers the cursor as well.
void MOX_ComposeReference(const MOX_ComposeTarget& t) {
    ClearAndYUV(t);
    MOX_ComposeOSDAndSPU(t);
    Convert(t);
    RGBLayer(t);
    for (int y = 0; y < t.nH; ++y) MOX_LowLevelAPI_SoftRender_Cursor_Layer(t, y);
    if (t.s.bEnableGamma) MOX_LowLevelAPI_GammaCorrection(t);
}
