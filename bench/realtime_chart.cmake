calidrex_benchmark(realtime_chart SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/realtime_chart.cpp LINK calidrex_app Qt5::Widgets)
