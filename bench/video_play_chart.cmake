calidrex_benchmark(video_play_chart SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/video_play_chart.cpp LINK calidrex_app Qt5::Widgets)
