# Recording a 640 x 512 camera at 120 fps through the recorder handle; the peer is a plain
# sequential fwrite of the same bytes in frame-sized blocks.
calidrex_benchmark(rvr_record SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rvr_record.cpp LINK OndraRVR engine_container Qt5::Core)
