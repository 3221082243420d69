# Libraries come from the system (Debian packages); nothing is fetched at build time.
find_package(ZLIB REQUIRED)

if(WIN32)
  # Debian ships GoogleTest as source for cross builds; build it with the MinGW compiler.
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
