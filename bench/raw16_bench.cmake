calidrex_benchmark(raw16_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/raw16_bench.cpp LINK calidrex_material Qt5::Core)
