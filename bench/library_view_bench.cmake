# The library's collection view over 10,240 generated materials against the 60 Hz frame
# budget: building the day sections, regrouping, page scrolling and the GUI thread's lateness
# while cold thumbnails load.
if(TARGET calidrex_app)
  calidrex_benchmark(library_view_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/library_view_bench.cpp
    LINK calidrex_app calidrex_core Qt5::Widgets)
endif()
