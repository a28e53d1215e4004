# Batch save of the analysis page: 50 generated 640 x 480 offline pictures with 5 rules each
# written back by the page's group tasks, against ImageMagick's convert (Debian imagemagick)
# drawing 5 labelled rectangles on the same thermal JPEGs.
if(TARGET calidrex_app AND TARGET ondrata_scene)
  calidrex_benchmark(batch_save_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/batch_save_bench.cpp
    LINK calidrex_app calidrex_analysis ondrata_scene calidrex_core Qt5::Widgets)
endif()
