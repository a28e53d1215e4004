if(TARGET calidrex_app)
  calidrex_benchmark(local_thumbnails SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/local_thumbnails.cpp
    LINK calidrex_app calidrex_core Qt5::Widgets)
  # Its peer is libvips in process.
  include(${CMAKE_CURRENT_LIST_DIR}/peer_packages.cmake)
  bench_peer_package(local_thumbnails vips CALIDREX_HAVE_VIPS libvips-dev)
endif()
