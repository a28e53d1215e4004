calidrex_benchmark(cache_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cache_bench.cpp LINK calidrex_core Qt5::Core)
