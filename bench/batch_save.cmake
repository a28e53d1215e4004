# Batch save of the analysis page: 50 generated 640 x 480 offline pictures with 5 rules each
# written back by the page's group tasks, against ImageMagick in process (MagickCore, Debian
# libmagickcore-6.q16-dev) drawing 5 labelled rectangles on the same thermal JPEGs.
if(TARGET calidrex_app AND TARGET ondrata_scene)
  calidrex_benchmark(batch_save_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/batch_save_bench.cpp
    LINK calidrex_app calidrex_analysis ondrata_scene calidrex_core Qt5::Widgets)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/peer_packages.cmake)
bench_peer_package(batch_save_bench MagickCore CALIDREX_HAVE_MAGICKCORE libmagickcore-6.q16-dev)
