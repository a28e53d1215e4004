# Small helpers that keep the folder CMakeLists short. Sources are found by globbing the
# named folders (not recursively), so adding a file needs no CMake change.

include_directories(${CMAKE_SOURCE_DIR})

function(_calidrex_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(_calidrex_has_code out)
  set(has OFF)
  foreach(f IN LISTS ARGN)
    if(f MATCHES "\\.(cpp|c)$")
      set(has ON)
    endif()
  endforeach()
  set(${out} ${has} PARENT_SCOPE)
endfunction()

# Links the named targets. A project target that does not exist yet is left out (its
# folder has no code so far); an imported target that is missing is an error.
function(_calidrex_link target visibility)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      target_link_libraries(${target} ${visibility} ${dep})
    elseif(dep MATCHES "::")
      message(FATAL_ERROR "${target}: unknown imported target ${dep}")
    elseif(dep MATCHES "^-|^/")
      target_link_libraries(${target} ${visibility} ${dep})
    endif()
  endforeach()
endfunction()

# calidrex_library(NAME SHARED|STATIC|MODULE DIRS dir... [LINK target...] [OUTPUT_DIR dir])
function(calidrex_library name kind)
  cmake_parse_arguments(A "" "OUTPUT_DIR" "DIRS;LINK" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  _calidrex_glob(srcs ${A_DIRS})
  _calidrex_has_code(has ${srcs})
  if(NOT has)
    message(STATUS "${name}: no sources yet, target not created")
    return()
  endif()
  add_library(${name} ${kind} ${srcs})
  _calidrex_link(${name} PUBLIC ${A_LINK})
  calidrex_skip_moc(${name})
  calidrex_precompile(${name})
  if(A_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${A_OUTPUT_DIR})
  endif()
endfunction()

# GoogleTest suites run by one ctest test (one process).
set(CALIDREX_TEST_GROUP 8 CACHE STRING "GoogleTest suites a ctest test runs in one process")
# The seconds a group of suites may reach from the listed suite times before the next suite
# starts a group of its own (see CalidrexTestGroups.cmake).
set(CALIDREX_TEST_SPLIT 60 CACHE STRING "Seconds of listed suite times that close a group")

# _calidrex_links_qt(OUT TARGET...): ON when one of the targets links the Qt core library,
# directly or through the libraries it links.
function(_calidrex_links_qt out)
  set(todo ${ARGN})
  set(seen)
  while(todo)
    list(POP_FRONT todo dep)
    if(dep MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(dep ${CMAKE_MATCH_1})
    endif()
    if(dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    if(dep MATCHES "^Qt5::")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${dep})
      get_target_property(type ${dep} TYPE)
      set(props INTERFACE_LINK_LIBRARIES)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND props LINK_LIBRARIES)
      endif()
      foreach(prop IN LISTS props)
        get_target_property(deps ${dep} ${prop})
        if(deps)
          list(APPEND todo ${deps})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# calidrex_test_suite(NAME DIRS dir... [LINK target...] [QT_MAIN] [FIXTURES_SETUP fixture]
#                     [NO_ENGLISH_TEXTS] [ENV NAME=VALUE...])
# FIXTURES_SETUP: the program's ctest tests set up that ctest fixture (tests that require it
# run after them).
# ENV: further environment of the program's tests (and of its listing).
# One GoogleTest executable; QT_MAIN gives it a main() that creates a QApplication
# (the tests run with the offscreen platform).
# A program that links Qt installs the program's English texts on every application object
# it makes (tests/support/english), unless NO_ENGLISH_TEXTS: the tests see the texts a user
# sees.
function(calidrex_test_suite name)
  cmake_parse_arguments(A "QT_MAIN;NO_ENGLISH_TEXTS" "FIXTURES_SETUP" "DIRS;LINK;ENV" ${ARGN})
  _calidrex_glob(srcs ${A_DIRS})
  _calidrex_has_code(has ${srcs})
  if(NOT has)
    return()
  endif()
  add_executable(${name} ${srcs})
  if(A_QT_MAIN)
    target_link_libraries(${name} PRIVATE calidrex_qt_test_main GTest::gtest GTest::gmock)
  else()
    # Plain main(): the program's test children first (tests/fixtures/test_children.h).
    if(NOT TARGET calidrex_test_main)
      add_library(calidrex_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
      target_link_libraries(calidrex_test_main PUBLIC GTest::gtest)
      set_target_properties(calidrex_test_main PROPERTIES AUTOMOC OFF)
    endif()
    target_link_libraries(${name} PRIVATE calidrex_test_main GTest::gtest GTest::gmock)
  endif()
  _calidrex_link(${name} PRIVATE ${A_LINK})
  set(english OFF)
  if(NOT A_NO_ENGLISH_TEXTS)
    _calidrex_links_qt(english ${name})
  endif()
  if(english)
    if(NOT TARGET calidrex_test_english)
      add_library(calidrex_test_english OBJECT ${CMAKE_SOURCE_DIR}/tests/support/english/english_texts.cpp)
      target_link_libraries(calidrex_test_english PRIVATE Qt5::Core)
      target_compile_definitions(calidrex_test_english PRIVATE CALIDREX_BIN_DIR="${CALIDREX_BIN_DIR}")
      set_target_properties(calidrex_test_english PROPERTIES AUTOMOC OFF)
    endif()
    target_link_libraries(${name} PRIVATE calidrex_test_english)
    if(TARGET calidrex_translations)
      add_dependencies(${name} calidrex_translations)
    endif()
  endif()
  target_compile_definitions(${name} PRIVATE
    CALIDREX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CALIDREX_BIN_DIR="${CALIDREX_BIN_DIR}")
  calidrex_skip_moc(${name})
  calidrex_test_code(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Suites named in CALIDREX_TSAN_SUITES carry the ctest label "tsan"; scripts/tsan builds
  # them (target calidrex_tsan_tests) with ThreadSanitizer and runs ctest -L tsan.
  set(labels "")
  if(name IN_LIST CALIDREX_TSAN_SUITES)
    set(labels tsan)
    if(NOT TARGET calidrex_tsan_tests)
      add_custom_target(calidrex_tsan_tests)
    endif()
    add_dependencies(calidrex_tsan_tests ${name})
  endif()
  # One ctest test per few GoogleTest suites of the program (see CalidrexTestGroups.cmake). The
  # build lists the program's tests once it is linked, beside the other jobs of the build;
  # ctest lists them again only when the program is newer than its list (listed when ctest
  # starts, the programs were listed one after the other while the cores waited).
  set(test_env "QT_QPA_PLATFORM=offscreen;${CALIDREX_TEST_ENV}")
  list(APPEND test_env ${A_ENV})
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_groups_list.cmake")
  set(groups_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_groups${CALIDREX_TEST_GROUP}_${CALIDREX_TEST_SPLIT}.cmake")
  file(GENERATE OUTPUT "${list_file}" CONTENT
"set(BIN [==[$<TARGET_FILE:${name}>]==])
set(OUT [==[${groups_file}]==])
set(PROGRAM ${name})
set(WORKDIR [==[${CMAKE_BINARY_DIR}/tests]==])
set(ENVIRONMENT [==[${test_env}]==])
set(LABELS [==[${labels}]==])
set(FIXTURES [==[${A_FIXTURES_SETUP}]==])
set(TIMEOUT 1500)
set(GROUP ${CALIDREX_TEST_GROUP})
set(COSTS [==[${CMAKE_SOURCE_DIR}/tests/suite_costs.txt]==])
set(SPLIT ${CALIDREX_TEST_SPLIT})
set(CMAKE_EXE [==[${CMAKE_COMMAND}]==])
set(LIST [==[${list_file}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/CalidrexTestGroups.cmake]==])
")
  add_custom_command(TARGET ${name} POST_BUILD COMMAND ${CMAKE_COMMAND} -P ${list_file} VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_groups_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS [==[$<TARGET_FILE:${name}>]==])
  include([==[${list_file}]==])
  include([==[${groups_file}]==])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# calidrex_listed_cost(TEST...): a test that is no group of GoogleTest suites takes its COST
# from tests/suite_costs.txt when it is listed there (a fresh tree has no times of earlier
# runs; ctest starts the costly tests first).
function(calidrex_listed_cost)
  set(costs ${CMAKE_SOURCE_DIR}/tests/suite_costs.txt)
  if(NOT EXISTS ${costs})
    return()
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${costs})
  file(STRINGS ${costs} lines REGEX "^[^# ]+ +[0-9]+$")
  foreach(test IN LISTS ARGN)
    foreach(line IN LISTS lines)
      if(line MATCHES "^([^ ]+) +([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL test)
        set_tests_properties(${test} PROPERTIES COST ${CMAKE_MATCH_2})
      endif()
    endforeach()
  endforeach()
endfunction()

# calidrex_fuzzer(NAME [LINK target...])
# The harness is every source file of the current folder; its seeds are in seeds/.
# In the fuzz build (clang) it becomes a libFuzzer program; in the test build it is linked
# with a replay main() and runs every seed as an ordinary test.
function(calidrex_fuzzer name)
  cmake_parse_arguments(A "" "" "LINK" ${ARGN})
  _calidrex_glob(srcs .)
  if(CALIDREX_FUZZ)
    add_executable(fuzz_${name} ${srcs})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    _calidrex_link(fuzz_${name} PRIVATE ${A_LINK})
  elseif(BUILD_TESTING)
    # The replay main() is compiled once for every harness.
    if(NOT TARGET calidrex_fuzz_replay_main)
      add_library(calidrex_fuzz_replay_main STATIC ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
      set_target_properties(calidrex_fuzz_replay_main PROPERTIES AUTOMOC OFF)
    endif()
    add_executable(fuzz_${name}_replay ${srcs})
    target_link_libraries(fuzz_${name}_replay PRIVATE calidrex_fuzz_replay_main)
    _calidrex_link(fuzz_${name}_replay PRIVATE ${A_LINK})
    calidrex_skip_moc(fuzz_${name}_replay)
    # The harness is test code here (the fuzz build compiles it with the fuzzer's flags).
    calidrex_test_code(fuzz_${name}_replay NO_UNITY)
    set_target_properties(fuzz_${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME fuzz.${name}.seeds COMMAND fuzz_${name}_replay ${CMAKE_CURRENT_SOURCE_DIR}/seeds)
    set_tests_properties(fuzz.${name}.seeds PROPERTIES ENVIRONMENT "${CALIDREX_TEST_ENV}" TIMEOUT 600)
    calidrex_listed_cost(fuzz.${name}.seeds)
  endif()
endfunction()

# calidrex_benchmark(NAME SOURCES file... [LINK target...])
function(calidrex_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark_main)
  _calidrex_link(${name} PRIVATE ${A_LINK})
  target_compile_definitions(${name} PRIVATE CALIDREX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# calidrex_export_map(TARGET MAPFILE)
# Links a shared library with a linker version script, so that it exports exactly the names
# the script lists (its public interface) and nothing it links in statically, no template
# instances of the standard library and no sanitizer bookkeeping. tests/boundary compares
# each library's dynamic symbols with an allow-list.
function(calidrex_export_map target map)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()
