#!/usr/bin/env bash
# gp2x_signals.sh SUMMARY VORLANE_GP2X [RUNNER...]: SIGINT, SIGTERM and SIGHUP in the
# middle of the show end the handheld program the normal way, from the LCD, NTSC and PAL
# states in turn: the show played (frames that show something, their clock moving on over
# the two seconds it ran), it exits 0 soon after, and it hands over to the menu program with the
# display state restored. SUMMARY is frame_stream_summary; RUNNER (an emulator and its
# options) is put before the program.
set -uo pipefail
summary=$1 program=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "gp2x_signals: $*" >&2; exit 1; }

for run in "INT lcd" "TERM ntsc" "HUP pal"; do
    read -r sig output <<<"$run"
    # On the real-time clock (unless VORLANE_SIM_CLOCK says otherwise) the show takes 82 s.
    VORLANE_SIM_OUTPUT=$output VORLANE_SIM_STREAM=$work/frames "$@" "$program" \
        >/dev/null 2>"$work/err" &
    pid=$!
    # The first frame (at most 20 s), then two seconds of the show.
    for _ in $(seq 200); do [ -s "$work/frames" ] && break; sleep 0.1; done
    sleep 2
    kill -s "$sig" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        fail "SIG$sig ($output): still running 10 s later"
    fi
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { cat "$work/err" >&2; fail "SIG$sig ($output): exit status $status"; }
    grep -q 'gp2xmenu requested; display state restored' "$work/err" ||
        { cat "$work/err" >&2; fail "SIG$sig ($output): no hand-over with the display state restored"; }
    line=$("$summary" "$work/frames") || fail "SIG$sig ($output): $line"
    read -r _ frames _ first _ last _ lit _ backwards <<<"$line"
    # A clock that stands, runs backwards or jumps to nonsense shows here.
    [ "$frames" -ge 2 ] && [ "$lit" -ge 1 ] && [ "$backwards" -eq 0 ] &&
        [ $((last - first)) -ge 500 ] && [ "$last" -lt 600000 ] ||
        fail "SIG$sig ($output): the show did not play on for two seconds: $line"
    rm -f "$work/frames"
done
echo "gp2x_signals: SIGINT, SIGTERM and SIGHUP end the show through its shut-down"
