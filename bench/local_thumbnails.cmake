if(TARGET calidrex_app)
  calidrex_benchmark(local_thumbnails SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/local_thumbnails.cpp
    LINK calidrex_app calidrex_core Qt5::Widgets)
endif()
