calidrex_benchmark(odf_package SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/odf_package.cpp LINK calidrex_core Qt5::Gui)
