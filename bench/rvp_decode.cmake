# The decompressor's row-unpacker paths and the file decoder on a 640 x 512 frame (needs the
# test encoder).
if(TARGET rawpack_encoder)
  calidrex_benchmark(rvp_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rvp_decode.cpp
    LINK OndraRVP rawpack_encoder Qt5::Core)
endif()
