// Requests to end the program from outside the show: SIGINT, SIGTERM, SIGHUP and the
// window's close button. Both backends' button readers report a pending request as MOX_BTN_QUIT,
// so the show ends exactly as with the quit button: clean shut-down, files closed.
#ifndef MOX_QUITREQUEST_H
#define MOX_QUITREQUEST_H

// Causes of a request that is not a signal: the window was closed; an output of the
// program (a frame dump) failed, so the program should end with a failure status.
constexpr int MOX_QUIT_WINDOW = 256;
constexpr int MOX_QUIT_FAILURE = 257;

// Catches SIGINT, SIGTERM and SIGHUP until MOX_QuitUnwatchSignals and forgets any earlier
// request. A signal that comes after any request (a signal, the window closed, a failed
// output), while the show is still shutting down, ends the process as if it were not caught.
void MOX_QuitWatchSignals();
// Puts back the handlers found by MOX_QuitWatchSignals; the request stays readable.
void MOX_QuitUnwatchSignals();
// Records a request (a signal number, MOX_QUIT_WINDOW or MOX_QUIT_FAILURE); the first one
// is kept.
void MOX_QuitRequest(int nCause);
// 0 when nothing asked the program to end, else the cause of the first request.
int MOX_QuitRequested();

#endif  // MOX_QUITREQUEST_H
