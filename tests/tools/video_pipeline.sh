#!/usr/bin/env bash
# scripts/make-video on two seconds of the show: the MP4 has the scaled picture, every
# frame and the sound; a link under the output's name is replaced, not written through;
# a failing recorder leaves no video and no work files.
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
echo "ok"
