#!/usr/bin/env bash
# The 64-bit ARM build: installs Debian's cross compiler and qemu's user-mode emulator, unpacks the arm64
# libraries the build needs into a private root (build/arm64-sysroot), builds the game, its tests and the
# benchmarks for aarch64 and runs the whole suite under the emulator (preset arm64, in build/arm64). Not part
# of the default check: `./check --arm64`. It takes well over an hour here (pinned to 13 cores), nearly all
# of it the playthroughs under the emulator.
#
#   tools/cross-arm64.sh [--install-only] [--no-install] [--kernels-only]
#
# --kernels-only builds the engine's tests alone and runs only the pixel kernels' tests (a minute, not an hour).
#
# ZB_ARM64_JOBS (default 4) and ZB_ARM64_TEST_JOBS (default 6, at most the cores) set the build and test parallelism.
#
# Left out on arm64, and said so at the test step: the Android bridge and its tests on the JVM
# (ZB_ANDROID_BRIDGE=OFF: the host's JVM is x86-64), and DesktopWindow.ShowsTheHeadlessFrameInAnXWindow (the
# arm64 test preset excludes it): it starts its own binary again inside xvfb-run, which the host can only do
# through a binfmt handler, and registering one changes the whole machine. Its in-process twin with SDL's
# dummy driver, ShowsTheHeadlessFrameOfTheSameScene, runs. A playthrough's "restart" starts the game again
# through the emulator (ZB_RELAUNCH_EMULATOR, set by tests/CMakeLists.txt from CMAKE_CROSSCOMPILING_EMULATOR).
#
# The machine is shared, so the install changes no package the host has. The host tools are installed only if
# the simulation upgrades, downgrades or removes nothing. The arm64 libraries are not installed through
# multiarch at all: every arm64 copy of a library must have the same version as the host's, the archive no
# longer offers many of the host's versions (libssl3, linux-libc-dev, the Kerberos libraries here), so apt
# would upgrade the host's to match. Instead apt resolves the arm64 set as if nothing were installed, fetches
# those packages (apt-get download) and they are unpacked into the private root, which the toolchain file
# compiles against and the emulator runs in; dpkg never sees them.
set -Eeuo pipefail
trap 'echo "cross-arm64: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."

install=1 build=1 kernels_only=0
for arg in "$@"; do
    case "$arg" in
        --install-only) build=0 ;;
        --no-install) install=0 ;;
        --kernels-only) kernels_only=1 ;;
        *) echo "cross-arm64: unknown option $arg (--install-only, --no-install, --kernels-only)" >&2; exit 2 ;;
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
                libbenchmark-dev libpixman-1-dev libsdl2-dev libsdl2-mixer-dev nlohmann-json3-dev)
sysroot=${ZB_ARM64_SYSROOT:-$PWD/build/arm64-sysroot}
export ZB_ARM64_SYSROOT=$sysroot

# A name without an architecture may be installed for both (pkg-config is): one installed copy is enough.
installed() { [[ "$(dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null)" == *"install ok installed"* ]]; }

