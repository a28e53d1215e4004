# Importing 1,000 generated radiometric pictures through the library window (copy mode, the
# event loop running) against one cp of the same files; SQLite time and GUI-thread lateness
# beside it. PkgConfig::SQLITE3 comes from library_data_benches.cmake.
if(TARGET calidrex_app AND TARGET calidrex_fixtures AND TARGET PkgConfig::SQLITE3)
  calidrex_benchmark(library_window_import_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/library_window_import_bench.cpp
    LINK calidrex_app calidrex_fixtures platform_sqlink PkgConfig::SQLITE3 JPEG::JPEG PkgConfig::LIBEXIF
    Qt5::Core Qt5::Widgets ${CMAKE_DL_LIBS})
  target_compile_definitions(library_window_import_bench PRIVATE LIBRARY_BENCH_SCRATCH_DIR="${CMAKE_BINARY_DIR}/bench")
endif()
