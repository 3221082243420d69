cmake_minimum_required(VERSION 3.25)
# Which addresses cmake/WebAddresses.cmake takes for placeholders, and that a package build
# without SKIT_TEST_BUILD stops on them. Run with SOURCE_DIR and WORK (a scratch folder).
set(failures "")

# homepage | contact | about page setting | placeholders expected (names, comma-separated)
set(cases
  "https://skitterling.org/|team@skitterling.org||"
  "https://skitterling.example/|packages@skitterling.example||SKIT_HOMEPAGE,SKIT_ABOUT_PAGE,SKIT_LIKE_PAGE,SKIT_CONTACT"
  "https://www.example.com/roach/|team@skitterling.org||SKIT_HOMEPAGE,SKIT_ABOUT_PAGE,SKIT_LIKE_PAGE"
  "https://EXAMPLE.ORG/|team@skitterling.org||SKIT_HOMEPAGE,SKIT_ABOUT_PAGE,SKIT_LIKE_PAGE"
  "https://roach.test/|team@localhost||SKIT_HOMEPAGE,SKIT_ABOUT_PAGE,SKIT_LIKE_PAGE,SKIT_CONTACT"
  "https://skitterling.org/|team@skitterling.org|https://about.invalid/|SKIT_ABOUT_PAGE"
  "https://examples.org/|team@myexample.org||"
  "skitterling.org|team@skitterling.org||SKIT_HOMEPAGE,SKIT_ABOUT_PAGE,SKIT_LIKE_PAGE"
  "https://skitterling.org/|not a mail address||SKIT_CONTACT")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 SKIT_HOMEPAGE)
  list(GET fields 1 SKIT_CONTACT)
  list(GET fields 2 SKIT_ABOUT_PAGE)
  list(GET fields 3 expected)
  set(SKIT_LIKE_PAGE "")
  include(${SOURCE_DIR}/cmake/WebAddresses.cmake)
  skit_placeholder_addresses(found)
  set(names "")
  foreach(entry IN LISTS found)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    list(APPEND names ${name})
  endforeach()
  list(JOIN names "," names)
  if(NOT names STREQUAL expected)
    list(APPEND failures "homepage ${SKIT_HOMEPAGE}, contact ${SKIT_CONTACT}, about '${SKIT_ABOUT_PAGE}': took [${names}] for placeholders, expected [${expected}]")
  endif()
endforeach()

# A package build: refused with the defaults, unless it is a test build; accepted with real ones.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/check.cmake "cmake_minimum_required(VERSION 3.25)\ninclude(${SOURCE_DIR}/cmake/WebAddresses.cmake)\nskit_require_release_addresses()\n")
foreach(run "refused|" "accepted|-DSKIT_TEST_BUILD=ON"
            "accepted|-DSKIT_HOMEPAGE=https://skitterling.org/;-DSKIT_CONTACT=team@skitterling.org")
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 outcome)
  list(SUBLIST fields 1 -1 definitions)
  execute_process(COMMAND ${CMAKE_COMMAND} ${definitions} -P ${WORK}/check.cmake
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(outcome STREQUAL "refused" AND (status EQUAL 0 OR NOT errors MATCHES "SKIT_HOMEPAGE=https://skitterling.example/"))
    list(APPEND failures "a package build with [${definitions}] was not refused naming the placeholder: ${errors}")
  elseif(outcome STREQUAL "accepted" AND NOT status EQUAL 0)
    list(APPEND failures "a package build with [${definitions}] was refused: ${errors}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "Web addresses:\n  ${report}")
endif()
