#!/usr/bin/env bash
# The WebAssembly build's C libraries, built from Debian's source packages once per machine into a cache folder
# outside the clone, where the web preset's toolchain file (cmake/web.cmake) finds them:
#
#   ${XDG_CACHE_HOME:-$HOME/.cache}/zumbara/web-deps/<key>/
#       prefix/      headers, static libraries and pkg-config files (zlib, libpng, pixman, cairo, libjpeg-turbo,
#                    pugixml, googletest)
#       emcache/     a writable copy of emscripten's frozen system-library cache
#       bin/         emcc and em++ wrappers that point emscripten at that copy (the build's compilers)
#       logs/        one log per source build
#
# The key is a hash of the source package versions, emscripten's version, this script and its patches: a change
# to any of them builds a new folder, and clones with the same script share one. The last line printed is the
# folder. Installs what it needs through tools/ensure-packages.sh and adds the deb-src entry matching the
# binary archive when there is none.
#
#   tools/web/build-deps.sh [--quiet]
#
# ZB_WEB_JOBS (default: the cores, at most 8) sets each build's parallelism.
set -Eeuo pipefail
trap 'echo "web-deps: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
shopt -s nullglob
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quiet=0
for arg in "$@"; do
    case "$arg" in
        --quiet) quiet=1 ;;
        *) echo "web-deps: unknown option $arg (--quiet)" >&2; exit 2 ;;
    esac
