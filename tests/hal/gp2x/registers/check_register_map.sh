#!/bin/bash
# The handheld's register offsets and physical addresses are written down in one header;
# everywhere else names them. Lists every line outside that header that hands a raw number
# to a register access, loops over a list of raw register offsets or spells out one of the
# mapped physical blocks, and fails if any. The register pin test is the one exception: it
# writes the hardware's numbers out on purpose, so that a mistake in the map cannot pass it.
set -u
root=${1:?usage: check_register_map.sh SOURCE_DIR}
map=hal/gp2x/mox_mmsp2.h
pins=tests/hal/gp2x/test_gp2x_register_pins.cpp
cd "$root" || exit 2

sources() {
    { git ls-files -- '*.cpp' '*.h' '*.c' 2>/dev/null ||
        find hal demo overlay second_core tests bench tools -name '*.cpp' -o -name '*.h' -o -name '*.c'; } |
        grep -v -e "^$map\$" -e "^$pins\$"
}

hex='(0[xX][0-9a-fA-F]+|[1-9][0-9]*)[uUlL]*\b'
# Accessors whose first argument is a register offset, in every program and test.
access='\b(GP2X_(Set)?Reg(32|Halves)?|GP2X_Reg(Set|Clear|Put)Bits|GP2X_(Set)?Blitter|MOX_GP2XHw_(Read|Write)(16|32)|MOX_GP2XSim_(Set)?Reg16|MOX_GP2XSim_FirmwareReg16|MOX_GP2XSim_Blitter32|MOX_GP2XSim_TableMemory|MOX_(Read|Write)MemRegister)\(\s*'
# The backend's, the simulation's and its tests' local shorthands for the same.
local='\b(Reg|Reg32|R|R32|Bit|Word|PutField|LoadTable|TableEntry)\(\s*'
physical='0[xX](C0000000|E0024000|0?3800000|0?3000000)[uUlL]*\b'
# A loop over a list of raw register offsets (four hex digits), on one line or several.
list='for\s*\([^:;]*:\s*\{[^}]*\b0[xX][0-9a-fA-F]{4}[uU]?\b'

found=$(
    sources | xargs grep -nE "$access$hex|$physical" -- 2>/dev/null
    sources | grep -E '^(hal/gp2x/|tests/hal/gp2x/|tests/support/gp2x_)' | xargs grep -nE "$local$hex" -- 2>/dev/null
    sources | grep -E '^(hal/gp2x/|tests/hal/gp2x/|tests/support/gp2x_)' |
        xargs grep -HPzo "(?s)$list" -- 2>/dev/null | tr '\0' '\n'
)
if [ -n "$found" ]; then
    echo "raw register numbers outside $map (name them there):"
    echo "$found"
    exit 1
fi
echo "register map: no raw register numbers outside $map"
