calidrex_benchmark(csv_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/csv_bench.cpp LINK calidrex_core Qt5::Core)
