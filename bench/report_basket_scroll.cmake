calidrex_benchmark(report_basket_scroll SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_basket_scroll.cpp
  LINK calidrex_app calidrex_core Qt5::Widgets JPEG::JPEG)
