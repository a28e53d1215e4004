# The player's file input and file parser against cat on the generated 640 x 512 video.
if(TARGET rv_fixture)
  calidrex_benchmark(rvp_file_parse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rvp_file_parse.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/rvp_bench_common.cpp LINK OndraRVP rv_fixture Qt5::Core)
endif()
