// Quit requests: a flag that a signal handler may set.
#include "mox_quitRequest.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t s_nQuitCause = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction s_previous[2];
bool s_bWatching = false;

void OnSignal(int nSignal) { MOX_QuitRequest(nSignal); }
}  // namespace

void MOX_QuitWatchSignals() {
    s_nQuitCause = 0;
    if (s_bWatching) return;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // Restarted system calls keep file writes whole; the handler resets itself, so a
    // second Ctrl-C still stops a shut-down that hangs.
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &sa, &s_previous[i]);
    s_bWatching = true;
}

void MOX_QuitUnwatchSignals() {
    if (!s_bWatching) return;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &s_previous[i], nullptr);
    s_bWatching = false;
}

void MOX_QuitRequest(int nCause) {
    if (s_nQuitCause == 0) s_nQuitCause = nCause;
}

int MOX_QuitRequested() { return s_nQuitCause; }
