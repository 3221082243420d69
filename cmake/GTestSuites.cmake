# skit_add_gtest_suites(TARGET LABEL): one ctest entry per test suite of the GoogleTest program
# TARGET (a parameterised family counts as one suite), labelled LABEL. A process per case would
# multiply the program's start by thousands of cases; a process per suite keeps a failure
# named by its suite, and the entry's output names the case.
# The suites are listed after each build, as gtest_discover_tests does with cases.
function(skit_add_gtest_suites target label)
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}> -D CTEST_FILE=${ctest_file}
            -D LABEL=${label} -P ${PROJECT_SOURCE_DIR}/cmake/GTestSuitesList.cmake
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_file})
endfunction()
