calidrex_benchmark(graphics_pixmap_cache SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/graphics_pixmap_cache.cpp
  LINK calidrex_app calidrex_core Qt5::Widgets)
