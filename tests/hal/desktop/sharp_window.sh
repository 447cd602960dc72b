#!/usr/bin/env bash
# sharp_window.sh BUILD_DIR: opens the desktop program's window and the simulated handheld's
# on a virtual 1920 x 1080 X server, at the factor the program picks (3) and at a factor the
# user sets (SDL12COMPAT_WINDOW_SCALING=2), reads each window back from the server and
# checks that every picture pixel is a sharp square block.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?BUILD_DIR}" && pwd)
if [ -z "${SHARP_WINDOW_INNER:-}" ]; then
    exec env SHARP_WINDOW_INNER=1 "$here/../../../scripts/with-xvfb" 1920x1080 "$0" "$build"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/sharp-window.XXXXXX")
pid=""
cleanup() {
    [ -z "$pid" ] || { kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

# shoot NAME TITLE SCALE COMMAND...: starts COMMAND, waits for its window TITLE and its
# picture, reads the window into NAME.xwd, ends the program and checks the shot.
shoot() {
    local name=$1 title=$2 scale=$3
    shift 3
    SDL_AUDIODRIVER=dummy "$@" >"$work/$name.log" 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        xwininfo -name "$title" >/dev/null 2>&1 && break
        kill -0 "$pid" 2>/dev/null || { cat "$work/$name.log" >&2; echo "$name: ended without a window" >&2; exit 1; }
        sleep 0.1
    done
    sleep 1.5  # the first frames of the part
    xwd -silent -name "$title" -out "$work/$name.xwd"
    kill -TERM "$pid"
    wait "$pid" || { cat "$work/$name.log" >&2; echo "$name: the program failed" >&2; exit 1; }
    pid=""
    python3 "$here/window_pixels.py" "$work/$name.xwd" 320 240 "$scale"
}

# The plasma's edges and the scroller's letters, started inside each part.
shoot desktop_3x "Vorlane by Kestrivon" 3 "$build/vorlane_desktop" --start 25
shoot desktop_2x "Vorlane by Kestrivon" 2 env SDL12COMPAT_WINDOW_SCALING=2 "$build/vorlane_desktop" --start 50
shoot handheld_3x "GP2X simulation" 3 env VORLANE_SIM_WINDOW=1 "$build/vorlane_gp2x" --start 25
shoot handheld_2x "GP2X simulation" 2 env VORLANE_SIM_WINDOW=1 SDL12COMPAT_WINDOW_SCALING=2 "$build/vorlane_gp2x" --start 50
