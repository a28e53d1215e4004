if(TARGET calidrex_fixtures)
  calidrex_benchmark(exif_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/exif_bench.cpp
    LINK calidrex_app calidrex_fixtures PkgConfig::LIBEXIF Qt5::Gui)
endif()
