# The file control's whole-file jobs (statistics and temperature-matrix export) on a generated
# 640 x 512 video of 300 frames with 5 rules, while nothing plays.
if(TARGET OndraRVP_internal AND TARGET rv_fixture_internal AND TARGET ondrata_scene)
  calidrex_benchmark(rvp_jobs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rvp_jobs.cpp
    LINK OndraRVP_internal rv_fixture_internal ondrata_scene)
  if(CALIDREX_LINKER_MOLD)
    # Like the control tests: mold 1.10 misplaces a program's zero-filled thread-local data.
    target_link_options(rvp_jobs PRIVATE -fuse-ld=bfd)
  endif()
endif()
