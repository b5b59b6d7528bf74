#!/usr/bin/env bash
# The web phase of ./check (and all of ./check --web): the C libraries (built once per machine, see
# build-deps.sh), the web preset's build, and its tests under node: the engine's tests in wasm (32-bit size_t),
# level 1 with the damage check at two shapes and the whole game.
#
#   tools/web/check-web.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-$(nproc)}
tools/web/build-deps.sh
# The web build's art comes from the host's art kit.
[[ -f build/default/build.ninja ]] || cmake --preset default >/dev/null
cmake --build --preset default --target artkit -j "$jobs"
cmake --preset web
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs" -LE browser

# ---- the web host's browser tests (tests/web/) go here ----
# Debian's chromium, headless, driven by playwright-core from the lock file (no browser download): the page
# served on 127.0.0.1 plays level 1 by touch at a phone's and a tablet's page shape, and the page's life
# (sound after the first touch, visibility).
tools/ensure-packages.sh check-web chromium
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
ctest --preset web -j "$jobs" -L browser
