#!/usr/bin/env bash
# Sanitizer, fuzz and valgrind runs of the show. Any report, leak, crash, hang or
# out-of-memory fails the run.
#
#   reliability.sh asan DIR           sanitizer build in DIR (clang, AddressSanitizer and
#                                     UndefinedBehaviorSanitizer): everything built, the
#                                     test suite, then the whole show in the show's modes
#                                     by vorlane_virtual_show and by vorlane_gp2x on the
#                                     simulated console
#   reliability.sh fuzz DIR SECONDS   every fuzz target for SECONDS each, in that build
#   reliability.sh short DIR          make test's short run: the show in mode 0 and every
#                                     fuzz target for SHORT_FUZZ_SECONDS (default 5)
#   reliability.sh valgrind BUILD [FRAME_MS]
#                                     the whole show of an ordinary build under memcheck,
#                                     the clock moving FRAME_MS (default 16) per frame
#
# JOBS sets the build's parallel jobs (default 2). Leaks that libraries keep on purpose or
# by their own fault are listed, each with its reason, in lsan.supp and valgrind.supp.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/../.." && pwd)
SHEET=$SRC/scripts/show-sheet
HERE=$SRC/tests/reliability
JOBS=${JOBS:-2}
# Coverage for the fuzz targets without comparison tracing: most of the code is pixel
# loops, which it would slow down fourfold.
SAN_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-coverage=trace-cmp -fno-sanitize-recover=all -fno-omit-frame-pointer"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# fast_unwind_on_malloc=0: whole allocation stacks through the system libraries, which
# have no frame pointers, so that a suppression can name the library call.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$HERE/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

say() { echo "reliability: $*"; }
die() { echo "reliability: $*" >&2; exit 1; }

san_configure() {
    cmake -S "$SRC" -B "$1" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_FUZZ=ON \
        "-DCMAKE_C_FLAGS=$SAN_FLAGS" "-DCMAKE_CXX_FLAGS=$SAN_FLAGS" \
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null ||
        die "configuring the sanitizer build in $1 failed"
}

# san_build DIR [TARGET...]
san_build() {
    local dir=$1
    shift
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$dir" -j "$JOBS" "${targets[@]}" >"$dir/build.log" 2>&1 ||
        { tail -n 40 "$dir/build.log"; die "building in $dir failed (log: $dir/build.log)"; }
}

fuzz_targets() { ls "$SRC/tests/fuzz/corpus"; }

# handheld DIR OUTPUT MODE: vorlane_gp2x on the simulated console left in OUTPUT (lcd,
# ntsc, pal) through the whole show, every frame compared with vorlane_desktop's in MODE;
# the show ends handing over to the menu program.
handheld() {
    local dir=$1 output=$2 mode=$3 log
    log=$(mktemp)
    if ! "$SRC/tests/tools/crosscheck.sh" "$dir" "$output" "$mode" 0 >"$log" 2>&1; then
        tail -n 60 "$log"
        rm -f "$log"
        die "vorlane_gp2x on the simulated $output console failed under $TOOL"
    fi
    say "$TOOL: vorlane_gp2x, whole show on the simulated $output console: $(grep '^crosscheck:' "$log")"
    rm -f "$log"
}

# show PROGRAM ARGUMENTS...: one show under $TOOL; prints its line and adds its frames to
# FRAMES.
FRAMES=0
show() {
    local program=$1
    shift
    local log
    log=$(mktemp)
    if ! "${RUNNER_PREFIX[@]}" "$program" "$@" >"$log" 2>&1; then
        tail -n 60 "$log"
        rm -f "$log"
        die "the show ($*) failed under $TOOL"
    fi
    local line frames
    line=$(grep '^vorlane_virtual_show:' "$log" | tail -n 1)
    frames=$(sed -n 's/.*, \([0-9]*\) frames,.*/\1/p' <<<"$line")
    rm -f "$log"
    say "$TOOL: $line"
    FRAMES=$((FRAMES + frames))
}

# fuzz DIR SECONDS [seeds]: every target for SECONDS; new inputs collect in DIR/fuzz-corpus
# (with "seeds": start from the seed inputs alone and keep nothing).
fuzz() {
    local dir=$1 seconds=$2 total=0
    for t in $(fuzz_targets); do
        local work=$dir/fuzz-corpus/$t artifacts=$dir/fuzz-artifacts/$t/ log=$dir/fuzz-$t.log
        [ "${3:-}" = seeds ] && work=$dir/fuzz-corpus-short/$t && rm -rf "$work"
        mkdir -p "$work" "$artifacts"
        if ! "$dir/tests/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$artifacts" "$work" \
            "$SRC/tests/fuzz/corpus/$t" >"$log" 2>&1; then
            grep -v '^#' "$log" | tail -n 60
            die "fuzz target $t failed (log: $log; the input is kept in $artifacts)"
        fi
        local runs
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        say "fuzz: $t: ${runs:-?} executions in $seconds s, no report"
        total=$((total + ${runs:-0}))
    done
    say "fuzz: $total executions in all"
}

cmd=${1:-}
case "$cmd" in
    asan)
        dir=$(realpath -m "${2:?DIR}")
        TOOL="ASan+UBSan"
        RUNNER_PREFIX=()
        san_configure "$dir"
        say "building everything in $dir with the sanitizers"
        san_build "$dir"
        say "test suite under the sanitizers"
        (cd "$dir" && ctest -j "$JOBS" --output-on-failure >"$dir/ctest.log" 2>&1) ||
            { grep -E '\*\*\*Failed|runtime error|ERROR: |SUMMARY: ' "$dir/ctest.log" | head -n 40;
              die "test suite failed under the sanitizers (log: $dir/ctest.log)"; }
        say "$(grep -E 'tests passed' "$dir/ctest.log")"
        for mode in $("$SHEET" modes); do show "$dir/vorlane_virtual_show" --mode "$mode"; done
        for mode in $("$SHEET" modes); do handheld "$dir" "$("$SHEET" output "$mode")" "$mode"; done
        say "$TOOL: $FRAMES frames of the desktop show and three handheld shows, no report, no leak"
        ;;
    fuzz)
        dir=$(realpath -m "${2:?DIR}")
        seconds=${3:?SECONDS}
        san_configure "$dir"
        say "building the fuzz targets in $dir"
        san_build "$dir" fuzz_targets
        fuzz "$dir" "$seconds"
        ;;
    short)
        dir=$(realpath -m "${2:?DIR}")
        TOOL="ASan+UBSan"
        RUNNER_PREFIX=()
        say "configuring the sanitizer build in $dir"
        san_configure "$dir"
        say "building the show and the fuzz targets with the sanitizers (about three minutes the first time)"
        san_build "$dir" vorlane_virtual_show fuzz_targets
        say "$TOOL: the whole show in mode 0"
        show "$dir/vorlane_virtual_show" --mode "$("$SHEET" mode lcd)"
        say "fuzz: every target from its seed inputs"
        fuzz "$dir" "${SHORT_FUZZ_SECONDS:-5}" seeds
        ;;
    valgrind)
        build=$(realpath -m "${2:?BUILD}")
        frame_ms=${3:-16}
        TOOL="memcheck"
        RUNNER_PREFIX=(valgrind --tool=memcheck --error-exitcode=99 --leak-check=full
            --show-leak-kinds=definite,indirect,possible
            --errors-for-leak-kinds=definite,indirect,possible
            --suppressions="$HERE/valgrind.supp")
        show "$build/vorlane_virtual_show" --mode "$("$SHEET" mode lcd)" --frame-ms "$frame_ms"
        say "$TOOL: no error, no leak"
        ;;
    *)
        sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac
