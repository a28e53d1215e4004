# Run by the build once a test program is linked, and by ctest before the tests when the
# program is newer than its list (from the files that calidrex_test_suite writes):
# lists the tests of one GoogleTest program and registers one ctest test for each run of up
# to GROUP consecutive test suites of it, named "<program>.<suite>+<suite>...", which runs
# those suites' tests in one process. Starting a sanitizer-built program (mapping it,
# registering its globals, starting Qt) costs far more than most tests themselves, so one
# process for a few suites keeps the test run short on small machines, while a program with
# many suites still spreads over the cores.
#
# A fresh tree has no times of earlier runs, and ctest would start the tests in the order they
# are declared: a slow one started late runs on alone at the end while the other cores idle.
# COSTS names the file of the seconds each slow suite takes (tests/suite_costs.txt, lines
# "<program>.<suite> <seconds>"; a suite not listed counts one second): a test's COST is the
# sum of its suites', so ctest starts the slow ones first, and a group is closed before a
# suite that would take it past SPLIT seconds, so no one process holds several slow suites.
#
# Variables set by the list file: BIN (the program), OUT (the file written and
# included; its name holds GROUP), PROGRAM (its name), WORKDIR, ENVIRONMENT (a ;-list),
# LABELS, FIXTURES (a ctest fixture the tests set up, or empty), TIMEOUT, GROUP, COSTS, SPLIT,
# CMAKE_EXE (cmake, which runs the listing under the tests' environment), LIST (the list file
# itself: a program is listed again when its environment or grouping changes).

if(NOT EXISTS "${OUT}" OR "${BIN}" IS_NEWER_THAN "${OUT}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${OUT}"
    OR "${LIST}" IS_NEWER_THAN "${OUT}" OR (EXISTS "${COSTS}" AND "${COSTS}" IS_NEWER_THAN "${OUT}"))
  # Listed under the tests' own environment (sanitizer options, leak suppressions).
  execute_process(COMMAND "${CMAKE_EXE}" -E env ${ENVIRONMENT} "${BIN}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKDIR}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing_err RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM}: listing its tests failed (${rc}):\n${listing}\n${listing_err}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
      # A suite line ("Suite." or "Prefix/Suite/0.  # TypeParam = ...").
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
      # A suite whose tests are all disabled gets no ctest test.
      if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_|/DISABLED_")
        list(APPEND suites "${suite}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  # The listed seconds of this program's suites.
  set(known)
  if(EXISTS "${COSTS}")
    file(STRINGS "${COSTS}" cost_lines REGEX "^${PROGRAM}\\.[^ ]+ +[0-9]+$")
    foreach(line IN LISTS cost_lines)
      if(line MATCHES "^${PROGRAM}\\.([^ ]+) +([0-9]+)$")
        string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" key)
        set(cost_${key} ${CMAKE_MATCH_2})
      endif()
    endforeach()
  endif()
  set(script "")
  set(chunks)
  set(chunk_costs)
  set(chunk "")
  set(count 0)
  set(chunk_cost 0)
  foreach(s IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${s}" key)
    set(cost 1)
    if(DEFINED cost_${key})
      set(cost ${cost_${key}})
    endif()
    math(EXPR with "${chunk_cost} + ${cost}")
    if(count EQUAL GROUP OR (count GREATER 0 AND with GREATER SPLIT))
      list(APPEND chunks "${chunk}")
      list(APPEND chunk_costs ${chunk_cost})
      set(chunk "")
      set(count 0)
      set(chunk_cost 0)
    endif()
    if(chunk STREQUAL "")
      set(chunk "${s}")
    else()
      string(APPEND chunk "+${s}")
    endif()
    math(EXPR count "${count} + 1")
    math(EXPR chunk_cost "${chunk_cost} + ${cost}")
  endforeach()
  if(NOT chunk STREQUAL "")
    list(APPEND chunks "${chunk}")
    list(APPEND chunk_costs ${chunk_cost})
  endif()
  foreach(c cost IN ZIP_LISTS chunks chunk_costs)
    set(name "${PROGRAM}.${c}")
    string(REPLACE "+" ".*:" filter "${c}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${BIN}]==] [==[--gtest_filter=${filter}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
      " ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${TIMEOUT} COST ${cost}")
    if(NOT LABELS STREQUAL "")
      string(APPEND script " LABELS [==[${LABELS}]==]")
    endif()
    if(NOT FIXTURES STREQUAL "")
      string(APPEND script " FIXTURES_SETUP [==[${FIXTURES}]==]")
    endif()
    string(APPEND script ")\n")
  endforeach()
  if(script STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} has no tests to run")
  endif()
  file(WRITE "${OUT}" "${script}")
endif()
