# Client code of Wayland protocols, generated from their XML by wayland-scanner at build time,
# as a static library of its own: the marshalling code, and the headers
# (NAME-client-protocol.h) on the include path of whatever links to it.
#   skit_wayland_protocols(LIBRARY XML_FILE...)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)

function(skit_wayland_protocols library)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${library})
  set(sources "")
  foreach(xml IN LISTS ARGN)
    get_filename_component(name ${xml} NAME_WE)
    set(header ${dir}/${name}-client-protocol.h)
    set(code ${dir}/${name}-protocol.c)
    add_custom_command(
      OUTPUT ${header} ${code}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
      DEPENDS ${xml}
      COMMENT "wayland-scanner: ${name}"
      VERBATIM)
    list(APPEND sources ${header} ${code})
  endforeach()
  add_library(${library} STATIC ${sources})
  set_target_properties(${library} PROPERTIES LINKER_LANGUAGE C POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${library} PUBLIC ${dir})
  target_link_libraries(${library} PUBLIC PkgConfig::WAYLAND_CLIENT)
endfunction()
