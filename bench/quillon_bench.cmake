calidrex_benchmark(quillon_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/quillon_bench.cpp LINK quillon Qt5::Core)
