# The picture export of the analysis page: the painter's rendering of a 1280 x 1024 offline
# picture with 33 rules in table mode plus the JPEG file, against ImageMagick in process
# (MagickCore, Debian libmagickcore-6.q16-dev) drawing 33 labelled rectangles on the same
# thermal JPEG.
if(TARGET calidrex_app AND TARGET ondrata_scene)
  calidrex_benchmark(picture_export_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/picture_export_bench.cpp
    LINK calidrex_app calidrex_analysis ondrata_scene calidrex_core Qt5::Widgets)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/peer_packages.cmake)
bench_peer_package(picture_export_bench MagickCore CALIDREX_HAVE_MAGICKCORE libmagickcore-6.q16-dev)
