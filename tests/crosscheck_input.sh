#!/usr/bin/env bash
# crosscheck_input.sh CROSSCHECK_DESKTOP: the comparison refuses what it must not act on:
# frame headers announcing pictures beyond the largest display mode (sizes whose 32-bit
# product wraps included) end it with status 1 before anything is allocated, and a wrong
# command line or a terminal on standard input end it with status 2.
set -uo pipefail
desktop=$1
fail() { echo "crosscheck_input: $*" >&2; exit 1; }

# expect STATUS TEXT STDIN-BYTES ARGS...: the status and a line of standard error.
expect() {
    local want=$1 text=$2 bytes=$3 out status
    shift 3
    out=$(printf "$bytes" | "$desktop" "$@" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq "$want" ] || fail "$* with input '$bytes': status $status, not $want: $out"
    grep -q -- "$text" <<<"$out" || fail "$* with input '$bytes': no '$text' in: $out"
}

magic='\x43\x58\x43\x4b\0\0\0\0\0\0\0\0'
expect 1 "larger than any display mode" "$magic\xff\xff\xff\xff\xff\xff\xff\xff" 0 6
expect 1 "larger than any display mode" "$magic\0\0\1\0\0\0\1\0" 0 6   # 65536 x 65536
expect 1 "larger than any display mode" "$magic\xd0\x02\0\0\x41\x02\0\0" 0 6  # 720 x 577
expect 1 "cut short" "$magic\x40\x01\0\0\xf0\0\0\0" 0 6                # 320 x 240, no pixels
expect 1 "presented no frame" "" 0 6
for args in "0 -1" "0 1e9" "0 nan" "0 6x" "7 6" "" "0 6 1"; do
    # shellcheck disable=SC2086
    expect 2 "usage:" "" $args
done
if [ -e /dev/tty ] && { : </dev/tty; } 2>/dev/null; then
    out=$("$desktop" 0 6 </dev/tty 2>&1 >/dev/null); status=$?
    [ "$status" -eq 2 ] || fail "a terminal as the stream: status $status: $out"
fi
"$desktop" --help | grep -q "^usage:" || fail "--help prints no usage"
echo "crosscheck_input: bad streams and command lines refused"
