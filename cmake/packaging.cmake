# What an installation holds, in the GNU directories, and the packages made of it: a tarball and
# a Debian package. REVERSI_DEBIAN_LAYOUT (the package preset) lays the files out as Debian asks:
# the program in games/ (a game's place), found in bin/ too through a link, the manual and the
# change log compressed, and the licence as the copyright file.
include(GNUInstallDirs)
option(REVERSI_DEBIAN_LAYOUT "Install the documentation as a Debian package holds it" OFF)

configure_file(doc/reversi.6.in ${PROJECT_BINARY_DIR}/reversi.6 @ONLY)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(REVERSI_DEBIAN_LAYOUT)
  install(TARGETS reversi RUNTIME DESTINATION games)
  file(CREATE_LINK ../games/reversi ${PROJECT_BINARY_DIR}/reversi-link SYMBOLIC)
  install(FILES ${PROJECT_BINARY_DIR}/reversi-link DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME reversi)
  foreach(file reversi.6 changelog)
    set(source ${PROJECT_BINARY_DIR}/${file})
    if(file STREQUAL changelog)
      set(source ${PROJECT_SOURCE_DIR}/doc/changelog)
    endif()
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${file}.gz
                       COMMAND gzip -9nc ${source} > ${PROJECT_BINARY_DIR}/${file}.gz
                       DEPENDS ${source} VERBATIM)
  endforeach()
  add_custom_target(reversi_compressed_docs ALL
                    DEPENDS ${PROJECT_BINARY_DIR}/reversi.6.gz ${PROJECT_BINARY_DIR}/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/reversi.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
else()
  install(TARGETS reversi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_BINARY_DIR}/reversi.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

set(CPACK_PACKAGE_NAME reversi)
set(CPACK_PACKAGE_VENDOR "the reversi authors")
set(CPACK_PACKAGE_CONTACT "the reversi authors <reversi@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console Reversi against a person or the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Reversi on an 8x8 board at the console, for two sides, each played by a\n"
    "person at the keyboard or by the computer at one of three strengths: a\n"
    "random legal square, the best square one move ahead, or the best of a\n"
    "six-move look-ahead that uses every core. Everything is text on the\n"
    "standard streams, so a game can be played at a terminal or driven by a\n"
    "script through a pipe.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
