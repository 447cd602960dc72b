#!/usr/bin/env bash
# gp2x_sim_settings.sh PROGRAM: the simulation's settings are read in any case and shape what
# the program shows; an unknown one is refused before the show starts. A scripted run's
# seconds are a plain decimal number, and a run shorter than a frame plays one frame; a
# dump named by a folder goes inside it.
set -uo pipefail
prog=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "PaL" and "Virtual" are taken: one second of the show is dumped as PAL frames (720 x 576).
VORLANE_SIM_OUTPUT=PaL VORLANE_SIM_CLOCK=Virtual VORLANE_SIM_SCRIPT=1 \
    VORLANE_SIM_DUMP="$work/f" "$prog" >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
frames=("$work"/f_*.bmp)
[ -e "${frames[0]}" ] || { echo "no frame was dumped"; exit 1; }
[ "${#frames[@]}" -ge 40 ] || { echo "only ${#frames[@]} frames dumped"; exit 1; }
size=$(stat -c %s "${frames[0]}")
[ "$size" -eq $((54 + 720 * 576 * 3)) ] || { echo "frame of $size bytes, not PAL"; exit 1; }
grep -q 'display state restored' "$work/err" || { cat "$work/err"; exit 1; }

for v in OUTPUT=tv OUTPUT=lcd2 CLOCK=fast; do
    out=$(env "VORLANE_SIM_$v" VORLANE_SIM_DUMP="$work/g" "$prog" 2>&1)
    status=$?
    [ "$status" = 2 ] || { echo "VORLANE_SIM_$v: status $status"; exit 1; }
    grep -q "VORLANE_SIM_$v is not one of" <<<"$out" || { echo "$out"; exit 1; }
    ! ls "$work"/g_* >/dev/null 2>&1 || { echo "VORLANE_SIM_$v: the show started"; exit 1; }
done

for v in 0x2 1e0 " 1" "1 " -1 +1 1. .5 inf nan 3601 ""; do
    [ -z "$v" ] && v=$(printf '9%.0s' $(seq 5000))  # a long value is cut in the message
    out=$(VORLANE_SIM_CLOCK=virtual VORLANE_SIM_SCRIPT="$v" VORLANE_SIM_DUMP="$work/h" "$prog" 2>&1)
    status=$?
    [ "$status" = 2 ] || { echo "VORLANE_SIM_SCRIPT='${v:0:20}': status $status"; exit 1; }
    grep -q "plain decimal" <<<"$out" || { echo "$out"; exit 1; }
    [ "${#out}" -lt 200 ] || { echo "VORLANE_SIM_SCRIPT='${v:0:20}': a ${#out}-character message"; exit 1; }
    ! ls "$work"/h_* >/dev/null 2>&1 || { echo "VORLANE_SIM_SCRIPT='$v': the show started"; exit 1; }
done

# The script's volume keys are left out with 0 and kept with 1; nothing else is taken.
out=$(VORLANE_SIM_CLOCK=virtual VORLANE_SIM_SCRIPT=1 VORLANE_SIM_SCRIPT_VOLUME=yes \
      VORLANE_SIM_DUMP="$work/v" "$prog" 2>&1)
status=$?
[ "$status" = 2 ] || { echo "VORLANE_SIM_SCRIPT_VOLUME=yes: status $status"; exit 1; }
grep -q "VORLANE_SIM_SCRIPT_VOLUME must be 0 or 1" <<<"$out" || { echo "$out"; exit 1; }
! ls "$work"/v_* >/dev/null 2>&1 || { echo "VORLANE_SIM_SCRIPT_VOLUME=yes: the show started"; exit 1; }

# count DIR PATTERN: how many files DIR holds whose names match PATTERN.
count() { find "$1" -maxdepth 1 -name "$2" | wc -l; }
# Less than a frame plays one frame, not the whole show; a dump named by an existing folder
# goes inside it (0.1 s: six frames of 16 ms), nothing beside it.
mkdir "$work/one" "$work/shots"
for run in "0.01 1 one/f f_*.bmp one" "0.1 6 shots frame_*.bmp shots"; do
    read -r seconds want dump pattern dir <<<"$run"
    (ulimit -f 100000
     VORLANE_SIM_CLOCK=virtual VORLANE_SIM_SCRIPT=$seconds VORLANE_SIM_DUMP="$work/$dump" \
        "$prog" >/dev/null 2>"$work/err") || { cat "$work/err"; exit 1; }
    got=$(count "$work/$dir" "$pattern")
    [ "$got" = "$want" ] || { echo "VORLANE_SIM_SCRIPT=$seconds: $got frames dumped, not $want"; exit 1; }
done
[ "$(count "$work" 'shots_*')" = 0 ] || { echo "frames were dumped beside the folder"; exit 1; }

# A frame stream that cannot be written (a 2 MB file-size limit, the signal ignored so the
# write fails) ends the show at once with status 1, as a failed dump does: a few frames are
# dumped, not the whole show.
(ulimit -f 2000; trap '' XFSZ
 VORLANE_SIM_CLOCK=virtual VORLANE_SIM_STREAM="$work/stream" VORLANE_SIM_DUMP="$work/s" \
     "$prog" >/dev/null 2>"$work/err")
status=$?
[ "$status" = 1 ] || { echo "broken stream: status $status"; cat "$work/err"; exit 1; }
grep -q 'frame stream could not be written' "$work/err" || { cat "$work/err"; exit 1; }
dumped=$(ls "$work"/s_* | wc -l)
[ "$dumped" -ge 1 ] && [ "$dumped" -le 60 ] || { echo "broken stream: $dumped frames dumped"; exit 1; }
