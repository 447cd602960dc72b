// Handheld backend: the second CPU (ARM940T) held in reset, loaded, released and paused
// through the dual-CPU control registers, and the producer side of the mailbox in its
// memory, through the mailbox protocol both CPUs share (mox_dualCore.h) in its two-CPU
// form with 32-bit words.
#include <cstring>
#include <initializer_list>

#include "mox_dualCore.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"
#include "mox_quitRequest.h"

using namespace mmsp2;

namespace {
using Cpus = MOX_DualCoreTwoCpus;

// The mailbox header and ring, which the second CPU sees from MOX_DUALCORE_940_BASE of its
// own addresses; its memory is mapped here from its address 0.
MOX_DualCoreHdr32* Header() {
    return reinterpret_cast<MOX_DualCoreHdr32*>(g_pGP2X_940_MEM + MOX_DUALCORE_940_BASE +
                                                MOX_DUALCORE_HDR_OFFSET);
}
uint32_t* Ring() {
    return reinterpret_cast<uint32_t*>(g_pGP2X_940_MEM + MOX_DUALCORE_940_BASE +
                                       MOX_DUALCORE_RING_OFFSET);
}

void PutWord(uint32_t ulAddress, uint32_t ulValue) {
    std::memcpy(g_pGP2X_940_MEM + ulAddress, &ulValue, 4);
}

// Polls until bDone says so, or until the program is asked to quit (a signal, a failed
// output): a second CPU that never answers must not keep the show from ending. False when
// the wait was given up.
template <typename Done>
bool WaitForSecondCpu(Done bDone) {
    while (!bDone())
        if (MOX_QuitRequested()) return false;
    return true;
}
}  // namespace

int MOX_DualCoreStart(const void* pImage, unsigned long ulSize) {
    // The image lives below the dual-core memory from the second CPU's address 0 and is
    // copied in whole words: a ragged size would lose its tail. Without a program the
    // CPU would run whatever its memory holds.
    if (!g_pGP2X_940_MEM || !pImage || ulSize == 0 || ulSize > MOX_DUALCORE_940_BASE ||
        ulSize % 4 != 0)
        return MOX_ERR_FAILED;
    GP2X_SetReg(kDualCtrl940, kDualReset | kDualBank);
    GP2X_SetReg(kDualInt920, 0);
    GP2X_SetReg(kDualInt940, 0);
    GP2X_SetReg(kDualPend920, 0xFFFF);
    GP2X_SetReg(kDualPend940, 0xFFFF);
    GP2X_RegSetBits(kClockEnables, kClockSecondCpu);
    // Word by word: the memory is uncached device memory.
    const auto* pWords = static_cast<const uint8_t*>(pImage);
    for (unsigned long i = 0; i + 4 <= ulSize; i += 4) {
        uint32_t w;
        std::memcpy(&w, pWords + i, 4);
        PutWord(uint32_t(i), w);
    }
    MOX_DualCoreHdr32* h = Header();
    for (uint32_t* pCount : {&h->ulWriteIdx, &h->ulReadIdx, &h->ulPending, &h->ulSentCount,
                             &h->ulProcessedCount})
        MOX_DualCoreStore<Cpus>(pCount, uint32_t(0));
    MOX_DualCoreStore<Cpus>(&h->ulCapacity, uint32_t(MOX_DUALCORE_RING_SIZE));
    MOX_DualCoreStore<Cpus>(&h->pulMsg920, uint32_t(reinterpret_cast<uintptr_t>(Ring())));
    MOX_DualCoreStore<Cpus>(&h->pulMsg940,
                            uint32_t(MOX_DUALCORE_940_BASE + MOX_DUALCORE_RING_OFFSET));
    for (uint32_t i = 0; i < MOX_DUALCORE_RING_SIZE; ++i)
        MOX_DualCoreStore<Cpus>(&Ring()[i], uint32_t(0));
    GP2X_SetReg(kDualCtrl940, kDualBank);
    return MOX_OK;
}

int MOX_DualCoreSendCmd(void* pCmd) {
    // A command is a second-CPU address (or 0 for the sprite job): it must fit one word.
    const uintptr_t ulCmd = reinterpret_cast<uintptr_t>(pCmd);
    if (!g_pGP2X_940_MEM || ulCmd > 0xFFFFFFFFu) return MOX_ERR_FAILED;
    const bool bQueued = MOX_DualCorePut<Cpus>(Header(), Ring(), uint32_t(ulCmd),
                                               [](uint32_t) { return !MOX_QuitRequested(); });
    return bQueued ? MOX_OK : MOX_ERR_FAILED;
    return MOX_OK;
}

int MOX_WaitArm940T() {
    if (!g_pGP2X_940_MEM) return MOX_ERR_FAILED;
    return WaitForSecondCpu([] { return MOX_DualCorePending<Cpus>(Header()) == 0; })
               ? MOX_OK
               : MOX_ERR_FAILED;
}

int MOX_DualCoreGetSendCmdCount(unsigned long* pulCount) {
    if (!g_pGP2X_940_MEM || !pulCount) return MOX_ERR_FAILED;
    *pulCount = MOX_DualCoreLoad<Cpus>(&Header()->ulSentCount);
    return MOX_OK;
}

int MOX_DualCoreGetCmdProcessedCount(unsigned long* pulCount) {
    if (!g_pGP2X_940_MEM || !pulCount) return MOX_ERR_FAILED;
    *pulCount = MOX_DualCoreLoad<Cpus>(&Header()->ulProcessedCount);
    return MOX_OK;
}

int MOX_DualCoreStop() {
    GP2X_SetReg(kDualCtrl940, kDualReset | kDualBank);
    GP2X_RegSetBits(kClockEnables, kClockSecondCpu);
    return MOX_OK;
}

int MOX_DualCorePause(int bPause) {
    GP2X_RegPutBits(kClockEnables, kClockSecondCpu, !bPause);
    return MOX_OK;
}
