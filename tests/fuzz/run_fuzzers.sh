#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs each one
# briefly on the corpus kept in the repository (tests/fuzz/corpus/<target>) with its dictionary
# (tests/fuzz/dict). Exits non-zero when a target crashes, leaks, times out or fails to build.
#
#   FUZZ_SECONDS    time per target (default 20)
#   FUZZ_BUILD_DIR  build directory (default <repo>/build/fuzz)
#   FUZZ_TARGETS    the targets to run (default all)
#   FUZZ_KEEP=1     merge what the run found into the repository's corpora (minimised), for a commit
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${FUZZ_BUILD_DIR:-$repo/build/fuzz}"
seconds="${FUZZ_SECONDS:-20}"
# target:corpus-and-dictionary name
all=(fuzz_particles:particles fuzz_png:png fuzz_jpeg:jpeg fuzz_settings:settings fuzz_settings_file:settings_file
     fuzz_script:script)
read -r -a chosen <<<"${FUZZ_TARGETS:-}"

# Coverage instrumentation for everything the targets link; the targets add the fuzzer's main themselves.
instrument="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZB_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$instrument" -DCMAKE_CXX_FLAGS="$instrument" >/dev/null
targets=()
for entry in "${all[@]}"; do
    t=${entry%%:*}
    if ((${#chosen[@]} == 0)) || [[ " ${chosen[*]} " == *" $t "* ]]; then targets+=("$entry"); fi
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]%%:*}"

status=0
for entry in "${targets[@]}"; do
    t=${entry%%:*}
    name=${entry##*:}
    kept="$repo/tests/fuzz/corpus/$name"
    work="$build/fuzz-corpus/$t"
    artifacts="$build/fuzz-artifacts/$t/"
    mkdir -p "$work" "$artifacts"
    dict=()
    [[ -f $repo/tests/fuzz/dict/$name.dict ]] && dict=(-dict="$repo/tests/fuzz/dict/$name.dict")
    echo "== $t: ${seconds}s"
    if ! ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
        "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 "${dict[@]}" \
        -artifact_prefix="$artifacts" -print_final_stats=1 "$work" "$kept" >"$build/$t.log" 2>&1; then
        echo "!! $t found a problem; see $build/$t.log and $artifacts"
        tail -n 40 "$build/$t.log"
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$t.log" | tr '\n' ' '
        echo
    fi
    if [[ ${FUZZ_KEEP:-0} == 1 ]]; then
        "$build/tests/fuzz/$t" -merge=1 "$kept" "$work" >/dev/null 2>&1 || true
    fi
done
exit $status
