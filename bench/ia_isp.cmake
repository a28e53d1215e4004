# The ISP stage of the image library on a 640 x 512 frame, with OpenCV doing comparable work
# on the same frame for reference (those rows need libopencv-dev).
calidrex_benchmark(ia_isp SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ia_isp.cpp LINK OndraIA)
find_package(OpenCV QUIET COMPONENTS core imgproc)
if(OpenCV_FOUND)
  target_include_directories(ia_isp PRIVATE ${OpenCV_INCLUDE_DIRS})
  target_link_libraries(ia_isp PRIVATE ${OpenCV_LIBS})
  target_compile_definitions(ia_isp PRIVATE CALIDREX_HAVE_OPENCV)
else()
  message(STATUS "ia_isp: OpenCV not found, the comparison is left out")
endif()
