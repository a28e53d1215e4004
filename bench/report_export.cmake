calidrex_benchmark(report_export SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_export.cpp
  LINK calidrex_report_writer calidrex_core Qt5::Gui)
