#!/usr/bin/env bash
# gpe_scan.sh HANDHELD_ELF: the instruction scan passes the handheld binary and catches
# what would stop a program on the handheld: small programs with an ARMv5 instruction, a
# system call in the new convention, and (as a control) a clean one.
set -uo pipefail
scan=$(cd "$(dirname "$0")/../../.." && pwd)/scripts/gpe/scan-binary
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "gpe_scan: $*" >&2; exit 1; }

# fixture NAME INSTRUCTION: a static ARMv4T-marked program whose entry runs INSTRUCTION.
fixture() {
    printf '\t.text\n\t.arm\n\t.global _start\n_start:\n\t%s\n\tswi 0x900001\n' "$2" >"$work/$1.S"
    arm-none-eabi-gcc -march=armv4t -marm -nostdlib -static \
        "$work/$1.S" -o "$work/$1" || fail "cannot build the $1 fixture"
}
fixture clean "mov r0, #0"
fixture blx ".inst 0xe12fff33  @ blx r3"
fixture clz ".inst 0xe16f0f11  @ clz r0, r1"
fixture newcall "swi 0"
"$scan" "$work/clean" >/dev/null || fail "a clean program was refused"
for bad in blx clz newcall; do
    "$scan" "$work/$bad" >/dev/null 2>&1 && fail "the $bad program was passed"
done
"$scan" "${1:?HANDHELD_ELF}" || fail "the handheld binary does not pass"
