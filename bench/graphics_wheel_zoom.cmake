calidrex_benchmark(graphics_wheel_zoom SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/graphics_wheel_zoom.cpp
  LINK calidrex_app calidrex_core Qt5::Widgets)
