#!/usr/bin/env bash
# Runs the monkey (random play of every scene on the headless host) over seeds x screen shapes, as long as
# asked: tools/monkey.sh [--preset default|asan] [--seeds N] [--first SEED] [--events N] [SHAPE ...]
# e.g. tools/monkey.sh --preset asan --seeds 20 --events 3000 640x1136 1080x2340 768x1024
# Each run prints one summary line (events, frames, peak memory, scenes); the first failure stops it with the
# run's command line, which repeats the same run exactly.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=default seeds=3 first=1 events=3000 shapes=()
while (($#)); do
    case "$1" in
        --preset) preset=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --first) first=$2; shift 2 ;;
        --events) events=$2; shift 2 ;;
        -h|--help) sed -n 2,6p "$0"; exit 0 ;;
        *x*) shapes+=("$1"); shift ;;
        *) echo "monkey: unknown argument $1" >&2; exit 2 ;;
    esac
done
((${#shapes[@]})) || shapes=(640x1136 1080x2340 768x1024)
game=build/$preset/platform/zumbara
[[ -x $game ]] || { echo "monkey: build the $preset preset first ($game is missing)" >&2; exit 2; }

for ((seed = first; seed < first + seeds; ++seed)); do
    for shape in "${shapes[@]}"; do
        status=0
        out=$("$game" --headless --monkey "$seed,$events" --screen "$shape" 2>&1) || status=$?
        if ((status == 0)); then
            grep '^monkey: ' <<<"$out"
        else
            # A crash or a sanitizer report says more than the monkey's own lines.
            tail -n 40 <<<"$out"
            echo "monkey: failed (status $status): $game --headless --monkey $seed,$events --screen $shape" >&2
            exit 1
        fi
    done
done
echo "monkey: passed ($seeds seeds x ${#shapes[@]} shapes x $events events)"
