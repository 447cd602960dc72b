#!/usr/bin/env bash
# gp2x_sound.sh BUILD VORLANE_GP2X [RUNNER...]: the handheld program plays the whole show on
# the simulated console's virtual clock through its own sound driver into the simulated
# sound device. What it wrote must be the desktop recorder's sound of the show (BUILD's
# vorlane_record), and the device must have played it in step with the clock: the whole
# show's length of it, with no gap. RUNNER (an emulator and its options) is put before the
# program.
set -uo pipefail
build=$1 program=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "gp2x_sound: $*" >&2; exit 1; }

VORLANE_SIM_CLOCK=virtual VORLANE_SIM_SOUND=$work/handheld.raw "$@" "$program" \
    >/dev/null 2>"$work/err" || { cat "$work/err" >&2; fail "vorlane_gp2x failed"; }
grep -q 'gp2xmenu requested; display state restored' "$work/err" ||
    { cat "$work/err" >&2; fail "no hand-over with the display state restored"; }
"$build/vorlane_record" -o "$work/rec" --raw-video >/dev/null 2>"$work/rec.err" ||
    { cat "$work/rec.err" >&2; fail "vorlane_record failed"; }
python3 - "$work/handheld.raw" "$work/rec/vorlane.wav" "$work/err" <<'PY' || exit 1
import re, sys
handheld = open(sys.argv[1], "rb").read()
wav = open(sys.argv[2], "rb").read()
log = open(sys.argv[3]).read()
assert wav[:4] == b"RIFF" and wav[36:40] == b"data", "the recorder's file is no plain WAV"
recorded = wav[44:]
rate, frame = 22050, 4  # 16-bit stereo
show = 82.0
def fail(msg):
    sys.exit("gp2x_sound: " + msg)

# The whole show's sound was written (the device's buffer may hold a little more).
if len(handheld) < (show - 0.1) * rate * frame:
    fail("the handheld wrote %.3f s of sound for an %.0f s show" % (len(handheld) / rate / frame, show))
n = min(len(handheld), len(recorded)) // frame
# libmikmod restarts a volume ramp (64 samples) at every mixing call, so a ramp that spans
# a call boundary of one program and not the other mixes a few samples differently: the
# handheld mixes 256-sample fragments, the recorder a frame's samples at a time.
diff = [i for i in range(n) if handheld[i * frame:(i + 1) * frame] != recorded[i * frame:(i + 1) * frame]]
stray = [i for i in diff if i % 256 >= 64]
if len(diff) > n // 10000 or stray:
    fail("%d of %d samples differ from the recorder's (first at %.3f s), %d outside a volume "
         "ramp after a fragment start" % (len(diff), n, (diff or [0])[0] / rate, len(stray)))

m = re.search(r"sound device: (\d+) bytes written, (\d+) played at (\d+) Hz, (\d+) underruns", log)
if not m:
    fail("the sound device did not report how it played")
written, played, hz, underruns = map(int, m.groups())
if hz != rate or written != len(handheld):
    fail("the device played at %d Hz and kept %d of %d bytes" % (hz, len(handheld), written))
# In step: what played is the show's length, without the device ever running dry.
if underruns or abs(played / rate / frame - show) > 0.1:
    fail("%.3f s of sound played in an %.0f s show with %d underruns" % (
        played / rate / frame, show, underruns))
print("gp2x_sound: %.3f s written, %d of %d samples as the recorder's, %.3f s played, no underrun"
      % (len(handheld) / rate / frame, n - len(diff), n, played / rate / frame))
PY
