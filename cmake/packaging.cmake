# What an installation holds, and the packages made of it. There are two layouts, as install
# components:
# - `tree`, what `cmake --install` gives: bin/reversi, the manual page, share/doc/reversi/ with
#   the README and the licence, and the desktop's entry, metadata and icons (on Windows
#   reversi.exe, README.md and LICENSE side by side);
#   the .tar.gz and .zip downloads hold it;
# - `debian`, what the Debian package holds, as Debian asks: the program in games/ (a game's
#   place, on every user's path, and nothing of a game's in bin/), the manual and the change log
#   compressed, the licence as the copyright file, and the desktop's files. It is installed only
#   when asked for by name.
# Every package is the same bytes on every run from the same commit: its time stamps are the
# commit's (SOURCE_DATE_EPOCH), and the archives are written by make_archive.py, since CPack's
# own archives take the files' times and owners.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

configure_file(doc/reversi.6.in ${PROJECT_BINARY_DIR}/reversi.6 @ONLY)
# The icons are drawn, and the packages written, by Python scripts: without them the desktop's
# entry would name an icon the package does not hold.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The release the desktop's metadata names is the change log's latest, which must be this
# version's: its date is that of the entry's closing line (" -- name <address>  Fri, 18 Dec 2026
# 12:00:00 +0000"), as it is written there.
file(STRINGS doc/changelog changelog_lines)
list(GET changelog_lines 0 changelog_top)
if(NOT changelog_top MATCHES "^reversi \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "doc/changelog has no entry of ${PROJECT_VERSION} at its top: ${changelog_top}")
endif()
set(release_date "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    math(EXPR day "${CMAKE_MATCH_1}")
    foreach(part month day)
      if(${part} LESS 10)
        set(${part} 0${${part}})
      endif()
    endforeach()
    set(release_date ${CMAKE_MATCH_3}-${month}-${day})
    break()
  endif()
endforeach()
if(NOT release_date OR month STREQUAL "00")
  message(FATAL_ERROR "doc/changelog's latest entry has no closing line with a date")
endif()
configure_file(desktop/org.example.reversi.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/org.example.reversi.metainfo.xml @ONLY)

# For the desktop's menu and software centre (Linux): the entry that starts the program in a
# terminal, its metadata, and its icon in the icon theme, drawn by tools/draw_icon.py as the build
# runs (the same bytes every time) at the theme's sizes and as SVG, in icons/ of the build.
if(NOT WIN32)
  set(icons "")
  foreach(size 16 32 48 64 128 256 scalable)
    if(size STREQUAL scalable)
      set(folder ${PROJECT_BINARY_DIR}/icons/scalable/apps)
      set(icon ${folder}/reversi.svg)
      set(drawing svg ${icon})
    else()
      set(folder ${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps)
      set(icon ${folder}/reversi.png)
      set(drawing png ${size} ${icon})
    endif()
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/draw_icon.py
                               ${drawing}
                       DEPENDS ${PROJECT_SOURCE_DIR}/tools/draw_icon.py VERBATIM)
    list(APPEND icons ${icon})
  endforeach()
  add_custom_target(reversi_icons ALL DEPENDS ${icons})
endif()

if(WIN32)
  install(TARGETS reversi RUNTIME DESTINATION . COMPONENT tree)
  install(FILES README.md LICENSE DESTINATION . COMPONENT tree)
else()
  install(TARGETS reversi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tree)
  install(FILES ${PROJECT_BINARY_DIR}/reversi.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
          COMPONENT tree)
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT tree)
  # The desktop's files, in both layouts.
  foreach(layout tree debian)
    if(layout STREQUAL debian)
      set(only_by_name EXCLUDE_FROM_ALL)
    else()
      set(only_by_name "")
    endif()
    install(FILES desktop/reversi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
            COMPONENT ${layout} ${only_by_name})
    install(FILES ${PROJECT_BINARY_DIR}/org.example.reversi.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${layout} ${only_by_name})
    install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
            COMPONENT ${layout} ${only_by_name})
  endforeach()

  install(TARGETS reversi RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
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
  install(FILES ${PROJECT_BINARY_DIR}/reversi.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
          COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES README.md ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
          COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright COMPONENT debian
          EXCLUDE_FROM_ALL)
endif()

# The time of every file in the packages: SOURCE_DATE_EPOCH when it is set, else the time of the
# commit the source is at, else (outside a checkout) that of CMakeLists.txt, which in a source
# tarball is the commit's too.
set(source_date_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT source_date_epoch)
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE source_date_epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT source_date_epoch)
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt source_date_epoch "%s" UTC)
endif()

# The names the downloads go by: the system and processor, as users know them.
string(TOLOWER ${CMAKE_SYSTEM_NAME} system_name)
set(processor ${CMAKE_SYSTEM_PROCESSOR})
if(processor STREQUAL "AMD64")
  set(processor x86_64)
endif()
# Debian's names for the processors, for a cross build's package.
set(debian_x86_64 amd64)
set(debian_aarch64 arm64)
set(debian_i686 i386)
set(debian_s390x s390x)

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
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${system_name}-${processor})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR External)
  set(CPACK_REVERSI_ARCHIVE zip)
  set(CPACK_REVERSI_ARCHIVE_TOP "")
else()
  set(CPACK_GENERATOR DEB External)
  set(CPACK_REVERSI_ARCHIVE tar.gz)
  set(CPACK_REVERSI_ARCHIVE_TOP ${CPACK_PACKAGE_FILE_NAME})
endif()

set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/archive_package.cmake)
set(CPACK_REVERSI_PYTHON ${Python3_EXECUTABLE})
set(CPACK_REVERSI_ARCHIVE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/make_archive.py)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(DEFINED debian_${processor})
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_${processor}})
endif()

# Everything a release packs, and nothing else (no test): what `tools/release.sh --untested` builds.
add_custom_target(reversi_release)
add_dependencies(reversi_release reversi)
foreach(part reversi_icons reversi_compressed_docs)
  if(TARGET ${part})
    add_dependencies(reversi_release ${part})
  endif()
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/cmake/package_options.cmake.in
               ${PROJECT_BINARY_DIR}/package_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_options.cmake)
include(CPack)
