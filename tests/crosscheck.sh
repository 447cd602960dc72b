#!/usr/bin/env bash
# crosscheck.sh VORLANE_GP2X CROSSCHECK_DESKTOP OUTPUT MODE SECONDS
# Plays the handheld program on the simulated console left in OUTPUT (lcd, ntsc, pal) with
# the comparison's script for SECONDS (0: the whole show), its frame stream compared frame
# by frame with the desktop driver's in MODE; then checks that it handed over to the menu
# program with the display state restored. GP2X_RUNNER (for example an emulator and its
# options) is put before the handheld program.
set -uo pipefail
gp2x=$1 desktop=$2 output=$3 mode=$4 seconds=$5
err=$(mktemp)
trap 'rm -f "$err"' EXIT
VORLANE_SIM_OUTPUT=$output VORLANE_SIM_SCRIPT=$seconds VORLANE_SIM_STREAM=/dev/fd/3 \
    ${GP2X_RUNNER:-} "$gp2x" 3>&1 >/dev/null 2>"$err" | "$desktop" "$mode" "$seconds"
status=("${PIPESTATUS[@]}")
if [ "${status[0]}" -ne 0 ] || [ "${status[1]}" -ne 0 ]; then
    cat "$err" >&2
    echo "crosscheck: vorlane_gp2x exit ${status[0]}, comparison exit ${status[1]}" >&2
    exit 1
fi
if ! grep -q 'gp2xmenu requested; display state restored' "$err"; then
    cat "$err" >&2
    echo "crosscheck: vorlane_gp2x did not hand over to the menu program with the display restored" >&2
    exit 1
fi
