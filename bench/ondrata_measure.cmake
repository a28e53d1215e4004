# The per-frame rule measurement of the player on one thread, with the temperature-analysis
# stand-in: a generated 640 x 512 scene, the global rule and 32 further rules.
calidrex_benchmark(ondrata_measure SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ondrata_measure.cpp
  LINK OndraTA ondrata_scene)
