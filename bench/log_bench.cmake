calidrex_benchmark(log_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/log_bench.cpp LINK calidrex_core Qt5::Core)
