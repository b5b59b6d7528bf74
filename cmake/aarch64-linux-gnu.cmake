# Cross build for 64-bit ARM Linux with Debian's cross compiler, against the arm64 libraries that
# tools/cross-arm64.sh unpacks into a root of their own (ZB_ARM64_SYSROOT, by default build/arm64-sysroot).
# Target binaries, including the tests and the art kit run at build time, run under qemu's user-mode emulator
# inside that root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZB_CROSS_TRIPLET aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${ZB_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZB_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ZB_CROSS_TRIPLET})

# Read from the environment (the script exports it) so that try_compile's own projects see it too.
if(DEFINED ENV{ZB_ARM64_SYSROOT})
  set(ZB_ARM64_SYSROOT $ENV{ZB_ARM64_SYSROOT})
else()
  get_filename_component(ZB_ARM64_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/arm64-sysroot ABSOLUTE)
endif()
if(NOT EXISTS ${ZB_ARM64_SYSROOT}/usr/lib/${ZB_CROSS_TRIPLET})
  message(FATAL_ERROR "no arm64 libraries in ${ZB_ARM64_SYSROOT}: run tools/cross-arm64.sh --install-only")
endif()

# The root holds Debian's multiarch layout (/usr/lib/aarch64-linux-gnu); the cross compiler searches it by
# itself under --sysroot. Programs (pkg-config) come from the host, everything else from the root.
set(CMAKE_SYSROOT ${ZB_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${ZB_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config, reading only the root's .pc files, their paths taken inside the root.
set(ENV{PKG_CONFIG_LIBDIR}
    "${ZB_ARM64_SYSROOT}/usr/lib/${ZB_CROSS_TRIPLET}/pkgconfig:${ZB_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ZB_ARM64_SYSROOT})

# CTest, gtest discovery and custom commands naming an executable target run it through this. The binaries
# load the root's libc with its own loader (/lib/ld-linux-aarch64.so.1), hence the root as the emulator's
# prefix: with the cross toolchain's /usr/aarch64-linux-gnu, that older loader meets the newer libc and the
# first reused thread stack spins forever in pthread_create.
find_program(ZB_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZB_QEMU_AARCH64} -L ${ZB_ARM64_SYSROOT})
