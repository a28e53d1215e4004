find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 IMPORTED_TARGET sqlite3)
if(TARGET PkgConfig::SQLITE3 AND TARGET calidrex_app)
  calidrex_benchmark(library_rows_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/library_rows_bench.cpp
    LINK calidrex_app platform_sqlink PkgConfig::SQLITE3 Qt5::Core)
endif()
