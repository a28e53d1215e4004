# The save-as copy of a video: copying a 1 GiB file of random bytes into a new file beside it
# (temporary file, fsync, rename) against cp of coreutils followed by an fsync of its copy, on
# the same disk in the same run. The copy is compiled in on its own (it needs nothing else
# of the video page).
calidrex_benchmark(video_save_as SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/video_save_as.cpp
  ${CMAKE_SOURCE_DIR}/app/ui/videoAnalyz/videofilecopy.cpp LINK Qt5::Core)
