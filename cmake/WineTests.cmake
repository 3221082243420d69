# Every test run under Wine shares one fixture: the prefix in the build tree and one Xvfb
# display, started before the first Wine test and stopped after the last.
set(SKIT_WINE_STATE ${CMAKE_BINARY_DIR}/wine)
set(SKIT_WINE_SESSION ${CMAKE_SOURCE_DIR}/scripts/wine-session.sh)

add_test(NAME wine_session_start COMMAND ${SKIT_WINE_SESSION} start ${SKIT_WINE_STATE})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
add_test(NAME wine_session_stop COMMAND ${SKIT_WINE_SESSION} stop ${SKIT_WINE_STATE})
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine)

# skit_add_wine_test(NAME target [args...]): runs a cross-compiled test program under Wine.
function(skit_add_wine_test name target)
  add_test(NAME ${name} COMMAND ${target} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine_display
                       ENVIRONMENT "SKIT_WINE_STATE=${SKIT_WINE_STATE}" TIMEOUT 300)
endfunction()
