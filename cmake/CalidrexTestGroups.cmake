# Run by ctest before the tests (from the include file that calidrex_test_suite writes):
# lists the tests of one GoogleTest program and registers one ctest test for each of its
# test suites, named "<program>.<suite>", which runs that suite's tests in one process.
# Starting a sanitizer-built program costs far more than most tests themselves, so one
# process a suite instead of one a test keeps the test run short on small machines.
#
# Variables set by the include file: BIN (the program), OUT (the file written and
# included), PROGRAM (its name), WORKDIR, ENVIRONMENT (a ;-list), LABELS, TIMEOUT.

if(NOT EXISTS "${OUT}" OR "${BIN}" IS_NEWER_THAN "${OUT}")
  execute_process(COMMAND "${BIN}" --gtest_list_tests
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
  set(script "")
  foreach(s IN LISTS suites)
    set(name "${PROGRAM}.${s}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${BIN}]==] [==[--gtest_filter=${s}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
      " ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${TIMEOUT}")
    if(NOT LABELS STREQUAL "")
      string(APPEND script " LABELS [==[${LABELS}]==]")
    endif()
    string(APPEND script ")\n")
  endforeach()
  if(script STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} has no tests to run")
  endif()
  file(WRITE "${OUT}" "${script}")
endif()
