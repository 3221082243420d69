# The desktop matrix: a few cases of the Linux edition on each desktop family it is tried on, each
# desktop started by scripts/x-desktop.sh in a state folder of its own, with a fixture of its own
# (setup and cleanup entries) and a lock of its own, so that ctest -j runs two desktops at once.
# Included by tests/linux/CMakeLists.txt, whose targets it runs.
add_executable(fly_matrix_tests desktop_main.cpp desktop_view.cpp desktop_screenshot.cpp fly_matrix_test.cpp)
target_include_directories(fly_matrix_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(fly_matrix_tests PRIVATE SKIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(fly_matrix_tests PRIVATE fly_window GTest::gtest Qt6::Gui PkgConfig::XCB_TEST)

# The cases of every desktop, by entry: what the cockroach window shows and takes (above a
# maximised window, blended or cut out; its states, kept out of the taskbar and the focus; clicks
# through transparent pixels), and the real program's (a swarm of five none of which is hidden
# or iconified, the settings window opened by a second start).
set(SKIT_MATRIX_COCKROACH_CASES "FlyMatrixTest.*")

set(SKIT_MATRIX_PROGRAM_CASES "DesktopMatrixTest.*")

# desktop | cockroach cases where they differ | program cases where they differ | tray case of
# tray_program_test.sh
set(SKIT_MATRIX_DESKTOPS
    "openbox|||xembed"
    "xfwm4|||panel"
    # With Plasma's packages on the machine (the KDE Wayland row needs them), kwin_x11 no longer
    # passes a click on a cockroach's transparent pixel to the maximised window below once an
    # earlier case has clicked a cockroach (the program of the last release too; alone the case
    # passes, and such a click reaches the desktop): left out until understood.
    "kwin|FlyMatrixTest.*-FlyMatrixTest.TakesClicks*||"
    "mutter|||"
    "i3|||"
    # XTEST clicks inside Xwayland do not pass through the Wayland compositor, which is what
    # routes a user's click: left out there. sway's cockroaches are override-redirect windows,
    # which stay above an active full-screen window. weston gives no way to read its screen here, and
    # its X window manager does not act on _NET_ACTIVE_WINDOW requests.
    "sway|FlyMatrixTest.*-FlyMatrixTest.TakesClicks*:FlyMatrixTest.ShowsBelowAnActiveFullScreen*||"
    "weston|FlyMatrixTest.*-FlyMatrixTest.Shows*:FlyMatrixTest.TakesClicks*|DesktopMatrixTest.*-*WhileAnotherApplicationIsActive|"
    # GNOME's Wayland session (mutter without its shell; its screen read through mutter's screen
    # cast and PipeWire): clicks as on sway.
    "mutter-wayland|FlyMatrixTest.*-FlyMatrixTest.TakesClicks*||"
    # KDE Plasma's Wayland session with its panel: the program's X11 path on KWin's Xwayland
    # (its screen read through KWin's screenshot service); clicks as on sway.
    "kwin-wayland|FlyMatrixTest.*-FlyMatrixTest.TakesClicks*||")

foreach(entry IN LISTS SKIT_MATRIX_DESKTOPS)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 desktop)
  list(GET fields 1 cockroach_cases)
  list(GET fields 2 program_cases)
  list(GET fields 3 tray_case)
  if(NOT cockroach_cases)
    set(cockroach_cases ${SKIT_MATRIX_COCKROACH_CASES})
  endif()
  if(NOT program_cases)
    set(program_cases ${SKIT_MATRIX_PROGRAM_CASES})
  endif()
  set(state ${CMAKE_BINARY_DIR}/desktop-${desktop})
  set(fixture matrix_${desktop})
  set(environment "SKIT_DESKTOP_STATE=${state};SKIT_KWIN_SCREENSHOT=$<TARGET_FILE:kwin_screenshot>"
                  "SKIT_MUTTER_SCREENSHOT=$<TARGET_FILE:mutter_screenshot>")

  add_test(NAME matrix_${desktop}_start COMMAND ${PROJECT_SOURCE_DIR}/scripts/x-desktop.sh start ${state} --desktop ${desktop})
  add_test(NAME matrix_${desktop}_stop COMMAND ${PROJECT_SOURCE_DIR}/scripts/x-desktop.sh stop ${state})
  set_tests_properties(matrix_${desktop}_start PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 120)
  set_tests_properties(matrix_${desktop}_stop PROPERTIES FIXTURES_CLEANUP ${fixture} TIMEOUT 120)

  add_test(NAME matrix_${desktop}_cockroach COMMAND fly_matrix_tests --gtest_filter=${cockroach_cases})
  add_test(NAME matrix_${desktop}_program COMMAND program_e2e_tests --gtest_filter=${program_cases})
  set(cases matrix_${desktop}_cockroach matrix_${desktop}_program)
  if(tray_case)
    add_test(NAME matrix_${desktop}_tray
             COMMAND dbus-run-session -- ${CMAKE_CURRENT_SOURCE_DIR}/tray_program_test.sh ${tray_case}
                     $<TARGET_FILE:skitterling> $<TARGET_FILE:sni_host> $<TARGET_FILE:tray_facts> ${state})
    list(APPEND cases matrix_${desktop}_tray)
  endif()
  set_tests_properties(${cases} PROPERTIES FIXTURES_REQUIRED ${fixture} RESOURCE_LOCK desktop_${desktop}
                       ENVIRONMENT "${environment}" TIMEOUT 180)
  set_tests_properties(matrix_${desktop}_start matrix_${desktop}_stop ${cases} PROPERTIES LABELS desktop-matrix)
endforeach()
