# The live control's pipeline on a simulated standard 640 x 512 camera with 33 rules, step by
# step and in real time.
if(TARGET OndraRVP_internal AND TARGET ondrata_scene AND TARGET VexUsbSDK)
  calidrex_benchmark(rvp_live SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rvp_live.cpp
    LINK OndraRVP_internal rv_fixture_internal ondrata_scene VexUsbSDK)
  if(CALIDREX_LINKER_MOLD)
    # Like the control tests: mold 1.10 misplaces a program's zero-filled thread-local data.
    target_link_options(rvp_live PRIVATE -fuse-ld=bfd)
  endif()
endif()
