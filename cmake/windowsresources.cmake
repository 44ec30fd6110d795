# Windows programs carry an icon, version information and a manifest (DPI
# awareness, UTF-8 as their ANSI code page, the common controls), compiled
# from resources/windows/ into each executable. A window program is linked
# for the Windows subsystem, so no console opens beside it.

set(ORVEN_BUILD_NUMBER 287)
set(ORVEN_PRODUCT_VERSION ${PROJECT_VERSION})
set(ORVEN_FILE_VERSION ${PROJECT_VERSION}.${ORVEN_BUILD_NUMBER})

if(WIN32)
  find_program(ICOTOOL icotool REQUIRED)
  set(ORVEN_PROGRAM_ICON ${CMAKE_BINARY_DIR}/windows/orven.ico)
  add_custom_command(OUTPUT ${ORVEN_PROGRAM_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows
    COMMAND ${ICOTOOL} -c -o ${ORVEN_PROGRAM_ICON} ${ORVEN_ICON_PNGS}
    DEPENDS ${ORVEN_ICON_PNGS}
    COMMENT "Making the program icon" VERBATIM)
  add_custom_target(program_icon DEPENDS ${ORVEN_PROGRAM_ICON})
endif()

# orven_windows_resources(target DESCRIPTION text [WINDOW]): on Windows, the
# resources above for the target; WINDOW for a program with windows. Does
# nothing elsewhere.
function(orven_windows_resources target)
  cmake_parse_arguments(ARG "WINDOW" "DESCRIPTION" "" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  set(ORVEN_RC_NAME ${target})
  set(ORVEN_RC_DESCRIPTION "${ARG_DESCRIPTION}")
  set(ORVEN_RC_MANIFEST ${PROJECT_SOURCE_DIR}/resources/windows/program.manifest)
  string(REPLACE "." "," ORVEN_RC_VERSION_COMMAS ${ORVEN_FILE_VERSION})
  set(ORVEN_RC_ICON_LINE "")
  set(inputs ${ORVEN_RC_MANIFEST})
  if(ARG_WINDOW)
    set(ORVEN_RC_ICON_LINE "1 ICON \"${ORVEN_PROGRAM_ICON}\"")
    list(APPEND inputs ${ORVEN_PROGRAM_ICON})
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    add_dependencies(${target} program_icon)
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # windres does not see that the icon and the manifest changed.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${inputs}")
endfunction()
