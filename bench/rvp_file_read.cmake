# The player's file input against cat on a generated 640 x 512 video (needs the test fixtures).
if(TARGET rv_fixture)
  calidrex_benchmark(rvp_file_read SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rvp_file_read.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/rvp_bench_common.cpp LINK OndraRVP rv_fixture Qt5::Core)
endif()
