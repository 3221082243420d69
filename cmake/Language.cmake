# The language of the program's texts: which settings-window description (res/forms) the build
# carries as TFRMMAIN. Error texts are English in both.
set(SKIT_LANGUAGE zh CACHE STRING "Language of the settings window and the menu: zh (Chinese) or en (English)")
set_property(CACHE SKIT_LANGUAGE PROPERTY STRINGS zh en)
if(NOT SKIT_LANGUAGE MATCHES "^(zh|en)$")
  message(FATAL_ERROR "SKIT_LANGUAGE must be zh or en, not '${SKIT_LANGUAGE}'")
endif()

# The packages of the English edition carry "-en" in their names (the Debian package is
# skitterling-en); the Chinese, the default, none.
if(SKIT_LANGUAGE STREQUAL "zh")
  set(SKIT_LANGUAGE_SUFFIX "")
  set(SKIT_LANGUAGE_NAME Chinese)
else()
  set(SKIT_LANGUAGE_SUFFIX "-${SKIT_LANGUAGE}")
  set(SKIT_LANGUAGE_NAME English)
endif()

# Both descriptions with the version filled in (the tests read them), and the chosen one as the
# file the resources carry.
foreach(language zh en)
  configure_file(${PROJECT_SOURCE_DIR}/res/forms/main_form.${language}.form
                 ${SKIT_GENERATED_DIR}/forms/main_form.${language}.form @ONLY)
endforeach()
set(SKIT_MAIN_FORM_DESCRIPTION ${SKIT_GENERATED_DIR}/TFRMMAIN.form)
configure_file(${PROJECT_SOURCE_DIR}/res/forms/main_form.${SKIT_LANGUAGE}.form ${SKIT_MAIN_FORM_DESCRIPTION} @ONLY)
