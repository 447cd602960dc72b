// Desktop backend: the second core, played by a thread (Arm940Thread) that runs the
// mailbox's consumer loop with the second core's program the program installed.
//
// Both sides wait by backing off: a short spin, then yields, then sleeps growing to 1 ms.
// An idle second core therefore costs almost no processor time, while a burst of
// commands is still taken at once.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <pthread.h>
#endif

#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"

static_assert(sizeof(uintptr_t) >= sizeof(void*), "a ring slot holds a command pointer");

namespace {
MOX_WinSecondCore s_program{};  // the installed second-core program
std::thread g_ThreadId;  // the second-core thread; not joinable when none runs
std::atomic<bool> s_bStopRequested{false};
// A program may exit without stopping the second core; a thread object destroyed while
// its thread still runs would abort the program, so the thread is ended first.
struct EndThreadAtExit {
    ~EndThreadAtExit() { MOX_WinDualCoreEndThread(); }
} s_endThreadAtExit;

MOX_DualCoreItemHdr InitialHeader() {
    MOX_DualCoreItemHdr hdr{};
    hdr.ulCapacity = MOX_DUALCORE_RING_SIZE;
    hdr.pulMsg920 = reinterpret_cast<uintptr_t>(g_ulDualCoreMsg);
    hdr.pulMsg940 = reinterpret_cast<uintptr_t>(g_ulDualCoreMsg);
    return hdr;
}

void Backoff(uint32_t ulEmptyPolls) {
    constexpr uint32_t kSpins = 64, kYields = 64;
    if (ulEmptyPolls < kSpins) return;
    if (ulEmptyPolls < kSpins + kYields) {
        std::this_thread::yield();
        return;
    }
    const uint32_t ulStep = std::min<uint32_t>(ulEmptyPolls - kSpins - kYields, 5);
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(50u << ulStep, 1000u)));
}

void Arm940Thread(MOX_WinHooks hooks, MOX_WinSecondCore program) {
#ifdef __linux__
    pthread_setname_np(pthread_self(), "arm940t");
#endif
    MOX_DualCoreServe(
        &g_dualCoreItemHdr,
        [](uint32_t ulEmptyPolls) {
            if (s_bStopRequested.load(std::memory_order_acquire)) return false;
            Backoff(ulEmptyPolls);
            return true;
        },
        [&hooks, &program](const void* pCmd) {
            if (hooks.pfnSecondCoreCmd) hooks.pfnSecondCoreCmd(hooks.pCtx, pCmd);
            if (program.pfnRun) program.pfnRun(pCmd);
        });
}
}  // namespace

void MOX_WinSetSecondCore(const MOX_WinSecondCore* pProgram) {
    s_program = pProgram ? *pProgram : MOX_WinSecondCore{};
}

uintptr_t g_ulDualCoreMsg[MOX_DUALCORE_RING_SIZE];
MOX_DualCoreItemHdr g_dualCoreItemHdr = InitialHeader();

void MOX_WinDualCoreResetMailbox() {
    MOX_WinDualCoreEndThread();
    for (uintptr_t& ulSlot : g_ulDualCoreMsg) ulSlot = 0;
    g_dualCoreItemHdr = InitialHeader();
}

void MOX_WinDualCoreEndThread() {
    if (!g_ThreadId.joinable()) return;
    s_bStopRequested.store(true, std::memory_order_release);
    // A job in progress ends early rather than after all of its work.
    if (s_program.pfnRequestStop) s_program.pfnRequestStop(1);
    g_ThreadId.join();
    if (s_program.pfnRequestStop) s_program.pfnRequestStop(0);
    s_bStopRequested.store(false, std::memory_order_relaxed);
}

int MOX_DualCoreStart(const void* /*pImage*/, unsigned long /*ulSize*/) {
    MOX_WinDualCoreEndThread();
    if (!g_pGP2X_DUALCORE_MEM || !g_GP2X_VIDEO_BASE_PTR) return MOX_ERR_FAILED;
    if (s_program.pfnSetMemory)
        s_program.pfnSetMemory(reinterpret_cast<uintptr_t>(g_pGP2X_DUALCORE_MEM),
                               reinterpret_cast<uintptr_t>(g_GP2X_VIDEO_BASE_PTR));
    // The hooks and the program are copied now, so the thread never reads them while a
    // test changes them.
    try {
        g_ThreadId = std::thread(Arm940Thread, g_WinHooks, s_program);
    } catch (const std::system_error&) {
        return MOX_ERR_FAILED;
    }
    return MOX_OK;
}

int MOX_DualCoreStop() {
    MOX_WinDualCoreEndThread();
    return MOX_OK;
}

int MOX_DualCorePause(int /*bPause*/) { return MOX_ERR_NOT_AVAILABLE; }

int MOX_DualCoreSendCmd(void* pCmd) {
    MOX_DualCorePut(&g_dualCoreItemHdr, reinterpret_cast<uintptr_t>(pCmd), [](uint32_t n) {
        Backoff(n);
        return true;
    });
    return MOX_OK;
}

int MOX_WaitArm940T() {
    for (uint32_t n = 0; MOX_DualCorePending(&g_dualCoreItemHdr) != 0; ++n) Backoff(n);
    return MOX_OK;
}

int MOX_DualCoreGetSendCmdCount(unsigned long* pulCount) {
    if (!pulCount) return MOX_ERR_FAILED;
    *pulCount = MOX_DualCoreLoad(&g_dualCoreItemHdr.ulSentCount);
    return MOX_OK;
}

int MOX_DualCoreGetCmdProcessedCount(unsigned long* pulCount) {
    if (!pulCount) return MOX_ERR_FAILED;
    *pulCount = MOX_DualCoreLoad(&g_dualCoreItemHdr.ulProcessedCount);
    return MOX_OK;
}
