# The simulated camera's frame generator: its cost per 640 x 512 frame and the callback
# jitter of a real-time 30 fps stream.
if(TARGET VexUsbSDK)
  calidrex_benchmark(vexsim_frames SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/vexsim_frames.cpp LINK VexUsbSDK Qt5::Core)
endif()
