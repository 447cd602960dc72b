// Fuzz target: the desktop's layer setters, block writers and blitter called with arbitrary
// arguments (see fuzz_setter_ops.h for the input), then the frame composed by the fast and
// the reference path, which must agree. Nothing may reach outside video memory or the
// picture.
#include <cstdint>
#include <vector>

#include "fuzz_desktop.h"
#include "fuzz_setter_ops.h"
#include "mox_compositor.h"
#include "mox_layerModel.h"

namespace {
std::vector<uint8_t> Compose(const uint8_t* pVideo, int w, int h, int bReference) {
    std::vector<uint8_t> out(size_t(w) * h * 3);
    MOX_ComposeUseReference(bReference);
    if (MOX_ComposeFrame(g_displayState, pVideo, out.data(), w, h) != MOX_OK)
        FuzzFail("compose refused its own size");
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzStartDesktopLibrary([](void*) { return 1000u; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    uint8_t* pVideo = nullptr;
    MOX_GetVideoBasePtr(&pVideo);
    MOX_LayerModel_Reset(g_displayState);
    MOX_SetDisplayMode(0, 16);
    FuzzInput in{pData, nSize};
    FuzzRunSetterOps(in);

    int w, h;
    MOX_DisplayModeOutputSize(g_ulDISPLAY_MODE, &w, &h);
    const std::vector<uint8_t> fast = Compose(pVideo, w, h, 0);
    if (fast != Compose(pVideo, w, h, 1)) FuzzFail("the two paths compose different pictures");
    MOX_ComposeUseReference(0);
    return 0;
}
