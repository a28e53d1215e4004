if(TARGET calidrex_app)
  calidrex_benchmark(material_tiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/material_tiles.cpp
    LINK calidrex_app calidrex_core Qt5::Widgets)
endif()
