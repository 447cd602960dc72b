#!/usr/bin/env bash
# check_layers.sh "LOWER ARCHIVES" "UPPER ARCHIVES": the archives below the backends (the
# display model and the helpers under it) must link without anything above them. Fails,
# naming the symbols, when one of them needs a symbol that only an upper archive (a
# backend, or the helpers that call the interface) defines, or needs SDL.
set -euo pipefail
read -r -a lower <<< "$1"
read -r -a upper <<< "$2"
defined() { nm --defined-only "$@" | awk 'NF == 3 { print $3 }' | sort -u; }
needed() { nm --undefined-only "$@" | awk '$1 == "U" { print $2 }' | sort -u; }

# What the lower archives need and do not define themselves.
missing=$(comm -23 <(needed "${lower[@]}") <(defined "${lower[@]}"))
[ -n "$missing" ] || { echo "layers: the lower archives need nothing outside them"; exit 0; }
upward=$(comm -12 <(echo "$missing") <(defined "${upper[@]}"))
sdl=$(grep '^SDL_' <<< "$missing" || true)
if [ -n "$upward$sdl" ]; then
    echo "layers: below the backends, yet needing what lies above them:" >&2
    for s in $upward $sdl; do
        for a in "${lower[@]}"; do
            nm -A --undefined-only "$a" | awk -v s="$s" '$NF == s { print "  " $1 " " $NF }'
        done
    done | c++filt >&2
    exit 1
fi
echo "layers: $(wc -l <<< "$missing") symbols needed from outside, none from above"
