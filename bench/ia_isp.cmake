# The ISP stage of the image library on a 640 x 512 frame, with OpenCV doing comparable work
# on the same frame for reference (those rows need libopencv-dev).
include(${CMAKE_CURRENT_LIST_DIR}/ia_opencv.cmake)
calidrex_benchmark(ia_isp SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ia_isp.cpp LINK OndraIA)
ia_with_opencv(ia_isp)
