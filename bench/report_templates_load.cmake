calidrex_benchmark(report_templates_load SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_templates_load.cpp
  LINK calidrex_app calidrex_core Qt5::Widgets PkgConfig::MINIZIP PkgConfig::LIBXML2)
