# Build speed: the mold linker when it is installed, precompiled headers for the targets
# with many translation units and unity builds of the test suites (scripts/buildtime
# measures what each of them saves).

# mold links the large sanitizer programs several times faster than GNU ld.
find_program(CALIDREX_MOLD mold)
if(CALIDREX_MOLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=mold" CALIDREX_LINKER_MOLD)
  if(CALIDREX_LINKER_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# The sanitizer builds link their programs position-dependent: a position-independent test
# program carries some two million relative relocations (the sanitizers' tables of globals
# among them), which the loader applies, page by page, at each of the many hundred program
# starts of a test run. The units stay position-independent code, as Qt asks.
if(CALIDREX_SANITIZE OR CALIDREX_TSAN)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# The compiler cache hits units that use a precompiled header only when it leaves out the
# header's time stamps and defines from its hash (the header itself is hashed).
if(CCACHE_PROGRAM)
  set(launcher ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# Test code is compiled without optimisation in the Debug (sanitizer) builds: the large test
# functions GoogleTest's macros make cost twice the compile time at -O1, and the code under
# test keeps the build's flags.
set(CALIDREX_TEST_OPT -O0 CACHE STRING "Optimisation of the test suites in Debug builds")
# Nor with line tables: the sanitizers' reports name a test's own functions from the symbol
# table, and the code under test keeps its lines; the line tables cost a seventh of a test
# unit's time.
set(CALIDREX_TEST_DEBUG -g0 CACHE STRING "Debug information of the test suites in Debug builds")

# The application's windows, dialogs and their models (code that mostly calls Qt) are
# compiled without optimisation in the Debug (sanitizer) builds too: at -O1 the optimiser and
# the code generator take half the time of their units, and their tests spend their time in
# Qt, the sanitizers' run time and the libraries below, which keep -O1.
set(CALIDREX_UI_OPT -O0 CACHE STRING "Optimisation of the application's window libraries in Debug builds")
function(calidrex_ui_code)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:${CALIDREX_UI_OPT}>)
    endif()
  endforeach()
endfunction()

option(CALIDREX_PCH "Precompile the headers most units of a target include" ON)
set(CALIDREX_PCH_MIN_UNITS 4 CACHE STRING "Fewest C++ units for a target to get a precompiled header")

# _calidrex_angle_includes(out file): the standard library, Qt and GoogleTest headers that
# a file includes, and those of the project headers it includes (one level down).
function(_calidrex_angle_includes out file)
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^#include [<\"]")
  set(found)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#include <(Q[A-Za-z]+|[a-z_]+|gtest/gtest\\.h|gmock/gmock\\.h)>")
      list(APPEND found ${CMAKE_MATCH_1})
    elseif(line MATCHES "^#include \"([^\"]+\\.h)\"")
      foreach(base ${dir} ${CMAKE_SOURCE_DIR})
        if(EXISTS ${base}/${CMAKE_MATCH_1})
          file(STRINGS ${base}/${CMAKE_MATCH_1} inner REGEX "^#include <")
          foreach(i IN LISTS inner)
            if(i MATCHES "^#include <(Q[A-Za-z]+|[a-z_]+|gtest/gtest\\.h|gmock/gmock\\.h)>")
              list(APPEND found ${CMAKE_MATCH_1})
            endif()
          endforeach()
          break()
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The headers a target precompiles are recorded in cmake/pch/TARGET.txt, one per line, so
# that a new file bringing a header of its own leaves the precompiled header (and with it
# the compiler cache of every unit of the target) as it was. A target without a record
# precompiles the standard library, Qt and GoogleTest headers that at least two of its
# files reach, computed at configure time; -DCALIDREX_PCH_RECORD=ON writes these computed
# lists into cmake/pch/ (rewrite them now and then, not with every new file).
option(CALIDREX_PCH_RECORD "Write the computed precompiled header lists into cmake/pch/" OFF)
set(CALIDREX_PCH_DIR ${CMAKE_SOURCE_DIR}/cmake/pch)

# _calidrex_shared_headers(out target): the computed list for the target (empty when it has
# too few units to compile for a precompiled header to pay).
function(_calidrex_shared_headers out target)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
  set(units 0)
  set(batched 0)
  set(seen)
  foreach(src IN LISTS srcs)
    if(NOT src MATCHES "\\.cpp$" OR NOT EXISTS ${src})
      continue()
    endif()
    get_source_file_property(alone ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(unity AND NOT alone)
      math(EXPR batched "${batched} + 1")
    else()
      math(EXPR units "${units} + 1")
    endif()
    _calidrex_angle_includes(in_file ${src})
    list(APPEND seen ${in_file})
  endforeach()
  # A unity build compiles its batched files as one unit per batch.
  if(batched GREATER 0)
    math(EXPR units "${units} + (${batched} + ${batch} - 1) / ${batch}")
  endif()
  set(headers)
  if(units GREATER_EQUAL CALIDREX_PCH_MIN_UNITS)
    set(unique ${seen})
    list(REMOVE_DUPLICATES unique)
    foreach(h IN LISTS unique)
      set(count ${seen})
      list(FILTER count INCLUDE REGEX "^${h}$")
      list(LENGTH count n)
      if(n GREATER_EQUAL 2)
        list(APPEND headers ${h})
      endif()
    endforeach()
    list(SORT headers)
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# _calidrex_pch_angles(out record header...): the headers as the includes of a precompiled
# header; with CALIDREX_PCH_RECORD the (computed) list is written into the record.
function(_calidrex_pch_angles out record)
  set(headers ${ARGN})
  if(CALIDREX_PCH_RECORD)
    if(headers)
      list(JOIN headers "\n" text)
      file(WRITE ${record} "${text}\n")
    else()
      file(REMOVE ${record})
    endif()
  endif()
  set(angle)
  foreach(h IN LISTS headers)
    list(APPEND angle "$<$<COMPILE_LANGUAGE:CXX>:<${h}$<ANGLE-R>>")
  endforeach()
  set(${out} ${angle} PARENT_SCOPE)
endfunction()

function(calidrex_precompile target)
  if(NOT CALIDREX_PCH)
    return()
  endif()
  set(record ${CALIDREX_PCH_DIR}/${target}.txt)
  if(EXISTS ${record} AND NOT CALIDREX_PCH_RECORD)
    file(STRINGS ${record} headers REGEX "^[^#]")
  else()
    _calidrex_shared_headers(headers ${target})
  endif()
  _calidrex_pch_angles(angle ${record} ${headers})
  if(angle)
    target_precompile_headers(${target} PRIVATE ${angle})
  endif()
endfunction()

# The test programs share one precompiled header, made once by the target calidrex_test_pch
# with the test code's flags: most programs have too few units for a header of their own to
# pay, and each would parse the same Qt, GoogleTest and standard headers again. It holds the
# headers that at least CALIDREX_TEST_PCH_MIN_FILES of the test sources reach (as computed
# for a target's own list), recorded in cmake/pch/calidrex_tests.txt like the targets' lists.
set(CALIDREX_TEST_PCH_MIN_FILES 3 CACHE STRING "Fewest test sources that reach a header for the tests' precompiled header to hold it")
# The Qt modules whose headers the tests' precompiled header may hold.
set(CALIDREX_TEST_PCH_QT Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Test Qt5::Xml Qt5::Sql Qt5::Concurrent Qt5::Network Qt5::Multimedia)

# _calidrex_test_headers(out): the computed list of the tests' precompiled header.
function(_calidrex_test_headers out)
  file(GLOB_RECURSE srcs ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  set(names)
  foreach(src IN LISTS srcs)
    _calidrex_angle_includes(in_file ${src})
    foreach(h IN LISTS in_file)
      if(NOT DEFINED _n_${h})
        set(_n_${h} 0)
        list(APPEND names ${h})
      endif()
      math(EXPR _n_${h} "${_n_${h}} + 1")
    endforeach()
  endforeach()
  set(qt_dirs)
  foreach(qt IN LISTS CALIDREX_TEST_PCH_QT)
    if(TARGET ${qt})
      get_target_property(dirs ${qt} INTERFACE_INCLUDE_DIRECTORIES)
      list(APPEND qt_dirs ${dirs})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES qt_dirs)
  set(headers)
  foreach(h IN LISTS names)
    if(_n_${h} LESS CALIDREX_TEST_PCH_MIN_FILES)
      continue()
    endif()
    # A Qt header only when one of those modules has it.
    if(h MATCHES "^Q")
      set(found OFF)
      foreach(dir IN LISTS qt_dirs)
        if(EXISTS ${dir}/${h} AND NOT IS_DIRECTORY ${dir}/${h})
          set(found ON)
          break()
        endif()
      endforeach()
      if(NOT found)
        continue()
      endif()
    endif()
    list(APPEND headers ${h})
  endforeach()
  list(SORT headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The tests' precompiled header is made twice: as calidrex_test_pch, and as
# calidrex_test_pch_lfs with the large-file macro (CALIDREX_LARGE_FILES) that the file stream
# library gives every program linking it. The C library's headers look at that macro: g++
# refuses a header made without it in a unit that defines it (and parses the whole list as
# text), and clang would give such a unit the header's declarations made without it. A test
# program that sees the macro through what it links uses the second form (chosen once every
# target is known, see _calidrex_test_pch_choose).
set(CALIDREX_LARGE_FILES _FILE_OFFSET_BITS=64)

# _calidrex_test_pch_target(NAME DEFINES angle...): one form of the tests' precompiled header.
function(_calidrex_test_pch_target name defines)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// The tests' precompiled header is made with this target's flags.\n")
  endif()
  add_library(${name} OBJECT ${src})
  foreach(dep GTest::gtest GTest::gmock ${CALIDREX_TEST_PCH_QT})
    if(TARGET ${dep})
      target_link_libraries(${name} PRIVATE ${dep})
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  # Without the version tag that qglobal.h otherwise puts into every unit, so that the
  # programs that do not use Qt need not link it.
  target_compile_definitions(${name} PRIVATE QT_NO_VERSION_TAGGING ${defines})
  calidrex_test_flags(${name})
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# calidrex_test_pch(): the targets calidrex_test_pch and calidrex_test_pch_lfs (called once,
# before the test programs).
function(calidrex_test_pch)
  if(NOT CALIDREX_PCH OR TARGET calidrex_test_pch)
    return()
  endif()
  find_package(Qt5 COMPONENTS Network QUIET)
  set(record ${CALIDREX_PCH_DIR}/calidrex_tests.txt)
  if(EXISTS ${record} AND NOT CALIDREX_PCH_RECORD)
    file(STRINGS ${record} headers REGEX "^[^#]")
  else()
    _calidrex_test_headers(headers)
  endif()
  _calidrex_pch_angles(angle ${record} ${headers})
  _calidrex_test_pch_target(calidrex_test_pch "" ${angle})
  _calidrex_test_pch_target(calidrex_test_pch_lfs "${CALIDREX_LARGE_FILES}" ${angle})
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _calidrex_test_pch_choose)
endfunction()

# _calidrex_sees_lfs(out target): whether the target, or a project target it links (directly
# or through others), gives its users the large-file macro.
function(_calidrex_sees_lfs out target)
  set(todo ${target})
  set(seen)
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    set(defs)
    set(links)
    set(props INTERFACE_COMPILE_DEFINITIONS INTERFACE_LINK_LIBRARIES)
    if(t STREQUAL target)
      list(APPEND props COMPILE_DEFINITIONS LINK_LIBRARIES)
    endif()
    foreach(p IN LISTS props)
      get_target_property(v ${t} ${p})
      if(NOT v)
        continue()
      elseif(p MATCHES "DEFINITIONS")
        list(APPEND defs ${v})
      else()
        list(APPEND links ${v})
      endif()
    endforeach()
    if(CALIDREX_LARGE_FILES IN_LIST defs)
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    # A static library's own dependencies ($<LINK_ONLY:dep>) give their users nothing to
    # compile with.
    list(FILTER links EXCLUDE REGEX "^\\$<LINK_ONLY:")
    list(APPEND todo ${links})
  endwhile()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# _calidrex_test_pch_choose(): each test program takes the form of the tests' precompiled
# header made with the macros it sees (run at the end of the top folder, once every target
# and link is known).
function(_calidrex_test_pch_choose)
  get_property(users GLOBAL PROPERTY CALIDREX_TEST_PCH_USERS)
  foreach(target IN LISTS users)
    _calidrex_sees_lfs(lfs ${target})
    if(lfs)
      set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM calidrex_test_pch_lfs)
      add_dependencies(${target} calidrex_test_pch_lfs)
    endif()
  endforeach()
endfunction()

# calidrex_test_flags(TARGET): the compile flags of test code (the tests' precompiled header
# is made with the same).
function(calidrex_test_flags target)
  target_compile_options(${target} PRIVATE "$<$<CONFIG:Debug>:${CALIDREX_TEST_OPT}>"
    "$<$<CONFIG:Debug>:${CALIDREX_TEST_DEBUG}>"
    # Position-independent like the programs that link Qt (a precompiled header is used
    # only by units compiled for the same code model).
    -fPIC)
  # The test code's messages carry no source position, like the program's (the switch
  # changes Qt's logging macros, which the precompiled header holds).
  target_compile_definitions(${target} PRIVATE QT_NO_MESSAGELOGCONTEXT)
endfunction()

# g++ uses a precompiled header only in a unit whose macros are those it was made with (as
# far as its headers look at them: qtest.h at QT_WIDGETS_LIB, QT_GUI_LIB, QT_NETWORK_LIB,
# qglobal.h at QT_NO_VERSION_TAGGING); in any other unit it includes the header list as
# text, which needs the include folders of every module it names. clang takes the header
# whatever the unit adds. With g++ a test program is therefore compiled with the macros and
# include folders of the modules the tests' header holds (it links only what it names).
function(_calidrex_test_pch_usage target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  foreach(qt IN LISTS CALIDREX_TEST_PCH_QT)
    if(TARGET ${qt})
      target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${qt},INTERFACE_COMPILE_DEFINITIONS>)
      target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${qt},INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
  endforeach()
  # GoogleTest's package gives its macro (GTEST_HAS_PTHREAD) as a compile option; a program
  # that does not link it (the screen gallery) takes it too.
  if(TARGET GTest::gtest)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_VERSION_TAGGING)
endfunction()

# calidrex_test_code(TARGET [NO_UNITY]): a test program's code is compiled with the test
# flags, in unity batches (unless NO_UNITY) and with the tests' precompiled header.
function(calidrex_test_code target)
  cmake_parse_arguments(A "NO_UNITY" "" "" ${ARGN})
  calidrex_test_flags(${target})
  if(NOT A_NO_UNITY)
    calidrex_unity(${target})
  endif()
  if(TARGET calidrex_test_pch)
    target_precompile_headers(${target} REUSE_FROM calidrex_test_pch)
    set_property(GLOBAL APPEND PROPERTY CALIDREX_TEST_PCH_USERS ${target})
    _calidrex_test_pch_usage(${target})
  else()
    calidrex_precompile(${target})
  endif()
endfunction()

# Targets none of whose files declares a Qt object need no moc pass (one step and one
# unit less each).
function(calidrex_skip_moc target)
  get_target_property(srcs ${target} SOURCES)
  foreach(src IN LISTS srcs)
    if(src MATCHES "\\.(cpp|h)$" AND EXISTS ${src})
      file(STRINGS ${src} qt_objects REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(qt_objects)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# Unity builds: a test suite's files are compiled a few at a time in one unit, so the
# headers they share are parsed once per batch. Files that clash with others (the same
# helper name in two anonymous namespaces, a macro left defined) are listed in
# CALIDREX_UNITY_SKIP, relative to tests/, and compiled on their own.
option(CALIDREX_UNITY "Compile the test suites in batches (unity builds)" ON)
set(CALIDREX_UNITY_BATCH 8 CACHE STRING "Files per unity unit of a test suite")
set(CALIDREX_UNITY_SKIP
  core/files/filehelpers_test.cpp
  ia/palette_filter_test.cpp
  parallel/thread_pool_test.cpp
  platform/ondrata/radiometry_test.cpp platform/ondrata/region_test.cpp
  rimage/FileInfoTest.cpp rimage/FileInfoListingTest.cpp rimage/PictureIsTest.cpp rimage/StandardBlockTest.cpp rimage/V1ReadTest.cpp rimage/V1WriteTest.cpp
  rimage/meta/IfrfChunkTest.cpp rimage/meta/IfrfDataTest.cpp
  rvplayModule/AddInfoPictureTest.cpp rvplayModule/PlayerRecordsTest.cpp)
function(calidrex_unity target)
  if(NOT CALIDREX_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CALIDREX_UNITY_BATCH})
  foreach(f IN LISTS CALIDREX_UNITY_SKIP)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# The libraries are compiled in batches too, in the sanitizer builds only (the release build
# compiles each file on its own). A file whose file-local names clash with another file of
# its batch is listed in CALIDREX_UNITY_LIB_SKIP, relative to the source folder, and compiled
# on its own.
set(CALIDREX_UNITY_LIB_SKIP
  app/ui/ExportReport/document/pageentryitems.cpp
  core/units/units.cpp
  rimage/V1Writer.cpp rimage/meta/ifrf_data.cpp
  rvrecorder/RecordRecovery.cpp
)

# The test fixtures stay one unit a file: each program links only the generators it uses, and
# a batch would bring the others' libraries (JPEG, Exif, the AAC tables) into every program.
set(CALIDREX_UNITY_LIB_SKIP_TARGETS calidrex_fixtures calidrex_aac_fixtures)

# _calidrex_folders(out dir): the folder and all the folders below it that CMake reads.
function(_calidrex_folders out dir)
  set(all ${dir})
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subs)
    _calidrex_folders(below ${sub})
    list(APPEND all ${below})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# calidrex_unity_libraries(): every static and object library of the project in batches
# (called once, at the end of the top folder).
function(calidrex_unity_libraries)
  if(NOT CALIDREX_UNITY OR NOT (CALIDREX_SANITIZE OR CALIDREX_TSAN))
    return()
  endif()
  _calidrex_folders(folders ${CMAKE_SOURCE_DIR})
  foreach(folder IN LISTS folders)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if((type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY")
          AND NOT target IN_LIST CALIDREX_UNITY_LIB_SKIP_TARGETS)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CALIDREX_UNITY_BATCH})
      endif()
    endforeach()
  endforeach()
  foreach(f IN LISTS CALIDREX_UNITY_LIB_SKIP)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} DIRECTORY ${folders} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
