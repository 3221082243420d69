# Writes CTEST_FILE: an add_test for each test suite that TEST_EXECUTABLE lists, labelled LABEL.
# An entry passes only when cases ran and none failed, so a suite that matches nothing fails.
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()
# Suite lines stand at the start of a line and end in a full stop; cases are indented below.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(suite ${CMAKE_MATCH_1})
    string(APPEND content
      "add_test([=[${suite}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES LABELS ${LABEL}\n"
      "  PASS_REGULAR_EXPRESSION [=[\\[  PASSED  \\] [1-9][0-9]* tests?]=]\n"
      "  FAIL_REGULAR_EXPRESSION [=[\\[  FAILED  \\]]=])\n")
  endif()
endforeach()
if(content STREQUAL "")
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite:\n${listing}")
endif()
file(WRITE ${CTEST_FILE} "${content}")
