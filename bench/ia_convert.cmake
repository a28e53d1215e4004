# Picture conversions of the image library, with libjpeg-turbo's RGB decode (tjDecompress2)
# and plain scalar loops of the same formulas as peers in the same binary.
pkg_check_modules(IA_TURBOJPEG QUIET IMPORTED_TARGET libturbojpeg)
if(NOT IA_TURBOJPEG_FOUND)
  message(STATUS "ia_convert: libturbojpeg not found (Debian libturbojpeg0-dev), benchmark left out")
else()
  calidrex_benchmark(ia_convert SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ia_convert.cpp LINK OndraIA PkgConfig::IA_TURBOJPEG)
endif()
