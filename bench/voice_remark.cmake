# The voice-note popup's conversion (note to "temp.wav") against FFmpeg's libraries decoding
# the same note to 16-bit PCM in the same process (Debian libavformat-dev, libavcodec-dev,
# libswresample-dev); the 60 s note is encoded by ffmpeg's native encoder at start-up. The
# fixture code is compiled in (the fixture library is a test-build target).
find_package(PkgConfig REQUIRED)
pkg_check_modules(VOICE_FFMPEG QUIET IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
if(TARGET calidrex_app AND VOICE_FFMPEG_FOUND)
  calidrex_benchmark(voice_remark SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/voice_remark.cpp
    ${CMAKE_SOURCE_DIR}/tests/fixtures/aac_fixtures.cpp
    LINK calidrex_app calidrex_core aacdec Qt5::Widgets PkgConfig::VOICE_FFMPEG)
elseif(TARGET calidrex_app)
  message(STATUS "voice_remark: FFmpeg's libraries not found (Debian libavformat-dev, libswresample-dev), benchmark left out")
endif()
