#!/usr/bin/env bash
# Builds the default preset and runs the whole benchmark suite on one core: Google Benchmark's lines, then the
# table of figures with budgets and ratios to the copy floor. The figures go to build/bench.json (or --json
# FILE); other arguments are passed to the suite (for example --benchmark_filter=frame).
set -euo pipefail
cd "$(dirname "$0")"

json=build/bench.json
args=()
while (($#)); do
    case "$1" in
        --json) json="$2"; shift 2 ;;
        *) args+=("$1"); shift ;;
    esac
done

cmake --preset default >/dev/null
# The game itself too: the memory figure runs a playthrough.
cmake --build --preset default -j "$(nproc)" --target zumbara_bench zumbara

pin=()
if command -v taskset >/dev/null 2>&1 && taskset -c 0 true 2>/dev/null; then
    pin=(taskset -c 0)
else
    echo "bench: taskset is not available; the run is not pinned to one core"
fi
mkdir -p "$(dirname "$json")"
exec "${pin[@]}" build/default/bench/zumbara_bench --json "$json" "${args[@]}"
