if(TARGET calidrex_app)
  calidrex_benchmark(material_sections SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/material_sections.cpp
    LINK calidrex_app calidrex_core Qt5::Widgets)
endif()
