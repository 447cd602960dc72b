#!/bin/sh
# Instructions per Paint of every demo part, counted by callgrind over a fixed number of
# frames spread evenly across each part's window. The second pair of columns leaves out
# the desktop's software blitter (the handheld clears and fills with its hardware blitter).
# Usage: bench/parts_callgrind.sh <bench_parts binary> [frames]   (MODES: by default the
# show's LCD and PAL modes; the parts and the modes come from the show sheet)
set -eu
BIN=${1:?usage: $0 <bench_parts binary> [frames]}
FRAMES=${2:-30}
SHEET=$(dirname "$0")/../scripts/show-sheet
MODES=${MODES:-"$("$SHEET" mode lcd) $("$SHEET" mode pal)"}
PARTS=$("$SHEET" parts | cut -d' ' -f1)
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Prints "mean max" of the per-frame dumps of one run.
measure() {
    rm -f "$OUT"/cg.*
    valgrind --tool=callgrind --collect-atstart=no "$@" --callgrind-out-file="$OUT/cg.out" \
        "$BIN" "$PART" "$MODE" "$FRAMES" >/dev/null 2>"$OUT/log" || { cat "$OUT/log" >&2; exit 1; }
    cat "$OUT"/cg.out.* | awk '/^totals:/ { n++; s += $2; if ($2 > m) m = $2 }
        END { if (n == 0) exit 1; printf "%d %d", s / n, m }'
}

printf '%-11s %4s %12s %12s %12s %12s\n' part mode mean max "mean-blit" "max-blit"
for PART in $PARTS; do
    for MODE in $MODES; do
        ALL=$(measure)
        NOBLIT=$(measure --toggle-collect='MOX_HwBitBlt*')
        printf '%-11s %4s %12s %12s %12s %12s\n' "$PART" "$MODE" $ALL $NOBLIT
    done
done
echo "(x86-64 instructions per Paint over $FRAMES frames; target below 3000000 in mode 0)"
