#!/usr/bin/env bash
# The 64-bit ARM build: installs Debian's cross compiler, qemu's user-mode emulator and the arm64 development
# packages (through multiarch), builds the game, its tests and the benchmarks for aarch64 and runs the whole
# suite under the emulator (preset arm64, in build/arm64). Not part of the default check: `./check --arm64`.
#
#   tools/cross-arm64.sh [--install-only] [--no-install]
#
# ZB_ARM64_JOBS (default 4) and ZB_ARM64_TEST_JOBS (default 6, at most the cores) set the build and test parallelism.
#
# Left out on arm64, and said so at the test step: the Android bridge and its tests on the JVM
# (ZB_ANDROID_BRIDGE=OFF: the host's JVM is x86-64), and DesktopWindow.ShowsTheHeadlessFrameInAnXWindow (the
# arm64 test preset excludes it): it starts its own binary again inside xvfb-run, which the host can only do
# through a binfmt handler, and registering one changes the whole machine. Its in-process twin with SDL's
# dummy driver, ShowsTheHeadlessFrameOfTheSameScene, runs.
#
# The machine is shared, so the install never removes or downgrades a package: it simulates first, asks for the
# arm64 copy of a library at the version the host already has where Debian still offers it (so the host's is
# not upgraded for the pair's sake), and stops before installing anything if the simulation removes or
# downgrades a package.
set -Eeuo pipefail
trap 'echo "cross-arm64: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."

install=1 build=1
for arg in "$@"; do
    case "$arg" in
        --install-only) build=0 ;;
        --no-install) install=0 ;;
        *) echo "cross-arm64: unknown option $arg (--install-only, --no-install)" >&2; exit 2 ;;
    esac
done
jobs=${ZB_ARM64_JOBS:-4}
# Each emulated test runs on one core: more at once than cores would stretch the long playthroughs past their
# time-outs.
test_jobs=${ZB_ARM64_TEST_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
apt_lock=(-o DPkg::Lock::Timeout=600)

# Host tools. crossbuild-essential-arm64 would add dpkg-cross and a newer perl for nothing this build uses.
# qemu-user is enough: CMake runs every target binary through qemu-aarch64 itself, so no binfmt handler is
# registered (binfmt-support, qemu-user-static), which would change how the whole machine runs ARM binaries.
host_packages=(cmake ninja-build pkg-config g++-aarch64-linux-gnu qemu-user)
arm64_packages=(libcairo2-dev libturbojpeg0-dev libpugixml-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev
                libbenchmark-dev libpixman-1-dev libsdl2-dev libsdl2-mixer-dev)

# A name without an architecture may be installed for both (pkg-config is): one installed copy is enough.
installed() { [[ "$(dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null)" == *"install ok installed"* ]]; }

install_packages() {
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        echo "cross-arm64: adding the arm64 architecture"
        dpkg --add-architecture arm64
        apt-get "${apt_lock[@]}" update
    fi
    local request=()
    for p in "${host_packages[@]}"; do installed "$p" || request+=("$p"); done
    for p in "${arm64_packages[@]}"; do installed "$p:arm64" || request+=("$p:arm64"); done
    # SDL_mixer's synthesizer needs a JACK library, and apt cannot choose between the two for arm64: the one
    # the host has (the pair must match), jack1 on a machine with neither.
    if installed libjack-jackd2-dev || installed libjack-jackd2-0; then
        installed libjack-jackd2-0:arm64 || request+=(libjack-jackd2-0:arm64)
    else
        installed libjack0:arm64 || request+=(libjack0:arm64)
    fi
    if ((${#request[@]} == 0)); then
        echo "cross-arm64: everything is installed"
        return
    fi
    apt-get "${apt_lock[@]}" update

    local pins=() round
    sim=$(mktemp)
    trap 'rm -f "$sim"' EXIT
    for round in 1 2 3 4 5 6; do
        if ! apt-get -s install --no-install-recommends "${request[@]}" "${pins[@]}" >"$sim" 2>&1; then
            cat "$sim" >&2
            echo "cross-arm64: apt cannot install the arm64 set (above); nothing was installed" >&2
            exit 1
        fi
        # "Inst NAME [INSTALLED] (NEW ..." is an upgrade or a downgrade of a host package.
        local added=0 name old
        while read -r name old; do
            old=${old#[}
            old=${old%]}
            grep -q "^Inst $name:arm64 " "$sim" || continue
            [[ " ${pins[*]} " == *" $name:arm64=$old "* ]] && continue
            if apt-cache madison "$name:arm64" | awk -F'|' '{gsub(/ /, "", $2); print $2}' | grep -qxF "$old"; then
                pins+=("$name:arm64=$old")
                added=1
            fi
        done < <(grep -E '^Inst [^ ]+ \[' "$sim" | awk '{print $2, $3}')
        ((added)) || break
    done

    if grep -q '^Remv' "$sim"; then
        grep '^Remv' "$sim" >&2
        echo "cross-arm64: the install would remove the packages above; nothing was installed" >&2
        exit 1
    fi
    local downgrades=0 new
    while read -r name old new; do
        old=${old#[}
        old=${old%]}
        new=${new#(}
        if dpkg --compare-versions "$new" lt "$old"; then
            echo "cross-arm64: would downgrade $name from $old to $new" >&2
            downgrades=1
        fi
    done < <(grep -E '^Inst [^ ]+ \[' "$sim" | awk '{print $2, $3, $4}')
    if ((downgrades)); then
        echo "cross-arm64: nothing was installed" >&2
        exit 1
    fi
    local upgrades
    upgrades=$(grep -E '^Inst [^ ]+ \[' "$sim" | awk '{print $2}' | tr '\n' ' ' || true)
    [[ -n "$upgrades" ]] && echo "cross-arm64: host packages upgraded to match their arm64 copies: $upgrades"
    echo "cross-arm64: installing $(grep -c '^Inst' "$sim") packages for ${request[*]} ${pins[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get "${apt_lock[@]}" install -y --no-install-recommends \
        "${request[@]}" "${pins[@]}"
}

phase() {
    local name=$1 start=$SECONDS
    shift
    echo "cross-arm64: === $name ==="
    "$@"
    echo "cross-arm64: $name took $((SECONDS - start)) s"
}

# The erase stamps' row multiply has an SSE2 twin and a portable one; the test names the one it ran, and on
# arm64 that must be the portable one, checked byte for byte against cairo by the tests beside it.
check_erase_path() {
    local out=build/arm64/erase-path.json
    rm -f "$out"
    qemu-aarch64 -L / build/arm64/tests/test_engine \
        --gtest_filter='RenderTest.*Erase*:RenderTest.*Stamp*' --gtest_output="json:$out"
    if ! grep -q '"row_multiply": "portable"' "$out"; then
        echo "cross-arm64: the erase stamps did not run their portable row multiply" >&2
        exit 1
    fi
    echo "cross-arm64: erase stamps ran the portable row multiply and matched cairo"
}

total=$SECONDS
((install)) && phase install install_packages
if ((build)); then
    phase configure cmake --preset arm64
    phase build cmake --build --preset arm64 -j "$jobs"
    echo "cross-arm64: left out on arm64: the Android bridge's JVM tests (ZB_ANDROID_BRIDGE=OFF)," \
        "DesktopWindow.ShowsTheHeadlessFrameInAnXWindow (it execs its own arm64 binary under xvfb-run)"
    phase test ctest --preset arm64 -j "$test_jobs"
    phase "erase path" check_erase_path
fi
echo "cross-arm64: all done in $((SECONDS - total)) s"
