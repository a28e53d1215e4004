# The report editor's summary refresh over 100 chief pictures (offline pictures written as
# files), offscreen: the longest gap between ticks of a 16 ms GUI-thread timer over a 100 ms
# budget and the wall time per picture, against the same pictures opened one per free-time
# task on the GUI thread.
if(TARGET calidrex_app AND TARGET ondrata_scene)
  calidrex_benchmark(report_summary_refresh SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_summary_refresh.cpp
    LINK calidrex_app calidrex_analysis ondrata_scene calidrex_core Qt5::Widgets)
endif()
