# Our JPEG decoder against libjpeg-turbo in one binary. The peer is TurboJPEG's
# tjDecompressToYUVPlanes when libturbojpeg0-dev is installed; libjpeg-turbo's raw-data
# decoding (the same decoding core, component planes at their coded sampling) always runs.
# The test-picture encoder is compiled in, since the fixture library is a test-build target.
calidrex_benchmark(jpeg_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/jpeg_decode.cpp
  ${CMAKE_SOURCE_DIR}/tests/fixtures/jpeg_fixtures.cpp
  LINK plexajpeg JPEG::JPEG)
find_path(TURBOJPEG_INCLUDE_DIR turbojpeg.h)
find_library(TURBOJPEG_LIBRARY turbojpeg)
if(TURBOJPEG_INCLUDE_DIR AND TURBOJPEG_LIBRARY)
  target_link_libraries(jpeg_decode PRIVATE ${TURBOJPEG_LIBRARY})
  target_compile_definitions(jpeg_decode PRIVATE CALIDREX_HAVE_TURBOJPEG)
else()
  message(STATUS "jpeg_decode: libturbojpeg0-dev not found, the TurboJPEG rows are left out")
endif()
