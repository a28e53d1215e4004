# Picture conversions of the image library, with libjpeg-turbo's RGB decode and libswscale
# between the same pixel formats as peers in the same binary.
calidrex_benchmark(ia_convert SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ia_convert.cpp LINK OndraIA JPEG::JPEG)
pkg_check_modules(IA_SWSCALE QUIET IMPORTED_TARGET libswscale libavutil)
if(IA_SWSCALE_FOUND)
  target_link_libraries(ia_convert PRIVATE PkgConfig::IA_SWSCALE)
  target_compile_definitions(ia_convert PRIVATE CALIDREX_HAVE_SWSCALE)
else()
  message(STATUS "ia_convert: libswscale not found, its rows are left out")
endif()
