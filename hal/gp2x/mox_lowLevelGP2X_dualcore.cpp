// Handheld backend: the second CPU (ARM940T) held in reset, loaded, released and paused
// through the dual-CPU control registers, and the producer side of the mailbox in its
// memory.
//
// The mailbox is eight 32-bit words and a ring of 32-bit commands in memory that neither
// CPU caches. The two CPUs share no atomic read-modify-write, so each writes only its own
// counter and the occupancy is the sent count minus the processed count; ulPending is kept
// equal to it for readers.
#include <cstring>
#include <initializer_list>

#include "mox_lowLevel.h"
#include "mox_lowLevelGP2X_internal.h"
#include "mox_quitRequest.h"

using namespace mmsp2;

namespace {
// Second-CPU addresses of the mailbox, which it sees from its address 0.
constexpr uint32_t kMailboxRing = 0x100040;
constexpr uint32_t kMailboxHeader = 0x100FE0;

void PutWord(uint32_t ulAddress, uint32_t ulValue) {
    std::memcpy(g_pGP2X_940_MEM + ulAddress, &ulValue, 4);
}

// The header's words, in the order of MOX_DualCoreItemHdr on the 32-bit CPUs.
enum : uint32_t { kWrite, kRead, kPending, kCapacity, kSent, kProcessed, kMsg920, kMsg940 };

// One access of the shared memory, in program order, never merged or cached.
volatile uint32_t& Word(uint32_t ulIndex) {
    return reinterpret_cast<volatile uint32_t*>(g_pGP2X_940_MEM + kMailboxHeader)[ulIndex];
}
volatile uint32_t& Slot(uint32_t ulIndex) {
    return reinterpret_cast<volatile uint32_t*>(g_pGP2X_940_MEM + kMailboxRing)[ulIndex];
}
uint32_t Pending() { return Word(kSent) - Word(kProcessed); }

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
    // The image lives below the dual-core memory at the second CPU's address 0x100000 and
    // is copied in whole words: a ragged size would lose its tail. Without a program the
    // CPU would run whatever its memory holds.
    if (!g_pGP2X_940_MEM || !pImage || ulSize == 0 || ulSize > 0x100000 || ulSize % 4 != 0)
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
    for (uint32_t i : {kWrite, kRead, kPending, kSent, kProcessed}) Word(i) = 0;
    Word(kCapacity) = MOX_DUALCORE_RING_SIZE;
    Word(kMsg920) = uint32_t(reinterpret_cast<uintptr_t>(g_pGP2X_940_MEM + kMailboxRing));
    Word(kMsg940) = kMailboxRing;
    for (uint32_t i = 0; i < MOX_DUALCORE_RING_SIZE; ++i) Slot(i) = 0;
    GP2X_SetReg(kDualCtrl940, kDualBank);
    return MOX_OK;
}

int MOX_DualCoreSendCmd(void* pCmd) {
    // A command is a second-CPU address (or 0 for the sprite job): it must fit one word.
    const uintptr_t ulCmd = reinterpret_cast<uintptr_t>(pCmd);
    if (!g_pGP2X_940_MEM || ulCmd > 0xFFFFFFFFu) return MOX_ERR_FAILED;
    const uint32_t ulCapacity = Word(kCapacity);
    if (!WaitForSecondCpu([=] { return Pending() < ulCapacity; })) return MOX_ERR_FAILED;
    const uint32_t ulWrite = Word(kWrite);
    Slot(ulWrite) = uint32_t(ulCmd);
    Word(kWrite) = MOX_DualCoreNextIdx(ulWrite, ulCapacity);
    Word(kSent) = Word(kSent) + 1;
    Word(kPending) = Pending();
    return MOX_OK;
}

int MOX_WaitArm940T() {
    if (!g_pGP2X_940_MEM) return MOX_ERR_FAILED;
    return WaitForSecondCpu([] { return Pending() == 0; }) ? MOX_OK : MOX_ERR_FAILED;
}

int MOX_DualCoreGetSendCmdCount(unsigned long* pulCount) {
    if (!g_pGP2X_940_MEM || !pulCount) return MOX_ERR_FAILED;
    *pulCount = Word(kSent);
    return MOX_OK;
}

int MOX_DualCoreGetCmdProcessedCount(unsigned long* pulCount) {
    if (!g_pGP2X_940_MEM || !pulCount) return MOX_ERR_FAILED;
    *pulCount = Word(kProcessed);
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
