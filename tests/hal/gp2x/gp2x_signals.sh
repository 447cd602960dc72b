#!/usr/bin/env bash
# gp2x_signals.sh VORLANE_GP2X [RUNNER...]: SIGINT, SIGTERM and SIGHUP in the middle of
# the show end the handheld program the normal way: frames were shown, it exits 0 soon
# after, and it hands over to the menu program with the display state restored. RUNNER
# (an emulator and its options) is put before the program.
set -uo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "gp2x_signals: $*" >&2; exit 1; }

for sig in INT TERM HUP; do
    # On the real-time clock (unless VORLANE_SIM_CLOCK says otherwise) the show takes 82 s.
    VORLANE_SIM_STREAM=$work/frames "$@" "$program" >/dev/null 2>"$work/err" &
    pid=$!
    # Ends when the first frame has been written (or after 20 s).
    for _ in $(seq 200); do [ -s "$work/frames" ] && break; sleep 0.1; done
    kill -s "$sig" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        fail "SIG$sig: still running 10 s later"
    fi
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { cat "$work/err" >&2; fail "SIG$sig: exit status $status"; }
    [ -s "$work/frames" ] || fail "SIG$sig: no frame was presented"
    grep -q 'gp2xmenu requested; display state restored' "$work/err" ||
        { cat "$work/err" >&2; fail "SIG$sig: no hand-over with the display state restored"; }
    rm -f "$work/frames"
done
echo "gp2x_signals: SIGINT, SIGTERM and SIGHUP end the show through its shut-down"
