// The closing part: a 128 x 128 texture repeated without end fills the RGB picture while
// it turns, zooms and drifts. Each screen pixel is one texture read.
#include "dp_rotoz.h"

#include <cstdlib>

#include "demo_parts.h"
#include "dp_effects.h"
#include "dp_partsetup.h"
#include "mox_lowLevel.h"
#include "pictures.h"
#include "trig.h"

uint16_t* g_usRotoZoomBmp = nullptr;
int g_bRotozoomerPaint = 0;

int MOX_DP_Rotozoomer_Reset() {
    g_bRotozoomerPaint = 0;
    std::free(g_usRotoZoomBmp);
    g_usRotoZoomBmp = nullptr;
    return 1;
}

void BuildRotatedCopies(const uint16_t* pTexture, uint16_t* pCopies) {
    // Texel T[r][c] lands in copy 0 [r][c], copy 1 [127-c][r], copy 2 [127-r][127-c] and
    // copy 3 [c][127-r].
    constexpr int N = DP_TEXTURE_SIZE, L = N - 1;
    uint16_t* const pCopy[4] = {pCopies, pCopies + DP_TEXTURE_TEXELS,
                                pCopies + 2 * DP_TEXTURE_TEXELS,
                                pCopies + 3 * DP_TEXTURE_TEXELS};
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            const uint16_t T = pTexture[r * N + c];
            pCopy[0][r * N + c] = T;
            pCopy[1][(L - c) * N + r] = T;
            pCopy[2][(L - r) * N + (L - c)] = T;
            pCopy[3][c * N + (L - r)] = T;
        }
    }
}

int MOX_DP_Rotozoomer_Init(int) {
    if (!g_usRotoZoomBmp)
        g_usRotoZoomBmp = static_cast<uint16_t*>(std::malloc(4 * DP_TEXTURE_TEXELS * 2));
    if (g_usRotoZoomBmp) BuildRotatedCopies(BMP_ROTOZ, g_usRotoZoomBmp);
    g_bRotozoomerPaint = 0;
    return 1;
}

int MOX_DP_Rotozoomer_Paint(uint32_t ulElapsedMs, uint32_t ulDurationMs, int nDisplayMode) {
    const int bFirst = DP_ConfigureLayersOnce(&g_bRotozoomerPaint, nDisplayMode,
                                              DP_WithoutBackground(DP_KEY_MAGENTA));
    return DP_PaintLagged(
        bFirst,
        [](uint32_t a, uint32_t b, int nMode) { return Do_Rotozoomer(g_usRotoZoomBmp, a, b, nMode); },
        ulElapsedMs, ulDurationMs, nDisplayMode);
}

int Do_Rotozoomer(const uint16_t* pTexture, uint32_t ulElapsedMs, uint32_t, int nDisplayMode) {
    const int a = int(ulElapsedMs);
    const DP_PartSize size = DP_GetPartSize(nDisplayMode);
    const int W = size.nWidth, H = size.nHeight;
    const int nBuffer = SetRGBBuffer();
    if (!pTexture) return 0;
    uint16_t* pOut = DP_PixelsAt(uint32_t(nBuffer));

    // Origin drifting on periods of 8 and 12 s, zoom on 6 s, one turn every 14 s.
    const int32_t U0 = 8192 + _intcos(12288, a, 8000);
    const int32_t V0 = 8192 + _intsin(8192, a, 12000);
    const int32_t Z = 4352 + _intcos(2304, a, 6000);
    const int32_t c = _intcos(256, a, 14000);
    const int32_t s = _intsin(256, a, 14000);

    // Turn the parameters into the copy whose rows follow the screen's horizontal step.
    int nCopy;
    int32_t cc, ss, U, V;
    if (_absInt(c) > _absInt(s)) {
        nCopy = s >= 0 ? 0 : 2;
        cc = s >= 0 ? c : -c;
        ss = s >= 0 ? s : -s;
        U = s >= 0 ? U0 : -U0;
        V = s >= 0 ? V0 : -V0;
    } else if (c >= 0) {
        nCopy = 1;
        cc = -s, ss = c, U = V0, V = -U0;
    } else {
        nCopy = 3;
        cc = s, ss = -c, U = -V0, V = U0;
    }
    const uint16_t* pTex = pTexture + nCopy * DP_TEXTURE_TEXELS;
    const int32_t du = (Z * cc) / 4096, dv = (Z * ss) / 4096;

    // Screen (x, n) reads (U + x du + n dv, V - x dv + n du), wrapping every 128 texels.
    // Two pixels go out in one 32-bit store (the picture's width is even and its lines
    // aligned): video memory is uncached on the handheld, so every store is a bus access.
    auto texel = [pTex](uint32_t u, uint32_t v) -> uint32_t {
        return pTex[((int32_t(v) >> 9) & 127) * DP_TEXTURE_SIZE + ((int32_t(u) >> 9) & 127)];
    };
    using PixelPair = uint32_t __attribute__((may_alias));
    auto* pPairs = reinterpret_cast<PixelPair*>(pOut);
    for (int n = 0; n < H; ++n, U += dv, V += du) {
        uint32_t u = uint32_t(U), v = uint32_t(V);
        for (int x = 0; x < W; x += 2) {
            const uint32_t ulLeft = texel(u, v);
            u += uint32_t(du), v -= uint32_t(dv);
            const uint32_t ulRight = texel(u, v);
            u += uint32_t(du), v -= uint32_t(dv);
            // Little-endian: the left pixel is the lower half.
            *pPairs++ = ulLeft | ulRight << 16;
        }
    }
    return 0;
}
