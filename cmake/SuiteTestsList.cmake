# Run after each build of a test binary (see SuiteTests.cmake): writes the CTest file with
# one entry per suite that `--gtest_list_tests` prints.
execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${TEST_BINARY} failed (${result}):\n${listing}")
endif()
string(REPLACE "|" ";" TEST_ENVIRONMENT "${TEST_ENVIRONMENT}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end in a dot, optionally followed by a
  # "# TypeParam = ..." remark; test lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([=[${suite}]=] [==[${TEST_BINARY}]==] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
      " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==]"
      # A suite whose every test skipped itself (no display, say) or is disabled counts as
      # skipped; one whose tests failed also passes none, so the skipped list must follow
      # ("." is the newline between the two lines).
      " SKIP_REGULAR_EXPRESSION [=[(0 tests from 0 test suites ran|\\[  PASSED  \\] 0 tests\\..\\[  SKIPPED \\])]=])\n")
  endif()
endforeach()
file(WRITE "${TEST_LIST_FILE}" "${content}")
