// The dual-core mailbox of the desktop backend: the main thread queues commands, the
// second-core thread runs each once, in order. Waits on the thread are bounded, so a
// broken mailbox fails a test instead of hanging it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "desktop_secondCore.h"
#include "mox_lowLevel.h"
#include "mox_lowLevelWin_internal.h"
#include "show_sheet.h"

namespace {
using namespace std::chrono_literals;

void* Cmd(uintptr_t n) { return reinterpret_cast<void*>(n); }

unsigned long Sent() {
    unsigned long n = 0;
    MOX_DualCoreGetSendCmdCount(&n);
    return n;
}

unsigned long Processed() {
    unsigned long n = 0;
    MOX_DualCoreGetCmdProcessedCount(&n);
    return n;
}

template <class Pred>
bool Within(std::chrono::milliseconds limit, Pred pred) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Threads of this process named like the second-core thread.
int SecondCoreThreads() {
    int n = 0;
    DIR* pDir = opendir("/proc/self/task");
    while (dirent* pEntry = pDir ? readdir(pDir) : nullptr) {
        std::ifstream comm(std::string("/proc/self/task/") + pEntry->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == "arm940t") ++n;
    }
    if (pDir) closedir(pDir);
    return n;
}

class Mailbox : public ::testing::Test {
  protected:
    // Written only by the second-core thread; read after the mailbox says it is done.
    std::vector<uintptr_t> delivered;

    void SetUp() override {
        ASSERT_EQ(MOX_InitLowLevelAPI("test"), MOX_OK);
        DesktopSecondCore_Install();
        delivered.reserve(110000);
        MOX_WinHooks hooks{};
        hooks.pfnSecondCoreCmd = [](void* pCtx, const void* pCmd) {
            static_cast<Mailbox*>(pCtx)->delivered.push_back(reinterpret_cast<uintptr_t>(pCmd));
        };
        hooks.pCtx = this;
        MOX_WinSetHooks(&hooks);
    }
    void TearDown() override {
        MOX_FreeLowLevelAPI(0);
        MOX_WinSetHooks(nullptr);
    }

    void ExpectDeliveredInOrder(uintptr_t ulCount) {
        ASSERT_EQ(delivered.size(), ulCount);
        for (uintptr_t i = 0; i < ulCount; ++i) ASSERT_EQ(delivered[i], i + 1) << i;
    }
};

TEST_F(Mailbox, CountsStayZeroWhenNothingIsSent) {
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Processed(), 0u);
    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    EXPECT_EQ(MOX_WaitArm940T(), MOX_OK);  // nothing pending: returns at once
    EXPECT_EQ(MOX_DualCoreStop(), MOX_OK);
    EXPECT_EQ(MOX_DualCoreStop(), MOX_OK);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Processed(), 0u);
    EXPECT_TRUE(delivered.empty());
    MOX_FreeLowLevelAPI(0);
    EXPECT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_ERR_FAILED);  // no library, no core
}

TEST_F(Mailbox, EveryCommandOnceInOrderAcrossTheWrap) {
    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    uintptr_t ulNext = 1;
    for (uintptr_t ulBatch : {1000u, 100000u, 5u}) {
        for (uintptr_t i = 0; i < ulBatch; ++i) MOX_DualCoreSendCmd(Cmd(ulNext++));
        MOX_WaitArm940T();
        ExpectDeliveredInOrder(ulNext - 1);
        EXPECT_EQ(Sent(), ulNext - 1);
        EXPECT_EQ(Processed(), ulNext - 1);
        const uint32_t ulIdx = uint32_t((ulNext - 1) % MOX_DUALCORE_RING_SIZE);
        EXPECT_EQ(MOX_DualCoreLoad(&g_dualCoreItemHdr.ulWriteIdx), ulIdx);
        EXPECT_EQ(MOX_DualCoreLoad(&g_dualCoreItemHdr.ulReadIdx), ulIdx);
    }
    // The last five went to slots 0..4 after both indices had wrapped from 999; slot 5
    // still holds the command sent one lap earlier.
    const uintptr_t ulLast = ulNext - 1;
    EXPECT_EQ(g_ulDualCoreMsg[4], ulLast);
    EXPECT_EQ(g_ulDualCoreMsg[5], ulLast - (MOX_DUALCORE_RING_SIZE - 1));
}

TEST_F(Mailbox, FullRingBlocksTheSenderUntilACoreRuns) {
    for (uintptr_t i = 1; i <= MOX_DUALCORE_RING_SIZE; ++i) MOX_DualCoreSendCmd(Cmd(i));
    EXPECT_EQ(Sent(), 1000u);
    EXPECT_EQ(Processed(), 0u);

    std::atomic<bool> bReturned{false};
    std::thread sender([&] {
        MOX_DualCoreSendCmd(Cmd(1001));
        bReturned = true;
    });
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(bReturned);
    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    if (!Within(10s, [&] { return bReturned.load(); })) {
        sender.detach();
        FAIL() << "the 1001st send never returned";
    }
    sender.join();
    MOX_WaitArm940T();
    ExpectDeliveredInOrder(1001);
}

