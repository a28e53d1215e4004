# The video page's whole-file statistics for the rule curves on a generated 640 x 512, 30 fps
# video of 300 frames with 10 rules.
if(TARGET calidrex_video AND TARGET rv_fixture AND TARGET ondrata_scene)
  calidrex_benchmark(video_curve_statistics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/video_curve_statistics.cpp
    LINK calidrex_video calidrex_app calidrex_core rv_fixture ondrata_scene Qt5::Widgets)
endif()
