// Quit requests: the first request is kept, and a signal after any request ends the
// process, so a shut-down that hangs can always be stopped.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "mox_quitRequest.h"

namespace {
// Makes a first request of the given cause, then sends SIGTERM.
void RequestThenTerminate(int nFirst) {
    MOX_QuitWatchSignals();
    if (nFirst) MOX_QuitRequest(nFirst);
    raise(SIGTERM);
    // Still alive: the signal was taken as a request.
    _exit(MOX_QuitRequested() == SIGTERM ? 3 : 4);
}
}  // namespace

TEST(QuitRequestDeathTest, FirstSignalIsARequest) {
    EXPECT_EXIT(RequestThenTerminate(0), testing::ExitedWithCode(3), "");
}

TEST(QuitRequestDeathTest, SignalAfterAnyRequestEndsTheProcess) {
    for (int nFirst : {SIGINT, SIGHUP, MOX_QUIT_WINDOW, MOX_QUIT_FAILURE})
        EXPECT_EXIT(RequestThenTerminate(nFirst), testing::KilledBySignal(SIGTERM), "")
            << "first request " << nFirst;
}

TEST(QuitRequest, FirstCauseIsKeptUntilWatchedAgain) {
    MOX_QuitWatchSignals();
    MOX_QuitRequest(MOX_QUIT_WINDOW);
    MOX_QuitRequest(SIGINT);
    EXPECT_EQ(MOX_QuitRequested(), MOX_QUIT_WINDOW);
    MOX_QuitWatchSignals();
    EXPECT_EQ(MOX_QuitRequested(), 0);
    MOX_QuitUnwatchSignals();
}
