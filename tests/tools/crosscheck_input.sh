#!/usr/bin/env bash
# crosscheck_input.sh CROSSCHECK: the comparison refuses what it must not act on: frame
# headers announcing pictures beyond the largest display mode (sizes whose 32-bit product
# wraps included) end it with status 1 before anything is allocated, as do cut or missing
# frames; a wrong command line or a terminal as a stream end it with status 2.
set -uo pipefail
judge=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "crosscheck_input: $*" >&2; exit 1; }
: >"$work/empty"

# expect STATUS TEXT BYTES WHICH ARGS...: BYTES as the handheld's (WHICH=h) or the desktop's
# (WHICH=d) stream, the other one empty; the status and a line of standard error.
expect() {
    local want=$1 text=$2 bytes=$3 which=$4 out status
    shift 4
    printf "$bytes" >"$work/bytes"
    local h=$work/bytes d=$work/empty
    [ "$which" = d ] && { h=$work/empty; d=$work/bytes; }
    out=$("$judge" "$h" "$d" "$@" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq "$want" ] || fail "$* with $which input '$bytes': status $status, not $want: $out"
    grep -q -- "$text" <<<"$out" || fail "$* with $which input '$bytes': no '$text' in: $out"
}

magic='\x43\x58\x43\x4b\0\0\0\0\0\0\0\0'
for which in h d; do
    expect 1 "larger than any display mode" "$magic\xff\xff\xff\xff\xff\xff\xff\xff" $which 0 6
    expect 1 "larger than any display mode" "$magic\0\0\1\0\0\0\1\0" $which 0 6   # 65536 x 65536
    expect 1 "larger than any display mode" "$magic\xd0\x02\0\0\x41\x02\0\0" $which 0 6  # 720 x 577
    expect 1 "cut short" "$magic\x40\x01\0\0\xf0\0\0\0" $which 0 6  # 320 x 240, no pixels
done
expect 1 "not 375" "" h 0 6  # no frame at all where six seconds were asked for
expect 1 "before the show's end" "" h 0 0
for args in "0 -1" "0 1e9" "0 nan" "0 6x" "7 6" "" "0 6 1"; do
    # shellcheck disable=SC2086
    expect 2 "usage:" "" h $args
done
if [ -e /dev/tty ] && { : </dev/tty; } 2>/dev/null; then
    out=$("$judge" /dev/tty "$work/empty" 0 6 2>&1 >/dev/null); status=$?
    [ "$status" -eq 2 ] || fail "a terminal as a stream: status $status: $out"
fi
"$judge" --help | grep -q "^usage:" || fail "--help prints no usage"
echo "crosscheck_input: bad streams and command lines refused"
