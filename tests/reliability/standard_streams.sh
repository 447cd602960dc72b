#!/usr/bin/env bash
# standard_streams.sh BUILD_DIR: the programs with closed standard streams and with outputs
# whose reader has gone.
# - A closed standard output or error never puts text into a file the program writes: the
#   recorder's WAV and raw frames, the frame streams of vorlane_gp2x and vorlane_desktop
#   come out byte for byte as in a run with every stream open.
# - A pipe with no reader as standard output loses the program's lines, nothing else; as
#   a frame stream it ends the show with status 1 and a message after the normal
#   shut-down, instead of SIGPIPE killing the program.
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&9; exit 1; }
exec 9>&2
cd "$work" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Runs a command with descriptor $1 on a pipe whose reader is already closed, with SIGPIPE
# at its default (the shell running the test may have it ignored).
no_reader() {
  python3 -c '
import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
r, w = os.pipe()
os.close(r)
os.dup2(w, int(sys.argv[1]))
os.execvp(sys.argv[2], sys.argv[2:])' "$@"
}

record() { "$build/vorlane_record" --seconds 0.3 --start 30 "$@"; }
gp2x() { VORLANE_SIM_CLOCK=virtual VORLANE_SIM_SCRIPT=0.5 "$build/vorlane_gp2x" "$@"; }
desktop() { VORLANE_DESKTOP_PACE="$work/gp2x.ref" "$build/vorlane_desktop" "$@"; }

# Reference outputs with every stream open.
record --out ref >/dev/null 2>&1 || fail "recorder"
record --out rawref --raw-video >raw.ref 2>/dev/null || fail "recorder --raw-video"
VORLANE_SIM_STREAM=gp2x.ref gp2x >/dev/null 2>&1 || fail "vorlane_gp2x"
VORLANE_DESKTOP_STREAM=desktop.ref desktop >/dev/null 2>&1 || fail "vorlane_desktop"
[ -s raw.ref ] && [ -s gp2x.ref ] && [ -s desktop.ref ] || fail "an empty reference"

for closed in ">&-" "2>&-" ">&- 2>&-"; do
  rm -rf out raw
  exec 8>&1 9>&2 >/dev/null 2>&1
  eval "record --out out $closed" || fail "recorder $closed: status $?"
  cmp -s ref/vorlane.wav out/vorlane.wav || fail "recorder $closed: the WAV differs"
  cmp -s ref/frame_000010.bmp out/frame_000010.bmp || fail "recorder $closed: a frame differs"
  eval "VORLANE_SIM_STREAM=gp2x.out gp2x $closed" || fail "vorlane_gp2x $closed: status $?"
  cmp -s gp2x.ref gp2x.out || fail "vorlane_gp2x $closed: the frame stream differs"
  eval "VORLANE_DESKTOP_STREAM=desktop.out desktop $closed" ||
    fail "vorlane_desktop $closed: status $?"
  cmp -s desktop.ref desktop.out || fail "vorlane_desktop $closed: the frame stream differs"
  exec >&8 2>&9
done
record --out raw --raw-video >raw.out 2>&- || fail "recorder --raw-video 2>&-: status $?"
cmp -s raw.ref raw.out || fail "recorder --raw-video 2>&-: the frames differ"
cmp -s rawref/vorlane.wav raw/vorlane.wav || fail "recorder --raw-video 2>&-: the WAV differs"

# Standard output to a pipe nobody reads: the show still plays whole.
VORLANE_DESKTOP_STREAM=desktop.out no_reader 1 env VORLANE_DESKTOP_PACE=gp2x.ref \
  "$build/vorlane_desktop" 2>err || fail "vorlane_desktop | true: status $?: $(cat err)"
cmp -s desktop.ref desktop.out || fail "vorlane_desktop | true: the frame stream differs"
VORLANE_SIM_STREAM=gp2x.out no_reader 1 env VORLANE_SIM_CLOCK=virtual VORLANE_SIM_SCRIPT=0.5 \
  "$build/vorlane_gp2x" 2>err || fail "vorlane_gp2x | true: status $?: $(cat err)"
cmp -s gp2x.ref gp2x.out || fail "vorlane_gp2x | true: the frame stream differs"

# A frame stream into a pipe nobody reads: status 1, said once, the normal shut-down.
no_reader 3 env VORLANE_DESKTOP_STREAM=/dev/fd/3 VORLANE_DESKTOP_PACE=gp2x.ref \
  "$build/vorlane_desktop" >/dev/null 2>err
status=$?
[ "$status" = 1 ] || fail "desktop stream without reader: status $status: $(cat err)"
[ "$(grep -c 'frame stream cannot be written' err)" = 1 ] || fail "desktop: $(cat err)"
no_reader 3 env VORLANE_SIM_STREAM=/dev/fd/3 VORLANE_SIM_CLOCK=virtual VORLANE_SIM_SCRIPT=0.5 \
  "$build/vorlane_gp2x" >/dev/null 2>err
status=$?
[ "$status" = 1 ] || fail "gp2x stream without reader: status $status: $(cat err)"
grep -q 'frame stream could not be written' err || fail "gp2x: $(cat err)"
grep -q 'display state restored' err || fail "gp2x: no normal shut-down: $(cat err)"
echo ok