done
say() { ((quiet)) || echo "web-deps: $*" >&2; }
jobs=${ZB_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

"$root/tools/ensure-packages.sh" web-deps emscripten nodejs dpkg-dev cmake ninja-build pkg-config make \
    autotools-dev nlohmann-json3-dev >&2

# apt-get source needs a deb-src entry for the archive and suites the binary packages come from.
add_deb_src() {
    if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    local src=/etc/apt/sources.list.d/debian.sources
    [[ -f $src ]] || { echo "web-deps: no $src to copy a deb-src entry from; add one by hand" >&2; exit 1; }
    say "adding deb-src entries matching $src"
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    sed -E 's/^Types:.*/Types: deb-src/' "$src" | "${sudo[@]}" tee /etc/apt/sources.list.d/zumbara-deb-src.sources \
        >/dev/null
    "${sudo[@]}" apt-get update >&2
}
add_deb_src

sources=(zlib libpng1.6 pixman cairo libjpeg-turbo pugixml googletest)
# The .dsc each package would be fetched from names its version.
declare -A dsc
for s in "${sources[@]}"; do
    dsc[$s]=$(apt-get source --print-uris "$s" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'" | head -n 1)
    [[ -n ${dsc[$s]} ]] || { echo "web-deps: apt-get source knows no $s (is the deb-src entry there?)" >&2; exit 1; }
done
patches=("$here"/patches/*.patch)
key=$({
    for s in "${sources[@]}"; do basename "${dsc[$s]}"; done
    emcc --version 2>/dev/null | head -n 1
    cat "$0" "${patches[@]}"
} | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zumbara/web-deps/$key
if [[ -f $cache/done ]]; then
    say "libraries ready in $cache"
    echo "$cache"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
if [[ -f $cache/done ]]; then
    echo "$cache"
    exit 0
fi
prefix=$cache/prefix work=$cache/work logs=$cache/logs stamps=$cache/stamps
mkdir -p "$prefix" "$work" "$logs" "$cache/bin" "$stamps"

# Emscripten's cache is read-only and frozen; the build needs the system libraries it holds, in a copy it may add to.
if [[ ! -f $stamps/emcache ]]; then
    rm -rf "$cache/emcache"
    cp -a /usr/share/emscripten/cache "$cache/emcache"
    chmod -R u+w "$cache/emcache"
    rm -f "$cache/emcache/cache.lock"
    touch "$stamps/emcache"
fi
for tool in emcc em++; do
    cat >"$cache/bin/$tool" <<EOF
#!/bin/sh
export EM_CACHE='$cache/emcache' EM_FROZEN_CACHE='' NODE_PATH=/usr/share/nodejs
exec /usr/bin/$tool "\$@"
EOF
    chmod +x "$cache/bin/$tool"
done
export EM_CACHE=$cache/emcache EM_FROZEN_CACHE='' NODE_PATH=/usr/share/nodejs
export PATH=$cache/bin:$PATH
# emconfigure points pkg-config at emscripten's own folders and adds this one.
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export PKG_CONFIG_LIBDIR=$EM_PKG_CONFIG_PATH PKG_CONFIG_PATH=
export CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
export CFLAGS="-O2" CXXFLAGS="-O2"

fetch() {
    local s=$1
    rm -rf "${work:?}/$s" "$logs/$s".*.log
    (cd "$work" && apt-get source --download-only "$s" >"$logs/$s.fetch.log" 2>&1 &&
        dpkg-source --no-check -x "$(basename "${dsc[$s]}" | sed 's/%2b/+/g')" "$s" >>"$logs/$s.fetch.log" 2>&1) ||
        fail "$s" fetch
}
fail() {
    echo "web-deps: $1 failed at the $2 step; the log's end ($logs/$1.$2.log):" >&2
    tail -n 30 "$logs/$1.$2.log" >&2
    exit 1
}
# Runs "$@" in the package's folder, logged to logs/<package>.build.log.
step() {
    local s=$1
    shift
    (cd "$work/$s" && "$@") >>"$logs/$s.build.log" 2>&1 || fail "$s" build
}
host=wasm32-unknown-emscripten
autotools_flags=(--host=$host --prefix="$prefix" --disable-shared --enable-static)
cmake_flags=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch")

# Fetches and unpacks a package afresh, gives it a config.sub that knows the wasm host (the packages' own are
# older) and applies its patches (patches/<package>-*.patch).
prepare() {
    local s=$1 p c
    say "fetching $s ($(basename "${dsc[$s]}"))"
    fetch "$s"
    while IFS= read -r c; do
        cp /usr/share/misc/config.sub "$c"
        cp /usr/share/misc/config.guess "$(dirname "$c")/config.guess"
    done < <(find "$work/$s" -name config.sub)
    for p in "${patches[@]}"; do
        [[ $(basename "$p") == "$s"-* ]] || continue
        say "patching $s ($(basename "$p"))"
        step "$s" patch -p1 -i "$p"
    done
    # Unpacking and Debian's patches leave the generated autotools files looking older than their sources, and
    # make would regenerate them with an automake this machine may not have: they are taken as they are.
    if [[ -f $work/$s/configure.ac ]]; then
        local t
        t=$(date +%s)
        find "$work/$s" -name aclocal.m4 -exec touch -d "@$t" {} +
        find "$work/$s" -name configure -exec touch -d "@$((t + 1))" {} +
        find "$work/$s" \( -name Makefile.in -o -name config.h.in \) -exec touch -d "@$((t + 2))" {} +
    fi
}
# True when the package is still to build; each is built once, so a failed run resumes at the failed package.
todo() {
    [[ -f $stamps/$1 ]] && return 1
    prepare "$1"
}
built() { touch "$stamps/$1"; }

if todo zlib; then
say "building zlib"
step zlib env CHOST=$host CC=emcc AR=emar RANLIB=emranlib ./configure --static --prefix="$prefix"
step zlib emmake make -j"$jobs" install
built zlib; fi

if todo libpng1.6; then
say "building libpng"
step libpng1.6 emconfigure ./configure "${autotools_flags[@]}" --disable-tools
step libpng1.6 emmake make -j"$jobs" install
built libpng1.6; fi

if todo pixman; then
say "building pixman (SIMD128)"
step pixman env CFLAGS="-O2 -msimd128" emconfigure ./configure "${autotools_flags[@]}" --disable-gtk --disable-libpng \
    --disable-openmp --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon \
    --disable-arm-a64-neon --disable-arm-iwmmxt --disable-mips-dspr2 --disable-loongson-mmi --disable-timers
step pixman emmake make -C pixman -j"$jobs" install
step pixman emmake make install-pkgconfigDATA
built pixman; fi

if todo cairo; then
say "building cairo (image surface and PNG, built-in font)"
step cairo env ax_cv_c_float_words_bigendian=no emconfigure ./configure "${autotools_flags[@]}" --enable-png \
    --disable-xlib --disable-xlib-xrender --disable-xcb --disable-xlib-xcb --disable-xcb-shm --disable-qt \
    --disable-quartz --disable-win32 --disable-os2 --disable-beos --disable-drm --disable-gl --disable-glesv2 \
    --disable-glesv3 --disable-cogl --disable-directfb --disable-vg --disable-egl --disable-glx --disable-wgl \
    --disable-script --disable-ft --disable-fc --disable-ps --disable-pdf --disable-svg --disable-tee \
    --disable-xml --disable-gobject --disable-trace --disable-interpreter --disable-symbol-lookup \
    --disable-full-testing --disable-valgrind --without-x
step cairo emmake make -C src -j"$jobs" install
built cairo; fi

if todo libjpeg-turbo; then
say "building libjpeg-turbo (no SIMD)"
step libjpeg-turbo emcmake cmake -S . -B zb-build "${cmake_flags[@]}" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF \
    -DWITH_JAVA=OFF -DWITH_TURBOJPEG=ON
step libjpeg-turbo cmake --build zb-build -j"$jobs"
step libjpeg-turbo cmake --install zb-build
built libjpeg-turbo; fi

if todo pugixml; then
say "building pugixml"
step pugixml emcmake cmake -S . -B zb-build "${cmake_flags[@]}" -DPUGIXML_BUILD_TESTS=OFF
step pugixml cmake --build zb-build -j"$jobs"
step pugixml cmake --install zb-build
built pugixml; fi

if todo googletest; then
say "building googletest"
step googletest emcmake cmake -S . -B zb-build "${cmake_flags[@]}" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON
step googletest cmake --build zb-build -j"$jobs"
step googletest cmake --install zb-build
built googletest; fi

# Only static libraries here: what a library needs privately is what its user links too.
sed -i -e 's/^Requires\.private:/Requires:/' -e '/^Libs\.private:/d' "$prefix"/lib/pkgconfig/*.pc

# Header only: the host's copy, beside the others so that the build looks nowhere else.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

rm -rf "$work"
touch "$cache/done"
say "libraries ready in $cache"
echo "$cache"
