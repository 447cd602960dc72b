// Quit requests: a flag that a signal handler may set.
#include "mox_quitRequest.h"

#include <signal.h>

namespace {
volatile sig_atomic_t s_nQuitCause = 0;
// Ctrl-C, kill and a closed terminal session (the handheld's remote shell, too).
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);
struct sigaction s_previous[kSignalCount];
bool s_bWatching = false;

void OnSignal(int nSignal) {
    // A signal after any earlier request (a signal, the window's close button, a failed
    // output) ends the process as if it were not caught, so a shut-down that hangs can
    // still be stopped.
    if (s_nQuitCause != 0) {
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        sigaction(nSignal, &dfl, nullptr);
        raise(nSignal);
        return;
    }
    MOX_QuitRequest(nSignal);
}
}  // namespace

void MOX_QuitWatchSignals() {
    s_nQuitCause = 0;
    if (s_bWatching) return;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
#ifdef SA_RESTART
    // Restarted system calls keep file writes whole (the handheld's runtime always
    // restarts them).
    sa.sa_flags = SA_RESTART;
#endif
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &sa, &s_previous[i]);
    s_bWatching = true;
}

void MOX_QuitUnwatchSignals() {
    if (!s_bWatching) return;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &s_previous[i], nullptr);
    s_bWatching = false;
}

void MOX_QuitRequest(int nCause) {
    if (s_nQuitCause == 0) s_nQuitCause = nCause;
}

int MOX_QuitRequested() { return s_nQuitCause; }
