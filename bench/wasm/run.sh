#!/usr/bin/env bash
# Builds the kernels and their figures for WebAssembly with SIMD128 (Debian's emscripten) and runs them under
# node: every kernel's pixels against the portable kernel's, and their times relative to it. Only the
# kernels and the samplers are built, none of the engine's libraries.
#
#   bench/wasm/run.sh [rounds]     ZB_WASM_TRANSLATED=0 leaves out the translated SSE2 kernels
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/wasm-kernels
mkdir -p "$out"
flags=(-std=c++20 -O2 -msimd128 -I. -Wall -Wextra -Werror)
if [[ ${ZB_WASM_TRANSLATED:-1} == 1 && ! -d /usr/include/simde ]]; then
    echo "wasm kernels: libsimde-dev is not installed; the translated SSE2 kernels are left out" >&2
elif [[ ${ZB_WASM_TRANSLATED:-1} == 1 ]]; then
    # The SSE2 kernels compiled as they are, their intrinsics translated by a header-only library.
    # Only its folder is put on the path: the host's other headers must not reach the web build.
    mkdir -p "$out/include"
    ln -sfn /usr/include/simde "$out/include/simde"
    flags+=(-DZB_SSE2_TRANSLATED -isystem "$out/include")
fi
sources=(bench/wasm/kernel_figures.cpp engine/render/cairo/WideKernels.cpp engine/render/cairo/KernelsSse2.cpp
         engine/render/cairo/KernelsSimd128.cpp engine/render/cairo/ScaledSampler.cpp
         engine/render/cairo/TurnedSampler.cpp)
# Compiled at -O2 and linked at -O1: the link's JavaScript optimizer needs a node module Debian's emscripten
# does not bring, and the kernels' code is the compiler's either way.
objects=()
for s in "${sources[@]}"; do
    o=$out/$(basename "${s%.cpp}").o
    em++ "${flags[@]}" -c "$s" -o "$o"
    objects+=("$o")
done
em++ -O1 -msimd128 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node "${objects[@]}" -o "$out/kernel_figures.js"
# Node 20 has a fetch of its own, which this emscripten would load the module with.
node --no-experimental-fetch "$out/kernel_figures.js" "$@"
