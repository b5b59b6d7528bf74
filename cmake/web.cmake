# The WebAssembly build with Debian's emscripten, against the libraries tools/web/build-deps.sh builds into its
# cache folder (built there on the first configure). Target programs, the tests and the art kit run at build
# time included, run under node.
if(NOT DEFINED ENV{ZB_WEB_DEPS})
  # try_compile's projects read this file again; the environment carries the folder to them.
  execute_process(
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/web/build-deps.sh --quiet
    OUTPUT_VARIABLE zb_web_deps_out
    RESULT_VARIABLE zb_web_deps_status)
  if(NOT zb_web_deps_status EQUAL 0)
    message(FATAL_ERROR "tools/web/build-deps.sh failed (above); the web build needs its libraries")
  endif()
  string(STRIP "${zb_web_deps_out}" zb_web_deps_out)
  string(REGEX REPLACE ".*\n" "" zb_web_deps_out "${zb_web_deps_out}")
  set(ENV{ZB_WEB_DEPS} "${zb_web_deps_out}")
endif()
set(ZB_WEB_DEPS $ENV{ZB_WEB_DEPS})
if(NOT EXISTS ${ZB_WEB_DEPS}/done)
  message(FATAL_ERROR "no web libraries in '${ZB_WEB_DEPS}': run tools/web/build-deps.sh")
endif()

# Emscripten's own cache is frozen and read-only: the writable copy beside the libraries, for cmake's own calls
# here and, through the wrappers, for every compile and link of the build.
set(ENV{EM_CACHE} ${ZB_WEB_DEPS}/emcache)
set(ENV{EM_FROZEN_CACHE} "")
set(ENV{NODE_PATH} /usr/share/nodejs)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_C_COMPILER ${ZB_WEB_DEPS}/bin/emcc)
set(CMAKE_CXX_COMPILER ${ZB_WEB_DEPS}/bin/em++)

list(APPEND CMAKE_FIND_ROOT_PATH ${ZB_WEB_DEPS}/prefix)
set(CMAKE_PREFIX_PATH ${ZB_WEB_DEPS}/prefix)
set(ENV{PKG_CONFIG_LIBDIR} "${ZB_WEB_DEPS}/prefix/lib/pkgconfig:${ZB_WEB_DEPS}/prefix/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Without it CMake's size checks read wrong values; node 20 needs the flag to load an emscripten module.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "" FORCE)

# libpng keeps its headers under a versioned folder.
set(PNG_PNG_INCLUDE_DIR ${ZB_WEB_DEPS}/prefix/include/libpng16 CACHE PATH "")
