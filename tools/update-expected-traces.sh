#!/bin/sh
# Rewrites the kept traces of the playthroughs (tests/playthroughs/expected/NAME.WxH.jsonl) from runs of the
# built game, for every script or the ones named, at every screen shape the tests use. Do this only when a
# change of the game's behaviour is meant, and say in the commit why the traces changed.
#   tools/update-expected-traces.sh [tests/playthroughs/NAME.zs ...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${ZUMBARA:-$root/build/default/platform/zumbara}
out=${TMPDIR:-/tmp}/zumbara-expected.$$
screens="640x1136 768x1024 1080x2340"
[ -x "$exe" ] || { echo "build the game first (cmake --build --preset default), or set ZUMBARA" >&2; exit 2; }
[ $# -gt 0 ] || set -- "$root"/tests/playthroughs/*.zs
mkdir -p "$root/tests/playthroughs/expected" "$out"
status=0
for script in "$@"; do
    name=$(basename "$script" .zs)
    for screen in $screens; do
        # The trace is the same whether frames are drawn or not: only the screenshots need them.
        if ! "$exe" --headless --script "$script" --screen "$screen" --trace "$out/$name.$screen.jsonl" \
            --shots "$out" --draw-for-shots --write-expected "$root/tests/playthroughs/expected/$name.$screen.jsonl"; then
            echo "$name at $screen did not pass: its kept trace is not rewritten" >&2
            status=1
        fi
    done
done
rm -rf "$out"
exit $status
