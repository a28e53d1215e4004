# Our AAC decoder against faad2 (libfaad-dev) in one binary; the 60 s inputs are encoded
# by ffmpeg's native encoder at start-up. The fixture code is compiled in (the fixture
# library is a test-build target).
calidrex_benchmark(aac_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/aac_decode.cpp
  ${CMAKE_SOURCE_DIR}/tests/fixtures/aac_fixtures.cpp
  LINK aacdec)
find_path(FAAD_INCLUDE_DIR neaacdec.h)
find_library(FAAD_LIBRARY faad)
if(FAAD_INCLUDE_DIR AND FAAD_LIBRARY)
  target_link_libraries(aac_decode PRIVATE ${FAAD_LIBRARY})
  target_compile_definitions(aac_decode PRIVATE CALIDREX_HAVE_FAAD)
else()
  message(STATUS "aac_decode: libfaad-dev not found, the faad2 rows are left out")
endif()
