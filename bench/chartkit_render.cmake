calidrex_benchmark(chartkit_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chartkit_render.cpp LINK chartkit Qt5::Gui)
