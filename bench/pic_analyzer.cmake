# The offline-picture analyser: display analysis and ten rule statistics of a 640 x 512 frame
# against the same steps in OpenCV.
if(TARGET calidrex_analysis AND TARGET ondrata_scene)
  include(${CMAKE_CURRENT_LIST_DIR}/ia_opencv.cmake)
  calidrex_benchmark(pic_analyzer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pic_analyzer.cpp
    LINK calidrex_analysis ondrata_scene)
  ia_with_opencv(pic_analyzer)
endif()
