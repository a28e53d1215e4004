# The player's super-resolution filter doubling a 640 x 512 grey frame, as a share of the
# 30 fps frame time.
if(TARGET OndraRVP_superres)
  calidrex_benchmark(upscalix_2x SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/upscalix_2x.cpp LINK OndraRVP_superres)
endif()
