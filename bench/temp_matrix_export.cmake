calidrex_benchmark(temp_matrix_export SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/temp_matrix_export.cpp
  LINK calidrex_analysis_export Qt5::Core)
