# Run by ctest before the tests (from the include file that calidrex_test_suite writes):
# lists the tests of one GoogleTest program and registers one ctest test for each run of up
# to GROUP consecutive test suites of it, named "<program>.<suite>+<suite>...", which runs
# those suites' tests in one process. Starting a sanitizer-built program (mapping it,
# registering its globals, starting Qt) costs far more than most tests themselves, so one
# process for a few suites keeps the test run short on small machines, while a program with
# many suites still spreads over the cores.
#
# Variables set by the include file: BIN (the program), OUT (the file written and
# included; its name holds GROUP), PROGRAM (its name), WORKDIR, ENVIRONMENT (a ;-list),
# LABELS, FIXTURES (a ctest fixture the tests set up, or empty), TIMEOUT, GROUP, CMAKE_EXE (cmake, which runs the listing under the tests'
# environment).

if(NOT EXISTS "${OUT}" OR "${BIN}" IS_NEWER_THAN "${OUT}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${OUT}")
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
  set(script "")
  set(chunks)
  set(chunk "")
  set(count 0)
  foreach(s IN LISTS suites)
    if(count EQUAL GROUP)
      list(APPEND chunks "${chunk}")
      set(chunk "")
      set(count 0)
    endif()
    if(chunk STREQUAL "")
      set(chunk "${s}")
    else()
      string(APPEND chunk "+${s}")
    endif()
    math(EXPR count "${count} + 1")
  endforeach()
  if(NOT chunk STREQUAL "")
    list(APPEND chunks "${chunk}")
  endif()
  foreach(c IN LISTS chunks)
    set(name "${PROGRAM}.${c}")
    string(REPLACE "+" ".*:" filter "${c}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${BIN}]==] [==[--gtest_filter=${filter}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
      " ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${TIMEOUT}")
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
