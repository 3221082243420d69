# Tests run under Wine share a fixture per screen resolution: a prefix in the build tree and an
# Xvfb display, started before the first Wine test that needs them and stopped after the last.
# The standard resolution (96 DPI) serves nearly every test; the high-DPI ones (144 = 150 %,
# 192 = 200 %) get their own prefix, made only when a test asks for it.
set(SKIT_WINE_STATE ${CMAKE_BINARY_DIR}/wine)
set(SKIT_WINE_SESSION ${CMAKE_SOURCE_DIR}/scripts/wine-session.sh)

# A folder whose tests should run beside the others rather than after them sets
# SKIT_WINE_SESSION_NAME: its tests get sessions of their own (their own prefix and display), so
# that ctest -j runs them alongside the tests of the unnamed sessions.

# The fixture `wine` (96 DPI) or `wine<DPI>`, with `_<session name>` when the folder names one,
# and its state folder in the variable named by `state_var`.
function(skit_wine_fixture dpi fixture_var state_var)
  if(dpi EQUAL 96)
    set(fixture wine)
    set(state ${SKIT_WINE_STATE})
  else()
    set(fixture wine${dpi})
    set(state ${SKIT_WINE_STATE}-${dpi})
  endif()
  if(SKIT_WINE_SESSION_NAME)
    string(APPEND fixture _${SKIT_WINE_SESSION_NAME})
    string(APPEND state -${SKIT_WINE_SESSION_NAME})
  endif()
  # Tests are known per folder only; the fixtures made so far are kept for the whole project.
  get_property(made GLOBAL PROPERTY SKIT_WINE_FIXTURES)
  if(NOT fixture IN_LIST made)
    set_property(GLOBAL APPEND PROPERTY SKIT_WINE_FIXTURES ${fixture})
    add_test(NAME ${fixture}_session_start COMMAND ${SKIT_WINE_SESSION} start ${state} ${dpi})
    # Every session of this tree copies its prefix from one made once.
    set_tests_properties(${fixture}_session_start PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 300
                         ENVIRONMENT SKIT_WINE_TEMPLATE=${CMAKE_BINARY_DIR}/wine-template)
    add_test(NAME ${fixture}_session_stop COMMAND ${SKIT_WINE_SESSION} stop ${state})
    set_tests_properties(${fixture}_session_stop PROPERTIES FIXTURES_CLEANUP ${fixture})
  endif()
  set(${fixture_var} ${fixture} PARENT_SCOPE)
  set(${state_var} ${state} PARENT_SCOPE)
endfunction()

# skit_add_wine_test_at_dpi(NAME DPI target [args...]): runs a cross-compiled test program
# under Wine on a screen of DPI pixels per inch, which the program finds in SKIT_WINE_DPI.
function(skit_add_wine_test_at_dpi name dpi target)
  skit_wine_fixture(${dpi} fixture state)
  add_test(NAME ${name} COMMAND ${target} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${fixture} RESOURCE_LOCK ${fixture}_display
                       ENVIRONMENT "SKIT_WINE_STATE=${state};SKIT_WINE_DPI=${dpi}" TIMEOUT 300)
endfunction()

# skit_add_wine_test(NAME target [args...]): the same at the standard 96 DPI.
function(skit_add_wine_test name target)
  skit_add_wine_test_at_dpi(${name} 96 ${target} ${ARGN})
endfunction()
