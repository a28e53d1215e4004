# A report made from 100 generated pictures (50 content pages) by the client report generator
# and exported as ODT by the report generator, offscreen: the longest gap between ticks of a
# 16 ms GUI-thread timer over a 100 ms budget.
if(TARGET calidrex_app AND TARGET ondrata_scene)
  calidrex_benchmark(report_generate_export SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_generate_export.cpp
    LINK calidrex_app calidrex_analysis ondrata_scene calidrex_core Qt5::Widgets)
endif()
