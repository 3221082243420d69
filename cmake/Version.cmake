# The one version of the program is project()'s (CMakeLists.txt). From it come a header for
# the C++ code and the resource script, and the Windows manifest; the packages take the same
# variables.
set(SKIT_PUBLISHER "The Skitterling developers")
# The day this version was released: the Linux package's changelog and AppStream entry, the
# manual page. Change it with the version.
set(SKIT_RELEASE_DATE 2026-12-15)
set(SKIT_COPYRIGHT "Copyright (c) 2026 The Skitterling developers")
set(SKIT_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(SKIT_VERSION_SHORT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")

set(SKIT_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/skit_version.h.in ${SKIT_GENERATED_DIR}/skit_version.h @ONLY)
if(WIN32)
  configure_file(${PROJECT_SOURCE_DIR}/res/skitterling.manifest.in ${SKIT_GENERATED_DIR}/skitterling.manifest @ONLY)
endif()

# Link to this for skit_version.h.
add_library(skit_version INTERFACE)
target_include_directories(skit_version INTERFACE ${SKIT_GENERATED_DIR})
