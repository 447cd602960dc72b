// The simulated console's window in builds without SDL (the handheld binary run under an
// emulator): there is none; frames can still be dumped or streamed.
#include "mox_gp2xSimWindow.h"

#include <cstdio>

int MOX_GP2XSimWindow_Show(const uint8_t* /*pBGR*/, int /*nWidth*/, int /*nHeight*/) {
    static bool s_bSaid = false;
    if (!s_bSaid) std::fprintf(stderr, "gp2x simulation: this build has no window\n");
    s_bSaid = true;
    return 0;
}
