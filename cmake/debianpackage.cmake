# `cmake --install` and the Debian package: the program folder under
# /usr/lib/orven, marked as installed (orven-installed.txt), so the programs
# keep what they write in ~/.local/share/Orven; the commands orven02,
# basekeep and orvenctl in /usr/bin; desktop entries and the icon.
if(WIN32)
  return()
endif()

include(GNUInstallDirs)
set(ORVEN_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/orven)
# Debian's multiarch libdir would put the folder under /usr/lib/x86_64-linux-gnu.
if(CMAKE_INSTALL_LIBDIR MATCHES "^lib/")
  set(ORVEN_INSTALL_DIR lib/orven)
endif()

install(TARGETS Orven02 BaseKeep Typeset orvenctl RUNTIME DESTINATION ${ORVEN_INSTALL_DIR})
install(FILES ${ORVEN_BIN_DIR}/database/db.tml DESTINATION ${ORVEN_INSTALL_DIR}/database)
install(DIRECTORY ${ORVEN_BIN_DIR}/temples ${ORVEN_BIN_DIR}/images ${ORVEN_BIN_DIR}/help
        DESTINATION ${ORVEN_INSTALL_DIR})
install(FILES ${ORVEN_BIN_DIR}/helporven.html DESTINATION ${ORVEN_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/orven-installed.txt DESTINATION ${ORVEN_INSTALL_DIR})

foreach(command Orven02:orven02 BaseKeep:basekeep orvenctl:orvenctl)
  string(REPLACE ":" ";" pair ${command})
  list(GET pair 0 program)
  list(GET pair 1 name)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${ORVEN_INSTALL_DIR}/${program}
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\" SYMBOLIC)")
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/orven02.desktop ${PROJECT_SOURCE_DIR}/resources/linux/basekeep.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORVEN_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME orven.svg)
foreach(size ${ORVEN_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/orven-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orven.png)
endforeach()
add_custom_target(linux_icons ALL DEPENDS ${ORVEN_ICON_PNGS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orven <orven@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Labour-protection engineer's programs: staff, briefings, protocols, deadlines")
set(CPACK_PACKAGE_FILE_NAME orven_${PROJECT_VERSION}_amd64)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Found by no library scan: Qt's Russian texts, which the package takes from there.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Orven02 keeps the organizations, divisions and staff, the briefings, training and knowledge\ntests with their periods, and the protocols of the commission, and computes when each person\nis due again. BaseKeep compacts, backs up and restores the database; orvenctl does the same\nfrom scripts.")
include(CPack)
