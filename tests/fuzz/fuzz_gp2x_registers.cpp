// Fuzz target: the handheld backend on the simulated console with arbitrary setter, block
// writer and blitter calls (see fuzz_setter_ops.h for the input): their register and
// blitter encoding, the simulated blitter carrying the blits out, then the simulated
// display decoding the registers back into layer records and composing a frame. Nothing
// may reach outside the register block, video memory or the picture.
#include <cstdint>

#include "fuzz_gp2x.h"
#include "fuzz_setter_ops.h"
#include "mox_gp2xSim.h"
#include "mox_compositor.h"
#include "mox_gp2xSimDisplay.h"
#include "mox_layerModel.h"

namespace {
uint8_t s_frame[MOX_MAX_OUTPUT_PIXELS * 3];
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzStartHandheldLibrary(MOX_GP2XSimConfig{});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    MOX_GP2XSim_ClearLogs();
    MOX_SetDisplayMode(0, 16);
    FuzzInput in{pData, nSize};
    FuzzRunSetterOps(in);
    int w = 0, h = 0;
    if (MOX_GP2XSimDisplay_Compose(s_frame, &w, &h) != MOX_OK) FuzzFail("the display did not compose");
    if (w * h > MOX_MAX_OUTPUT_PIXELS) FuzzFail("a picture larger than the largest output");
    return 0;
}
