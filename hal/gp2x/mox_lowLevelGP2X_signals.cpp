// Signals that end the show on the handheld (Ctrl-C on a terminal, kill, a closed
// session): they press the quit button, so the show leaves through its normal shut-down,
// which restores the firmware's display state and starts the menu program.
#include <signal.h>

#include "mox_lowLevelGP2X_internal.h"

namespace {
volatile sig_atomic_t s_nEndSignal = 0;
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnEndSignal(int nSignal) { s_nEndSignal = nSignal; }

void SetHandlers(void (*pfnHandler)(int)) {
    struct sigaction action {};
    action.sa_handler = pfnHandler;
    sigemptyset(&action.sa_mask);
    for (int nSignal : kEndSignals) sigaction(nSignal, &action, nullptr);
}
}  // namespace

void MOX_GP2X_CatchEndSignals() {
    s_nEndSignal = 0;
    SetHandlers(OnEndSignal);
}

void MOX_GP2X_ReleaseEndSignals() { SetHandlers(SIG_DFL); }

int MOX_GP2X_EndSignal() { return s_nEndSignal; }
