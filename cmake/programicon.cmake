# The program icon drawn from resources/icons/application.svg at the sizes
# desktops ask for: a Windows .ico is packed from them, a Debian package
# installs them into the hicolor theme beside the SVG itself.

set(ORVEN_ICON_SOURCE ${PROJECT_SOURCE_DIR}/resources/icons/application.svg)
set(ORVEN_ICON_SIZES 16 24 32 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ORVEN_ICON_PNGS)
foreach(size ${ORVEN_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/orven-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${ORVEN_ICON_SOURCE}
    DEPENDS ${ORVEN_ICON_SOURCE} VERBATIM)
  list(APPEND ORVEN_ICON_PNGS ${png})
endforeach()
