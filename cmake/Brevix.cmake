# Shared build rules: compiler flags and the module, test and benchmark helpers.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(brevix_flags INTERFACE)
target_compile_options(brevix_flags INTERFACE -Wall -Wextra)
target_include_directories(brevix_flags INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
if(BREVIX_WERROR)
  target_compile_options(brevix_flags INTERFACE -Werror)
endif()
# lld links the large test binaries several times faster than the default linker.
find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  # The crash log names each image by its build id, which lld writes only when asked.
  target_link_options(brevix_flags INTERFACE -fuse-ld=lld -Wl,--build-id=sha1)
endif()
# Build-time generators take the flags so far, without a sanitizer: their output does not depend
# on one, and a sanitizer's report inside a library that is not instrumented (Qt's thread pool
# under ThreadSanitizer) would stop the build.
add_library(brevix_tool_flags INTERFACE)
foreach(property INTERFACE_COMPILE_OPTIONS INTERFACE_INCLUDE_DIRECTORIES INTERFACE_LINK_OPTIONS)
  get_target_property(value brevix_flags ${property})
  if(value)
    set_property(TARGET brevix_tool_flags PROPERTY ${property} "${value}")
  endif()
endforeach()
if(BREVIX_SANITIZE)
  # Position-dependent executables carry no dynamic relocations for the sanitizers' static data,
  # and compressed debug sections (objects and binaries) keep the test tree a fraction of its size.
  target_link_options(brevix_flags INTERFACE -no-pie -Wl,--compress-debug-sections=zlib)
  target_compile_options(brevix_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -gz)
  target_link_options(brevix_flags INTERFACE -fsanitize=address,undefined)
  # Thin archives: the static libraries name their objects instead of copying them.
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()
if(BREVIX_TSAN)
  target_compile_options(brevix_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(brevix_flags INTERFACE -fsanitize=thread)
endif()
if(BREVIX_LIBFUZZER)
  target_compile_options(brevix_flags INTERFACE -fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer)
  target_link_options(brevix_flags INTERFACE -fsanitize=address)
endif()

# brevix_module(NAME DIR [DEPS ...]): one static library from every .cpp under DIR
# (an interface library while DIR has no sources yet).
function(brevix_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  foreach(ex ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC brevix_flags ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE brevix_flags ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY BREVIX_MODULES ${name})
endfunction()
