# The one version of the program is project()'s (CMakeLists.txt). From it come a header for
# the C++ code and the resource script, and the Windows manifest; the packages take the same
# variables.
set(SKIT_PUBLISHER "The Skitterling developers")
# The day this version was released: the Linux package's changelog and AppStream entry, the
# manual page. Change it with the version, and add the release to CHANGELOG.md,
# packaging/linux/changelog.in and packaging/linux/skitterling.metainfo.xml.in (a unit test checks
# that the three name the same releases).
set(SKIT_RELEASE_DATE 2026-12-18)
set(SKIT_COPYRIGHT "Copyright (c) 2026 The Skitterling developers")
set(SKIT_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(SKIT_VERSION_SHORT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")

set(SKIT_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/skit_version.h.in ${SKIT_GENERATED_DIR}/skit_version.h @ONLY)
if(WIN32)
  configure_file(${PROJECT_SOURCE_DIR}/res/skitterling.manifest.in ${SKIT_GENERATED_DIR}/skitterling.manifest @ONLY)
endif()

# skit_configure_release_texts(CHANGELOG METAINFO): writes the Debian package's changelog and the
# AppStream entry from their templates in packaging/linux, the newest release being this version.
# The Linux package installs them; the native build's release notes test reads them.
function(skit_configure_release_texts changelog metainfo)
  # The changelog's date (RFC 5322); `date -R` writes English names whatever the locale.
  execute_process(COMMAND date -u -R -d "${SKIT_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE SKIT_RELEASE_DATE_RFC5322 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/changelog.in ${changelog} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/skitterling.metainfo.xml.in ${metainfo} @ONLY)
endfunction()

# Link to this for skit_version.h.
add_library(skit_version INTERFACE)
target_include_directories(skit_version INTERFACE ${SKIT_GENERATED_DIR})
