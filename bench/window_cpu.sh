#!/usr/bin/env bash
# window_cpu.sh PROGRAM [SECONDS] [ARG...]: plays PROGRAM (vorlane_desktop, or vorlane_gp2x
# with VORLANE_SIM_WINDOW=1 set) in a window on a virtual 1920 x 1080 X server for SECONDS
# (default 10) and prints the processor time it used, as a share of one core, with its
# thread count. Run it by hand on a quiet machine: other load changes the figure.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${WINDOW_CPU_INNER:-}" ]; then
    exec env WINDOW_CPU_INNER=1 "$here/../scripts/with-xvfb" 1920x1080 "$0" "$@"
fi
program=${1:?PROGRAM}
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$program" "$@" >/dev/null 2>&1 &
pid=$!
sleep 1  # start-up: precomputation and the window, not the show's steady cost
read -r -a before < <(cut -d' ' -f14,15 "/proc/$pid/stat")
sleep "$seconds"
read -r -a after < <(cut -d' ' -f14,15 "/proc/$pid/stat")
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
kill -TERM "$pid"
wait "$pid" || true
ticks=$(getconf CLK_TCK)
used=$(( (after[0] + after[1]) - (before[0] + before[1]) ))
awk -v t="$used" -v hz="$ticks" -v s="$seconds" -v n="$threads" -v p="$(basename "$program")" \
    'BEGIN { printf "%s: %.1f s of processor time in %d s of show, %.0f %% of a core, %d threads\n", p, t / hz, s, 100 * t / hz / s, n }'
