find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 IMPORTED_TARGET sqlite3)
if(TARGET PkgConfig::SQLITE3 AND TARGET calidrex_app)
  foreach(b material_manager_bench collections_bench library_import_bench)
    calidrex_benchmark(${b} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${b}.cpp
      LINK calidrex_app platform_sqlink PkgConfig::SQLITE3 Qt5::Core Qt5::Widgets)
  endforeach()
endif()
# The thumbnail peer of material_manager_bench: libvips in process.
include(${CMAKE_CURRENT_LIST_DIR}/peer_packages.cmake)
bench_peer_package(material_manager_bench vips CALIDREX_HAVE_VIPS libvips-dev)
