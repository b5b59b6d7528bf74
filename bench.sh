#!/usr/bin/env bash
# Builds the default preset and runs the whole benchmark suite on one core: Google Benchmark's lines, then the
# table of figures with budgets and ratios to the copy floor. The figures go to build/bench.json (or --json
# FILE); --core N pins the run to core N (default 0; core 0 is often the busiest, so name another on a shared
# machine); other arguments are passed to the suite (for example --benchmark_filter=frame, --soak-rounds 5).
set -euo pipefail
cd "$(dirname "$0")"

json=build/bench.json
core=0
args=()
while (($#)); do
    case "$1" in
        --json) json="$2"; shift 2 ;;
        --core)
            core="$2"
            if ! [[ "$core" =~ ^[0-9]+$ ]]; then
                echo "bench: --core wants a core number, got \"$core\"" >&2
                exit 2
            fi
            shift 2 ;;
        *) args+=("$1"); shift ;;
    esac
done

cmake --preset default >/dev/null
# The game itself too: the memory figures run it.
cmake --build --preset default -j "$(nproc)" --target zumbara_bench zumbara

pin=()
if command -v taskset >/dev/null 2>&1 && taskset -c "$core" true 2>/dev/null; then
    pin=(taskset -c "$core")
else
    echo "bench: cannot pin to core $core; the run is not pinned to one core"
fi
mkdir -p "$(dirname "$json")"
exec "${pin[@]}" build/default/bench/zumbara_bench --json "$json" "${args[@]}"
