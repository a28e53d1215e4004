calidrex_benchmark(chartkit_viewer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chartkit_viewer.cpp LINK chartkit Qt5::Widgets)
