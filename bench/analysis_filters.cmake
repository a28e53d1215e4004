# The analysis engine's scaler and super-resolution filter against OpenCV's resize and a bare
# Upscalix call on the same frames.
if(TARGET calidrex_analysis_filters)
  include(${CMAKE_CURRENT_LIST_DIR}/ia_opencv.cmake)
  calidrex_benchmark(analysis_filters SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/analysis_filters.cpp
    LINK calidrex_analysis_filters Upscalix)
  ia_with_opencv(analysis_filters)
endif()
