find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 IMPORTED_TARGET sqlite3)
if(TARGET PkgConfig::SQLITE3)
  calidrex_benchmark(sqlink_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sqlink_bench.cpp
    LINK platform_sqlink PkgConfig::SQLITE3 Qt5::Core)
endif()
