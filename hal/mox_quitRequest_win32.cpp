// Quit requests on Windows: Ctrl-C, Ctrl-Break and the closing of the console (or the
// session) reach a console control handler, which runs on a thread of its own.
#include "mox_quitRequest.h"

#include <windows.h>

#include <csignal>

namespace {
volatile LONG s_nQuitCause = 0;
bool s_bWatching = false;
// Set while the handler is installed; the closing of the console waits on it.
HANDLE s_hUnwatched = nullptr;

// The signal number a POSIX program would have seen.
int CauseOf(DWORD dwEvent) {
    switch (dwEvent) {
    case CTRL_C_EVENT: return SIGINT;
    case CTRL_BREAK_EVENT: return SIGBREAK;
    default: return SIGTERM;  // console closed, log-off, shut-down
    }
}

BOOL WINAPI OnControl(DWORD dwEvent) {
    // A request after any earlier one (a key, the window's close button, a failed output)
    // goes to the default handler, which ends the process, so a shut-down that hangs can
    // still be stopped.
    if (InterlockedCompareExchange(&s_nQuitCause, CauseOf(dwEvent), 0) != 0) return FALSE;
    // Windows ends the process when the handler of a closing console returns: give the
    // show a few seconds to shut down cleanly first.
    if (dwEvent != CTRL_C_EVENT && dwEvent != CTRL_BREAK_EVENT && s_hUnwatched)
        WaitForSingleObject(s_hUnwatched, 4000);
    return TRUE;
}
}  // namespace

void MOX_QuitWatchSignals() {
    InterlockedExchange(&s_nQuitCause, 0);
    if (s_bWatching) return;
    if (!s_hUnwatched) s_hUnwatched = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (s_hUnwatched) ResetEvent(s_hUnwatched);
    SetConsoleCtrlHandler(OnControl, TRUE);
    s_bWatching = true;
}

void MOX_QuitUnwatchSignals() {
    if (!s_bWatching) return;
    SetConsoleCtrlHandler(OnControl, FALSE);
    if (s_hUnwatched) SetEvent(s_hUnwatched);
    s_bWatching = false;
}

void MOX_QuitRequest(int nCause) { InterlockedCompareExchange(&s_nQuitCause, nCause, 0); }

int MOX_QuitRequested() { return int(s_nQuitCause); }
