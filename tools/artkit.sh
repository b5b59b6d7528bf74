#!/usr/bin/env bash
# Draws the placeholder art again without building the game: only the art kit is compiled. Arguments go to
# the kit (for instance --labels, to see each picture's name on it). A running game shows the new pictures
# after F5, or at once with --watch.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
[[ -f build/default/build.ninja ]] || cmake --preset default >/dev/null
cmake --build --preset default --target artkit
generated=build/default/generated-resources
exec build/default/tools/artkit --manifest tools/assets.manifest --resources resources --out "$generated" \
    --stamp "$generated/artkit.stamp" "$@"
