# The voice-note popup's conversion (note to "temp.wav") against ffmpeg decoding the same
# note to 16-bit PCM, in one binary; the 60 s note is encoded by ffmpeg's native encoder at
# start-up. The fixture code is compiled in (the fixture library is a test-build target).
if(TARGET calidrex_app)
  calidrex_benchmark(voice_remark SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/voice_remark.cpp
    ${CMAKE_SOURCE_DIR}/tests/fixtures/aac_fixtures.cpp
    LINK calidrex_app calidrex_core aacdec Qt5::Widgets Qt5::Multimedia)
endif()
