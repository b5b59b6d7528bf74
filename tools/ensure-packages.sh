#!/usr/bin/env bash
# Installs the Debian packages named that are missing for this machine's own architecture, through sudo when
# not root: tools/ensure-packages.sh WHO PACKAGE... (WHO prefixes the lines it prints).
# A package counts as installed only in the native architecture (or "all"): with a second architecture
# added for a cross build, an arm64 copy alone is not the one this machine's build needs.
set -euo pipefail
who=$1
shift
native=$(dpkg --print-architecture)
missing=()
for p in "$@"; do
    dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$p" 2>/dev/null |
        grep -qxE "installed ($native|all)" || missing+=("$p")
done
((${#missing[@]})) || exit 0
echo "$who: installing ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
