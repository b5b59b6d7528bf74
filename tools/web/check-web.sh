#!/usr/bin/env bash
# The web phase of ./check (and all of ./check --web): the C libraries (built once per machine, see
# build-deps.sh), the web preset's build, its tests under node (the engine's tests in wasm, where a 32-bit
# size_t shows; level 1 with the damage check; the whole game) and the browser suite in headless chromium.
#
#   tools/web/check-web.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-$(nproc)}
tools/web/build-deps.sh
# The browser tests (tests/web/): Debian's chromium, headless, driven by playwright-core from the lock file (no
# browser download). Both are here before the web preset is configured, which leaves the browser suite out
# when it finds no chromium.
tools/ensure-packages.sh check-web chromium
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
# The web build's art comes from the host's art kit.
[[ -f build/default/build.ninja ]] || cmake --preset default >/dev/null
cmake --build --preset default --target artkit -j "$jobs"
cmake --preset web
cmake --build --preset web -j "$jobs"
# One ctest run for the node tests and the browser suite (the page served on 127.0.0.1 plays level 1 by touch
# at a phone's and a tablet's page shape; the page's life: sound after the first touch, visibility), the
# longest first, so two cores stay busy.
ctest --preset web -j "$jobs"
