#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly on a seed corpus made from the test
# fixtures. Exits non-zero when a target crashes, leaks, times out or fails to build.
#
#   FUZZ_SECONDS    time per target (default 20)
#   FUZZ_BUILD_DIR  build directory (default <repo>/build/fuzz)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${FUZZ_BUILD_DIR:-$repo/build/fuzz}"
seconds="${FUZZ_SECONDS:-20}"
targets=(fuzz_particles fuzz_png fuzz_jpeg fuzz_settings)

# Coverage instrumentation for everything the targets link; the targets add the fuzzer's main themselves.
instrument="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZB_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$instrument" -DCMAKE_CXX_FLAGS="$instrument" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# Seeds: the fixtures, with the picture signatures the image targets put back themselves cut off.
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{fuzz_particles,fuzz_png,fuzz_jpeg,fuzz_settings}
cp "$repo"/tests/data/particles/*.plist "$seeds/fuzz_particles/"
for f in "$repo"/tests/data/images/*.png "$repo"/tests/data/images/*.jpg; do
    case "$(head -c 3 "$f" | od -An -tx1 | tr -d ' ')" in
        89504e) tail -c +9 "$f" >"$seeds/fuzz_png/$(basename "$f")" ;;
        ffd8ff) tail -c +3 "$f" >"$seeds/fuzz_jpeg/$(basename "$f")" ;;
    esac
done
cp "$repo"/tests/fuzz/corpus/settings/* "$seeds/fuzz_settings/"

status=0
for t in "${targets[@]}"; do
    work="$build/fuzz-corpus/$t"
    artifacts="$build/fuzz-artifacts/$t/"
    mkdir -p "$work" "$artifacts"
    echo "== $t: ${seconds}s"
    if ! ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" \
        "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "$work" "$seeds/$t" >"$build/$t.log" 2>&1; then
        echo "!! $t found a problem; see $build/$t.log and $artifacts"
        tail -n 40 "$build/$t.log"
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$t.log" | tr '\n' ' '
        echo
    fi
done
exit $status
