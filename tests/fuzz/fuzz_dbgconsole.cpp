// Fuzz target: the debug console's printing, cursor and colours, and its painting into the
// RGB frame buffer at arbitrary offsets, display modes and depths. The cursor stays within
// 0..1000 and nothing is written outside the console's screen and video memory.
//
// Input: operations until the end, each u8 kind (mod 5) and its arguments:
//   0 cursor: i16 column, i16 row;  1 colour: u8 fore, u8 back;  2 clear: u8 border, u8 back;
//   3 print: u8 length, that many text bytes (printed through "%s");
//   4 paint: u8 display mode (mod 33), u8 depth (4, 8, 16, 24 by the low two bits),
//     u32 paint mode, u32 offset.
#include <cstdint>
#include <cstring>

#include "fuzz_desktop.h"
#include "fuzz_input.h"
#include "mox_layerModel.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelDbg.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzStartDesktopLibrary([](void*) { return uint32_t(1000); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    FuzzInput in{pData, nSize};
    MOX_DbgClrScr(14, 6);
    MOX_DbgColor(14, 6);
    while (!in.Empty()) {
        switch (in.Get<uint8_t>() % 5) {
            case 0: {
                const int nX = in.Get<int16_t>(), nY = in.Get<int16_t>();
                const int nBefore = g_nMOX_DBG_CURPOS;
                const long lPos = long(nX) + 40L * nY;
                const int nResult = MOX_DbgGotoXY(nX, nY);
                if ((nResult == MOX_OK) != (lPos >= 0 && lPos <= MOX_DBG_CELLS))
                    FuzzFail("cursor position accepted or refused wrongly");
                if (nResult != MOX_OK && g_nMOX_DBG_CURPOS != nBefore)
                    FuzzFail("a refused position moved the cursor");
                break;
            }
            case 1: {
                const uint8_t f = in.Get<uint8_t>(), b = in.Get<uint8_t>();
                MOX_DbgColor(f, b);
                break;
            }
            case 2: {
                const uint8_t f = in.Get<uint8_t>(), b = in.Get<uint8_t>();
                MOX_DbgClrScr(f, b);
                break;
            }
            case 3: {
                char szText[256];
                in.Text(szText);
                MOX_DbgPrint("%s", szText);
                break;
            }
            default: {
                static constexpr int kDepths[4] = {4, 8, 16, 24};
                const uint32_t ulMode = in.Get<uint8_t>() % (MOX_MAX_DISPLAY_MODE + 1);
                const int nDepth = kDepths[in.Get<uint8_t>() & 3];
                const uint32_t ulPaintMode = in.Get<uint32_t>(), ulOffset = in.Get<uint32_t>();
                MOX_SetDisplayMode(ulMode, nDepth);
                MOX_DbgDrawScr(ulPaintMode, ulOffset);
                break;
            }
        }
        if (g_nMOX_DBG_CURPOS < 0 || g_nMOX_DBG_CURPOS > MOX_DBG_CELLS)
            FuzzFail("cursor outside 0..1000");
    }
    return 0;
}
