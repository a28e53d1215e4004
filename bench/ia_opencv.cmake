# ia_with_opencv(target): links OpenCV's core and imgproc into an image-library benchmark
# for its comparison rows, or leaves them out when OpenCV is missing.
include_guard(GLOBAL)
function(ia_with_opencv target)
  find_package(OpenCV QUIET COMPONENTS core imgproc)
  if(OpenCV_FOUND)
    target_include_directories(${target} PRIVATE ${OpenCV_INCLUDE_DIRS})
    target_link_libraries(${target} PRIVATE ${OpenCV_LIBS})
    target_compile_definitions(${target} PRIVATE CALIDREX_HAVE_OPENCV)
  else()
    message(STATUS "${target}: OpenCV not found, the comparison is left out")
  endif()
endfunction()
