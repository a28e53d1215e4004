if(TARGET calidrex_fixtures AND TARGET calidrex_material)
  calidrex_benchmark(classify_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/classify_bench.cpp
    LINK calidrex_material calidrex_fixtures Qt5::Gui)
endif()
