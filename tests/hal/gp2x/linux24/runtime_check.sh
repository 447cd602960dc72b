#!/usr/bin/env bash
# runtime_check.sh PROGRAM RUNNER...: runs the handheld runtime's check program (built with
# the simulated console, never the device build) under RUNNER, an emulated ARMv4T core, in
# a fresh folder with standard output through a pipe, then checks the file it left.
set -uo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s target "$work/link"
# A process stopped by a wrong signal is killed, not waited for.
timeout -s KILL 60 "$@" "$program" "$work" "$(date +%s)" | cat
status=("${PIPESTATUS[@]}")
[ "${status[0]}" -eq 0 ] || { echo "runtime_check.sh: status ${status[0]}" >&2; exit 1; }
size=$(stat -c %s "$work/written" 2>/dev/null)
[ "$size" = 1234 ] || { echo "runtime_check.sh: the program wrote ${size:-no} bytes, not 1234" >&2; exit 1; }
