# The video page's temperature-matrix export through its manager on a generated 640 x 512,
# 30 fps video of 300 frames.
if(TARGET calidrex_video AND TARGET rv_fixture AND TARGET ondrata_scene)
  calidrex_benchmark(video_export SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/video_export.cpp
    LINK calidrex_video calidrex_app calidrex_core rv_fixture ondrata_scene brixcontrol Qt5::Widgets)
endif()
