calidrex_benchmark(report_chart_paint SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_chart_paint.cpp
  LINK calidrex_app calidrex_core Qt5::Widgets)
