// Desktop backend: the second core. Its thread and mailbox come with the second-core
// program; until then Start and Stop only keep the header in its initial state.
#include <cstring>

#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

MOX_DualCoreItemHdr g_dualCoreItemHdr;
uintptr_t g_ulDualCoreMsg[MOX_DUALCORE_RING_SIZE];

void MOX_WinDualCoreResetMailbox() {
    g_dualCoreItemHdr = MOX_DualCoreItemHdr{};
    g_dualCoreItemHdr.ulCapacity = MOX_DUALCORE_RING_SIZE;
    g_dualCoreItemHdr.pulMsg920 = reinterpret_cast<uintptr_t>(g_ulDualCoreMsg);
    g_dualCoreItemHdr.pulMsg940 = reinterpret_cast<uintptr_t>(g_ulDualCoreMsg);
}

void MOX_WinDualCoreEndThread() {}

int MOX_DualCoreStart(const void* /*pImage*/, unsigned long /*ulSize*/) { return MOX_OK; }

int MOX_DualCoreStop() {
    MOX_WinDualCoreEndThread();
    return MOX_OK;
}

int MOX_DualCorePause(int /*bPause*/) { return MOX_ERR_NOT_AVAILABLE; }