# Installs the host tools that are missing, only when that changes no installed package.
install_host_tools() {
    local request=() p
    for p in "${host_packages[@]}"; do installed "$p" || request+=("$p"); done
    if ((${#request[@]} == 0)); then
        echo "cross-arm64: the host tools are installed"
        return
    fi
    apt-get "${apt_lock[@]}" update
    local sim
    sim=$(mktemp)
    if ! apt-get -s install --no-install-recommends --no-upgrade "${request[@]}" >"$sim" 2>&1; then
        cat "$sim" >&2
        echo "cross-arm64: apt cannot install ${request[*]} (above); nothing was installed" >&2
        rm -f "$sim"
        exit 1
    fi
    # "Inst NAME [INSTALLED] (NEW ...": a package the host has would change.
    if grep -qE '^(Remv|Inst [^ ]+ \[)' "$sim"; then
        grep -E '^(Remv|Inst [^ ]+ \[)' "$sim" >&2
        echo "cross-arm64: installing ${request[*]} would change the host's packages above; nothing was" \
            "installed" >&2
        rm -f "$sim"
        exit 1
    fi
    echo "cross-arm64: installing $(grep -c '^Inst' "$sim") packages for ${request[*]}"
    rm -f "$sim"
    DEBIAN_FRONTEND=noninteractive apt-get "${apt_lock[@]}" install -y --no-install-recommends --no-upgrade \
        "${request[@]}"
}

# The arm64 libraries and everything they depend on, unpacked into $sysroot. Done again only when the list
# of packages asked for changes.
unpack_sysroot() {
    local stamp=$sysroot/.zumbara-packages
    if [[ -f $stamp && "$(cat "$stamp")" == "${arm64_packages[*]}" ]]; then
        echo "cross-arm64: the arm64 root $sysroot is ready"
        return
    fi
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        # Only makes apt read the archive's arm64 lists; no arm64 package gets installed.
        echo "cross-arm64: adding the arm64 architecture to apt's lists"
        dpkg --add-architecture arm64
    fi
    apt-get "${apt_lock[@]}" update
    [[ $sysroot == /*/* ]] || { echo "cross-arm64: the arm64 root must be a folder of its own: $sysroot" >&2; exit 1; }
    local work=$sysroot.work
    rm -rf "$sysroot" "$work"
    mkdir -p "$work/debs" "$sysroot"
    : >"$work/status"
    # As if nothing were installed, for arm64 alone: the whole set, libc and the headers included.
    local arch=(-o Dir::State::status="$work/status" -o APT::Architecture=arm64 -o APT::Architectures::=arm64)
    if ! apt-get -s "${arch[@]}" install --no-install-recommends "${arm64_packages[@]}" \
        >"$work/sim" 2>&1; then
        cat "$work/sim" >&2
        echo "cross-arm64: apt cannot resolve the arm64 set (above)" >&2
        exit 1
    fi
    # "Inst NAME (VERSION ARCHIVES [ARCH])"
    local wanted=()
    mapfile -t wanted < <(awk '/^Inst / {
        for (i = 3; i <= NF; ++i) if ($i ~ /^\[[a-z0-9]+\]\)$/) { a = $i; gsub(/[][()]/, "", a) }
        print $2 ":" a "=" substr($3, 2) }' "$work/sim")
    echo "cross-arm64: fetching ${#wanted[@]} arm64 packages into $sysroot"
    (cd "$work/debs" && apt-get "${apt_lock[@]}" download "${wanted[@]}") >"$work/download.log" 2>&1 ||
        { tail -n 20 "$work/download.log" >&2; echo "cross-arm64: the download failed" >&2; exit 1; }
    # Debian's merged /usr: /lib and the rest are links into usr/, which the packages expect.
    mkdir -p "$sysroot/usr/lib" "$sysroot/usr/bin" "$sysroot/usr/sbin"
    ln -s usr/lib "$sysroot/lib"
    ln -s usr/bin "$sysroot/bin"
    ln -s usr/sbin "$sysroot/sbin"
    local deb
    for deb in "$work"/debs/*.deb; do
        dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$sysroot"
    done
    # Links that name an absolute path point into the root instead of the host.
    local link target
    while IFS= read -r -d '' link; do
        target=$(readlink "$link")
        [[ $target == /* ]] || continue
        ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
    done < <(find "$sysroot" -type l -print0)
    rm -rf "$work"
    echo "${arm64_packages[*]}" >"$stamp"
}

install_packages() {
    install_host_tools
    unpack_sysroot
}

phase() {
    local name=$1 start=$SECONDS
    shift
    echo "cross-arm64: === $name ==="
    "$@"
    echo "cross-arm64: $name took $((SECONDS - start)) s"
}

# The pixel kernels' tests, each kernel against the portable one (the samplers, the row blends, the erase
# stamps' row multiply, and those against cairo and pixman); on arm64 the kernels are the portable and the
# NEON ones, and the renderer must run NEON. The tests name the kernels they ran.
kernel_tests='WideKernel*.*:ScaledSampler.*:TurnedSampler.*:RenderTest.*Erase*:RenderTest.*Stamp*'
check_kernels() {
    local out=build/arm64/kernels.json
    rm -f "$out"
    qemu-aarch64 -L "$sysroot" build/arm64/tests/test_engine --gtest_filter="*$kernel_tests" \
        --gtest_output="json:$out"
    if ! grep -q '"kernels": "portable neon"' "$out" || ! grep -q '"row_multiply": "neon"' "$out"; then
        echo "cross-arm64: the kernel tests did not run the portable and NEON kernels" >&2
        exit 1
    fi
    echo "cross-arm64: the portable and NEON kernels ran and gave the same pixels"
}

total=$SECONDS
((install)) && phase install install_packages
if ((build && kernels_only)); then
    phase configure cmake --preset arm64
    phase build cmake --build --preset arm64 -j "$jobs" --target test_engine
    phase kernels check_kernels
elif ((build)); then
    phase configure cmake --preset arm64
    phase build cmake --build --preset arm64 -j "$jobs"
    echo "cross-arm64: left out on arm64: the Android bridge's JVM tests (ZB_ANDROID_BRIDGE=OFF)," \
        "DesktopWindow.ShowsTheHeadlessFrameInAnXWindow (it execs its own arm64 binary under xvfb-run)"
    phase test ctest --preset arm64 -j "$test_jobs"
    phase kernels check_kernels
fi
echo "cross-arm64: all done in $((SECONDS - total)) s"
