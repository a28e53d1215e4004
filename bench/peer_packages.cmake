# Peers that run in the benchmark's own process from a pkg-config module (libvips,
# MagickCore...): bench_peer_package(target module DEFINE package) links the target with the
# module and defines DEFINE; without the module the target is built without its peer rows.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
function(bench_peer_package target module define package)
  if(NOT TARGET ${target})
    return()
  endif()
  string(MAKE_C_IDENTIFIER "BENCH_PEER_${module}" var)
  string(TOUPPER "${var}" var)
  pkg_check_modules(${var} QUIET IMPORTED_TARGET ${module})
  if(${var}_FOUND)
    target_link_libraries(${target} PRIVATE PkgConfig::${var})
    target_compile_definitions(${target} PRIVATE ${define})
  else()
    message(STATUS "${target}: ${module} not found (Debian ${package}), its peer left out")
  endif()
endfunction()
