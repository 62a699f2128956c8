# The Debian libraries the project is built on (installed by scripts/bootstrap).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(SPDLOG REQUIRED IMPORTED_TARGET spdlog)
pkg_check_modules(LIBUNWIND REQUIRED IMPORTED_TARGET libunwind)
pkg_check_modules(AMRNB REQUIRED IMPORTED_TARGET opencore-amrnb)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse-simple libpulse)
pkg_check_modules(WEBRTC_APM REQUIRED IMPORTED_TARGET webrtc-audio-processing)
pkg_check_modules(SPEEXDSP REQUIRED IMPORTED_TARGET speexdsp)
pkg_check_modules(VNCSERVER REQUIRED IMPORTED_TARGET libvncserver)
pkg_check_modules(VNCCLIENT REQUIRED IMPORTED_TARGET libvncclient)
find_library(SONIC_LIBRARY sonic REQUIRED)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
# brevix_uses_asio(TARGET): for every target whose files include Asio.
# Asio picks its allocator by whether the C++ library was seen before its first header, so files
# could differ and its inline allocate and free pair two variants; every such file makes the same
# choice. GCC cannot instrument the fence in Asio's fenced handler block under ThreadSanitizer and
# warns wherever a handler is instantiated: that fence only repeats the ordering the scheduler's
# mutex already gives the hand-over of a handler, which ThreadSanitizer does see.
function(brevix_uses_asio target)
  target_compile_definitions(${target} PRIVATE ASIO_DISABLE_STD_ALIGNED_ALLOC)
  if(BREVIX_TSAN AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-tsan)
  endif()
endfunction()
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