TEST_F(Mailbox, RestartKeepsOneConsumerAndTheQueuedCommands) {
    for (uintptr_t i = 1; i <= 10; ++i) MOX_DualCoreSendCmd(Cmd(i));
    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    EXPECT_TRUE(Within(5s, [] { return SecondCoreThreads() == 1; }));
    ASSERT_TRUE(Within(10s, [] { return Processed() == 10; }));

    MOX_DualCoreStop();
    EXPECT_TRUE(Within(5s, [] { return SecondCoreThreads() == 0; }));
    for (uintptr_t i = 11; i <= 13; ++i) MOX_DualCoreSendCmd(Cmd(i));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Processed(), 10u);  // nothing runs after Stop

    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    MOX_WaitArm940T();
    ExpectDeliveredInOrder(13);
    EXPECT_EQ(SecondCoreThreads(), 1);
}

TEST_F(Mailbox, ExitWhileTheCoreRunsEndsItCleanly) {
    EXPECT_EXIT(
        {
            MOX_DualCoreStart(nullptr, 0);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST_F(Mailbox, PauseIsNotAvailableAndTheCoreGoesOn) {
    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    EXPECT_EQ(MOX_DualCorePause(1), MOX_ERR_NOT_AVAILABLE);
    MOX_DualCoreSendCmd(Cmd(1));
    EXPECT_TRUE(Within(10s, [] { return Processed() == 1; }));
    EXPECT_EQ(MOX_DualCorePause(0), MOX_ERR_NOT_AVAILABLE);
}

TEST_F(Mailbox, NullCommandDrawsTheJobIntoTheLibrarysVideoMemory) {
    auto* pJob = reinterpret_cast<MOX_OSDSpriteJob*>(g_pGP2X_DUALCORE_MEM +
                                                     MOX_DUALCORE_JOB_OFFSET);
    *pJob = MOX_OSDSpriteJob{0, 8, 2, 1, 4, 4, 0, 0, 0, 0};
    uint8_t* pBuf = g_GP2X_VIDEO_BASE_PTR + DEMO_VM_SPRITE_BUFFER[1];
    std::fill(pBuf, pBuf + 64, 0xAA);
    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    MOX_DualCoreSendCmd(nullptr);
    MOX_WaitArm940T();
    EXPECT_EQ(pJob->ulDone, 1u);
    EXPECT_EQ(pBuf[11], 0xAA);
    for (int i = 12; i < 28; ++i) EXPECT_EQ(pBuf[i], 0) << i;
    EXPECT_EQ(pBuf[28], 0xAA);
}
// Stopping the second core ends a job in progress however many sprites it asks for (2^32
// would take about a quarter of an hour).
TEST_F(Mailbox, StopDoesNotWaitForAHugeJob) {
    auto* pJob = reinterpret_cast<MOX_OSDSpriteJob*>(g_pGP2X_DUALCORE_MEM +
                                                     MOX_DUALCORE_JOB_OFFSET);
    *pJob = MOX_OSDSpriteJob{0, 320, 240, 1, 8, 8, 0, 0xFFFFFFFFu, 0, 0};
    static std::atomic<bool> s_bStarted{false};
    MOX_WinHooks hooks{};
    hooks.pfnSecondCoreCmd = [](void*, const void*) { s_bStarted = true; };
    MOX_WinSetHooks(&hooks);
    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    MOX_DualCoreSendCmd(nullptr);
    // The job has started drawing.
    ASSERT_TRUE(Within(10s, [] { return s_bStarted.load(); }));
    auto stopped = std::async(std::launch::async, [] { return MOX_DualCoreStop(); });
    if (stopped.wait_for(60s) != std::future_status::ready) {
        // The thread would keep the test (and its future) waiting for many minutes.
        std::fprintf(stderr, "MOX_DualCoreStop waits for the whole job\n");
        std::_Exit(1);
    }
    EXPECT_EQ(stopped.get(), MOX_OK);
    EXPECT_EQ(SecondCoreThreads(), 0);
    // A new start runs jobs to their end again.
    pJob->ulSpriteCount = 3;
    pJob->ulDone = 0;
    ASSERT_EQ(MOX_DualCoreStart(nullptr, 0), MOX_OK);
    MOX_DualCoreSendCmd(nullptr);
    MOX_WaitArm940T();
    EXPECT_EQ(pJob->ulDone, 1u);
}
}  // namespace
