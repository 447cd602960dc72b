// Handheld backend: the second CPU (ARM940T) held in reset, loaded, released and paused
// through the dual-CPU control registers.
#include <cstring>

#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"

namespace {
constexpr uint32_t kDualCtrl940 = 0x3B48;  // bit 7 holds the CPU in reset; bank 3 below
constexpr uint32_t kDualInt920 = 0x3B40, kDualInt940 = 0x3B42;
constexpr uint32_t kDualPend920 = 0x3B44, kDualPend940 = 0x3B46;
constexpr uint32_t kClockEnables = 0x0904;  // bit 0 runs the second CPU's clock
// Second-CPU addresses of the mailbox, which it sees from its address 0.
constexpr uint32_t kMailboxRing = 0x100040;
constexpr uint32_t kMailboxHeader = 0x100FE0;

void PutWord(uint32_t ulAddress, uint32_t ulValue) {
    std::memcpy(g_pGP2X_940_MEM + ulAddress, &ulValue, 4);
}
}  // namespace

int MOX_DualCoreStart(const void* pImage, unsigned long ulSize) {
    // The image lives below the dual-core memory at the second CPU's address 0x100000.
    if (ulSize > 0x100000 || (ulSize && !pImage)) return MOX_ERR_FAILED;
    GP2X_SetReg(kDualCtrl940, 0x83);
    GP2X_SetReg(kDualInt920, 0);
    GP2X_SetReg(kDualInt940, 0);
    GP2X_SetReg(kDualPend920, 0xFFFF);
    GP2X_SetReg(kDualPend940, 0xFFFF);
    GP2X_RegSetBits(kClockEnables, 0x1);
    // Word by word: the memory is uncached device memory.
    const auto* pWords = static_cast<const uint8_t*>(pImage);
    for (unsigned long i = 0; i + 4 <= ulSize; i += 4) {
        uint32_t w;
        std::memcpy(&w, pWords + i, 4);
        PutWord(uint32_t(i), w);
    }
    // Header: write, read index, pending, capacity, sent, processed, the two ring views.
    const uint32_t ulHeader[8] = {
        0, 0, 0, MOX_DUALCORE_RING_SIZE, 0, 0,
        uint32_t(reinterpret_cast<uintptr_t>(g_pGP2X_940_MEM + kMailboxRing)), kMailboxRing};
    for (int i = 0; i < 8; ++i) PutWord(kMailboxHeader + 4u * i, ulHeader[i]);
    for (uint32_t i = 0; i < MOX_DUALCORE_RING_SIZE; ++i) PutWord(kMailboxRing + 4 * i, 0);
    GP2X_SetReg(kDualCtrl940, 0x03);
    return MOX_OK;
}

int MOX_DualCoreStop() {
    GP2X_SetReg(kDualCtrl940, 0x83);
    GP2X_RegSetBits(kClockEnables, 0x1);
    return MOX_OK;
}

int MOX_DualCorePause(int bPause) {
    GP2X_RegPutBits(kClockEnables, 0x1, !bPause);
    return MOX_OK;
}
