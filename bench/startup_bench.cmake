# Start-up of the release program against a bare Qt widgets program (bench/startup_peer.cpp),
# both started again and again under an Xvfb of the benchmark's own and timed until their main
# window is mapped (libxcb watches the root window). Needs Xvfb (Debian xvfb) to run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STARTUP_XCB QUIET IMPORTED_TARGET xcb)
if(TARGET CalidrexAnalyzer AND STARTUP_XCB_FOUND)
  add_executable(startup_peer ${CMAKE_CURRENT_SOURCE_DIR}/startup_peer.cpp)
  target_link_libraries(startup_peer PRIVATE Qt5::Widgets)
  set_target_properties(startup_peer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  calidrex_benchmark(startup_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/startup_bench.cpp
    LINK PkgConfig::STARTUP_XCB Qt5::Core)
  add_dependencies(startup_bench startup_peer CalidrexAnalyzer)
  target_compile_definitions(startup_bench PRIVATE CALIDREX_BIN_DIR="$<TARGET_FILE_DIR:CalidrexAnalyzer>"
    STARTUP_PEER="$<TARGET_FILE:startup_peer>" STARTUP_SCRATCH_DIR="${CMAKE_BINARY_DIR}/bench")
elseif(TARGET CalidrexAnalyzer)
  message(STATUS "startup_bench: libxcb not found (Debian libxcb1-dev), benchmark left out")
endif()
