#!/usr/bin/env bash
# scripts/make-video on two seconds of the show: the MP4 has the scaled picture, every
# frame and the sound; a link under the output's name is replaced, not written through;
# a failing recorder leaves no video and no work files; the work folder may hold other
# files and the video itself, and none of them is removed; Ctrl-C and kill stop the job at
# once, saying so once.
# Usage: video_pipeline.sh SOURCE_DIR RECORDER
set -uo pipefail
src=$1 recorder=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The output's name starts as a link to a file that must stay untouched.
echo keep > "$work/target"
ln -s "$work/target" "$work/show.mp4"
VIDEO_SECONDS=2 VIDEO_FPS=60 VIDEO_SCALE=4 \
  "$src/scripts/make-video" "$recorder" "$work/show.mp4" "$work/tmpdir" 2>"$work/err" ||
  { cat "$work/err"; fail "make-video failed"; }
[ "$(cat "$work/target")" = keep ] || fail "wrote through the link"
[ -f "$work/show.mp4" ] && [ ! -L "$work/show.mp4" ] || fail "no plain output file"
[ ! -e "$work/tmpdir" ] || fail "work folder left behind: $(ls "$work/tmpdir")"
[ "$(ls -A "$work" | sort | tr '\n' ' ')" = "err show.mp4 target " ] ||
  fail "unexpected files: $(ls -A "$work")"
grep -q "120/120 frames" "$work/err" || fail "no progress bar to the end"

probe() { ffprobe -v error -select_streams "$1" -show_entries "$2" -of csv=p=0 "$work/show.mp4"; }
[ "$(probe v:0 stream=codec_name,width,height,pix_fmt)" = "h264,1280,960,yuv420p" ] ||
  fail "picture: $(probe v:0 stream=codec_name,width,height,pix_fmt)"
frames=$(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=nb_read_frames -of csv=p=0 "$work/show.mp4")
[ "$frames" = 120 ] || fail "frames: $frames"
[ "$(probe a:0 stream=codec_name,channels)" = "aac,2" ] ||
  fail "sound: $(probe a:0 stream=codec_name,channels)"
adur=$(probe a:0 stream=duration)
awk -v d="$adur" 'BEGIN { exit !(d > 1.95 && d < 2.1) }' || fail "sound lasts $adur s"

rm -f "$work/err"

# A recorder that fails: status non-zero, no output, no work files, nothing temporary.
rm -f "$work/show.mp4"
if VIDEO_SECONDS=1 "$src/scripts/make-video" /bin/false "$work/show.mp4" "$work/tmpdir" \
     2>/dev/null; then
  fail "a failing recorder gave success"
fi
[ "$(ls -A "$work" | tr '\n' ' ')" = "target " ] || fail "left after a failure: $(ls -A "$work")"

# A work folder that holds files of the same names as the job's own, and the video itself
# inside it: nothing there is removed; an empty work folder given stays.
mkdir "$work/mine" "$work/empty"
for f in picture.mp4 vorlane.wav frame_000001.bmp; do echo mine > "$work/mine/$f"; done
VIDEO_SECONDS=0.2 "$src/scripts/make-video" "$recorder" "$work/mine/show.mp4" "$work/mine" \
  2>"$work/err" || { cat "$work/err"; fail "make-video into its work folder failed"; }
[ "$(ls -A "$work/mine" | tr '\n' ' ')" = "frame_000001.bmp picture.mp4 show.mp4 vorlane.wav " ] ||
  fail "work folder after the job: $(ls -A "$work/mine")"
for f in picture.mp4 vorlane.wav frame_000001.bmp; do
  [ "$(cat "$work/mine/$f")" = mine ] || fail "$f was changed"
done
[ "$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of csv=p=0 \
     "$work/mine/show.mp4")" = h264 ] || fail "no video in the work folder"
if VIDEO_SECONDS=1 "$src/scripts/make-video" /bin/false "$work/x.mp4" "$work/empty" 2>/dev/null; then
  fail "a failing recorder gave success"
fi
[ -d "$work/empty" ] && [ -z "$(ls -A "$work/empty")" ] || fail "the empty work folder went"
rm -f "$work/err"

# Ctrl-C (SIGINT to the whole process group, as a terminal sends it) and kill (SIGTERM to
# the script alone) while the whole show is being recorded: the job ends at once, long
# before the recording could, says once that it was interrupted and leaves nothing.
for sig in INT TERM; do
  python3 - "$sig" "$src/scripts/make-video" "$recorder" "$work/show.mp4" "$work/w" \
      2>"$work/err" <<'PY' || fail "SIG$sig: $(tr '\r' '\n' < "$work/err" | tail -3)"
import os, signal, subprocess, sys, time
sig = getattr(signal, "SIG" + sys.argv[1])
p = subprocess.Popen(sys.argv[2:], process_group=0, stderr=subprocess.PIPE,
                     preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
err = b""
while b"/4921 frames" not in err:
    chunk = os.read(p.stderr.fileno(), 4096)
    if not chunk:
        break
    err += chunk
if sig == signal.SIGINT:
    os.killpg(p.pid, sig)
else:
    p.send_signal(sig)
err += p.stderr.read()
sys.stderr.write(err.decode(errors="replace"))
status = p.wait()
sys.exit(0 if status == 128 + sig else 1)
PY
  tr '\r' '\n' < "$work/err" > "$work/lines"
  ! grep -q "4921/4921 frames" "$work/lines" || fail "SIG$sig: the recording ran to its end"
  [ "$(grep -c interrupted "$work/lines")" = 1 ] || fail "SIG$sig: $(tail -3 "$work/lines")"
  ! grep -Eq "Broken pipe|stopped by|Killed" "$work/lines" || fail "SIG$sig: $(tail -3 "$work/lines")"
  [ "$(ls -A "$work" | tr '\n' ' ')" = "empty err lines mine target " ] ||
    fail "SIG$sig left: $(ls -A "$work")"
done
echo "ok"
