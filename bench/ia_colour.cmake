# Colouring filters of the image library on a 640 x 512 frame, with OpenCV's colour maps on
# the same frame in the same binary (those rows need libopencv-dev).
include(${CMAKE_CURRENT_LIST_DIR}/ia_opencv.cmake)
calidrex_benchmark(ia_colour SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ia_colour.cpp LINK OndraIA)
ia_with_opencv(ia_colour)
