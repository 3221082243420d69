# The web and mail addresses that the program and its packages name, set here for all of them:
#   SKIT_HOMEPAGE     the project's page: the credit line in the settings window, the Debian
#                     package's Homepage and copyright Source, the AppStream url, the manual
#                     page, the installer's publisher link in the Apps entry
#   SKIT_ABOUT_PAGE   the page the About command opens (empty: <homepage>about)
#   SKIT_LIKE_PAGE    the page the like button opens (empty: <homepage>like)
#   SKIT_CONTACT      the maintainers' mail address (Debian Maintainer, copyright Upstream-Contact)
# The defaults are placeholders under the reserved name skitterling.example. The packages
# refuse placeholders unless SKIT_TEST_BUILD is on, as the presets of the development trees set.
set(SKIT_HOMEPAGE "https://skitterling.example/" CACHE STRING "The project's web page, ending in /")
set(SKIT_ABOUT_PAGE "" CACHE STRING "Web page opened by the About command (empty: <homepage>about)")
set(SKIT_LIKE_PAGE "" CACHE STRING "Web page opened by the like button (empty: <homepage>like)")
set(SKIT_CONTACT "packages@skitterling.example" CACHE STRING "The maintainers' mail address")
option(SKIT_TEST_BUILD "A development or test build: its packages may name placeholder addresses" OFF)

set(SKIT_CREDIT_PAGE_URL "${SKIT_HOMEPAGE}")
set(SKIT_ABOUT_PAGE_URL "${SKIT_ABOUT_PAGE}")
if(SKIT_ABOUT_PAGE_URL STREQUAL "")
  set(SKIT_ABOUT_PAGE_URL "${SKIT_HOMEPAGE}about")
endif()
set(SKIT_LIKE_PAGE_URL "${SKIT_LIKE_PAGE}")
if(SKIT_LIKE_PAGE_URL STREQUAL "")
  set(SKIT_LIKE_PAGE_URL "${SKIT_HOMEPAGE}like")
endif()

# The settings whose value is a placeholder: a host under a name reserved for examples and
# tests (example, example.com/.net/.org, test, invalid, localhost), or no address at all.
function(skit_placeholder_addresses out)
  set(placeholders "")
  set(reserved "([.@]|//)([^/@]*\\.)?(example|example\\.com|example\\.net|example\\.org|test|invalid|localhost)(/|$)")
  set(web_address "^https?://[^ ]+$")
  set(mail_address "^[^@ <>]+@[^@ <>]+$")
  foreach(setting "SKIT_HOMEPAGE|${SKIT_HOMEPAGE}|${web_address}"
                  "SKIT_ABOUT_PAGE|${SKIT_ABOUT_PAGE_URL}|${web_address}"
                  "SKIT_LIKE_PAGE|${SKIT_LIKE_PAGE_URL}|${web_address}"
                  "SKIT_CONTACT|${SKIT_CONTACT}|${mail_address}")
    string(REPLACE "|" ";" setting "${setting}")
    list(GET setting 0 name)
    list(GET setting 1 value)
    list(GET setting 2 well_formed)
    string(TOLOWER "${value}" lower)
    if(NOT lower MATCHES "${well_formed}" OR lower MATCHES "${reserved}")
      list(APPEND placeholders "${name}=${value}")
    endif()
  endforeach()
  set(${out} "${placeholders}" PARENT_SCOPE)
endfunction()

# Stops the configuration of a package build that would ship placeholder addresses.
function(skit_require_release_addresses)
  if(SKIT_TEST_BUILD)
    return()
  endif()
  skit_placeholder_addresses(placeholders)
  if(placeholders)
    list(JOIN placeholders ", " listed)
    message(FATAL_ERROR "The packages would name placeholder addresses (${listed}). Give the real ones "
                        "(-DSKIT_HOMEPAGE=https://.../ -DSKIT_CONTACT=name@host), or -DSKIT_TEST_BUILD=ON "
                        "for a development or test build.")
  endif()
endfunction()
