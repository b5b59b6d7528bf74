#!/usr/bin/env bash
# Two copies of the game on one data folder, run by the real executable: copy A plays level 1 to its end
# (the level 1 playthrough, told when to start or go on) while copy B switches the sound off after it
# ("after") or before it ("before"); both changes must be on disk afterwards. The copies take turns through
# the scripts' signals, so the outcome does not depend on the machine's pace.
#   run.sh ZUMBARA LEVEL1_SCRIPT WORK_DIR after|before
set -euo pipefail
exe="$1" level="$2" work="$3" order="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rm -rf "$work"
mkdir -p "$work/data"
data="$work/data"

# A cross build's game runs under the emulator its tests run under.
read -r -a emulator <<<"${ZB_RELAUNCH_EMULATOR:-}"

run() {  # name script
    "${emulator[@]}" "$exe" --headless --script "$2" --data "$data" --trace "$work/$1.jsonl" --shots "$work/shots" --draw-for-shots \
        >"$work/$1.log" 2>&1
}

run seed "$here/seed.zs"

# Copy A: the level 1 playthrough, waiting at its start for its turn, signalling at its end.
if [[ "$order" == after ]]; then
    start="wait for b-ready"
    b_script="$here/sound_after.zs"
else
    start=$'signal a-ready\nwait for b-done'
    b_script="$here/sound_before.zs"
fi
awk -v start="$start" '
    !done && !/^(screen|seed) / && !/^#/ && !/^[[:space:]]*$/ { print start; done = 1 }
    { print }
    END { print "signal a-done" }' "$level" >"$work/copy_a.zs"
grep -q "^seed " "$work/copy_a.zs"

run copy_b "$b_script" &
b=$!
status=0
run copy_a "$work/copy_a.zs" || { echo "copy A failed:"; tail -5 "$work/copy_a.log"; status=1; }
if ! wait "$b"; then
    echo "copy B failed:"
    tail -5 "$work/copy_b.log"
    status=1
fi
if ! run check "$here/check.zs"; then
    echo "after both copies:"
    tail -5 "$work/check.log"
    status=1
fi
exit "$status"
