#!/usr/bin/env bash
# crosscheck.sh BUILD OUTPUT MODE SECONDS: the comparison run of the two shipped programs of
# BUILD. vorlane_gp2x plays on the simulated console left in OUTPUT (lcd, ntsc, pal) with
# the comparison's script for SECONDS (0: the whole show) and streams its frames;
# vorlane_desktop plays on that stream's clock and streams its own; BUILD/crosscheck
# compares the two in display mode MODE. Then the handheld program must have handed over to
# the menu program with the display state restored. GP2X_RUNNER (an emulator and its
# options) is put before the handheld program; GP2X_PROGRAM replaces it.
set -uo pipefail
build=$1 output=$2 mode=$3 seconds=$4
gp2x=${GP2X_PROGRAM:-$build/vorlane_gp2x}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/handheld"

# The handheld's stream goes to the desktop program (its pace) and, through the fifo, to
# the judge, which reads each desktop frame before the handheld frame it was paced by.
VORLANE_SIM_OUTPUT=$output VORLANE_SIM_SCRIPT=$seconds VORLANE_SIM_STREAM=/dev/fd/3 \
    ${GP2X_RUNNER:-} "$gp2x" 3>&1 >/dev/null 2>"$work/gp2x.err" |
    tee "$work/handheld" |
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VORLANE_DESKTOP_PACE=/dev/stdin \
    VORLANE_DESKTOP_STREAM=/dev/fd/3 "$build/vorlane_desktop" 3>&1 >/dev/null 2>"$work/desktop.err" |
    "$build/crosscheck" "$work/handheld" /dev/stdin "$mode" "$seconds"
status=("${PIPESTATUS[@]}")
if [ "${status[3]}" -ne 0 ] || [ "${status[0]}" -ne 0 ] || [ "${status[2]}" -ne 0 ]; then
    cat "$work/gp2x.err" "$work/desktop.err" >&2
    echo "crosscheck: exit status vorlane_gp2x ${status[0]}, vorlane_desktop ${status[2]}, comparison ${status[3]}" >&2
    exit 1
fi
if ! grep -q 'gp2xmenu requested; display state restored' "$work/gp2x.err"; then
    cat "$work/gp2x.err" >&2
    echo "crosscheck: vorlane_gp2x did not hand over to the menu program with the display restored" >&2
    exit 1
fi
