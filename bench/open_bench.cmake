if(TARGET calidrex_material)
  calidrex_benchmark(open_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/open_bench.cpp
    LINK calidrex_material Qt5::Concurrent Qt5::Gui)
endif()
