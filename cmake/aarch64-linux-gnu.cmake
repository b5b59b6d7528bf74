# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 libraries installed through
# multiarch (tools/cross-arm64.sh installs both). Target binaries, including the tests and the art kit run
# at build time, run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZB_CROSS_TRIPLET aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${ZB_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZB_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ZB_CROSS_TRIPLET})

# Multiarch keeps the arm64 libraries under /usr/lib/aarch64-linux-gnu beside the host's; the cross compiler
# searches there by itself. Programs (pkg-config, javac) come from the host, everything else from the target.
set(CMAKE_FIND_ROOT_PATH /usr/${ZB_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The host's pkg-config, reading only the arm64 .pc files (and the architecture-independent ones).
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${ZB_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# CTest, gtest discovery and custom commands naming an executable target run it through this. The binaries
# load the multiarch libc, so they need its own loader (/lib/ld-linux-aarch64.so.1), hence the root as the
# emulator's prefix: with the cross toolchain's /usr/aarch64-linux-gnu, that older loader meets the newer libc
# and the first reused thread stack spins forever in pthread_create.
find_program(ZB_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZB_QEMU_AARCH64} -L /)
