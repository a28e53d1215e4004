# The player control's per-frame ISP stage and rule measurement on 640 x 512 scene frames
# with 33 rules, as shares of the 25 fps and 30 fps frame times.
if(TARGET OndraRVP_internal AND TARGET ondrata_scene)
  calidrex_benchmark(rvp_isp_measure SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rvp_isp_measure.cpp
    LINK OndraRVP_internal ondrata_scene)
  if(CALIDREX_LINKER_MOLD)
    # Like the control tests: mold 1.10 misplaces a program's zero-filled thread-local data.
    target_link_options(rvp_isp_measure PRIVATE -fuse-ld=bfd)
  endif()
endif()
