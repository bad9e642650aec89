# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The zip of the Windows program (included by cmake/Install.cmake for a build for Windows): `cpack -G ZIP` in the
# build tree makes vorlund-<version>-windows-x64.zip, one folder of that name that plays wherever it is unpacked:
#
#   vorlund.exe  SDL2.dll  SDL2_mixer.dll  Sys/  fonts/  translations/qtbase_ru.qm  licenses/
#
# licenses/ holds the game's licence, the notice of the Qt linked into the program with the LGPL-3.0 and Debian's
# record of the copyright of Qt's source (its bundled libraries included), SDL's and SDL_mixer's zlib licences, and
# Debian's record of the copyright of Qt's Russian translations. The settings file Vorlund.ini is made beside
# vorlund.exe at the first close (or in %APPDATA%\Vorlund when that folder cannot be written).
set(VORLUND_ZIP_NAME vorlund-${PROJECT_VERSION}-windows-x64)
set(vorlund_licenses ${VORLUND_GAME_DIR}/licenses)

# Where the Windows dependencies' licences lie: SDL's in the prefix it was built into, Qt's in Debian's records of
# the same source versions (scripts/windows-deps.sh builds the versions that Debian 12 ships).
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
get_filename_component(vorlund_windows_prefix ${SDL2_DIR}/../../.. ABSOLUTE)
set(vorlund_license_sources
  "${PROJECT_SOURCE_DIR}/COPYING|COPYING.txt"
  "${PROJECT_SOURCE_DIR}/assets/windows/NOTICE-Qt.txt|NOTICE-Qt.txt"
  "/usr/share/common-licenses/LGPL-3|LGPL-3.0.txt"
  "/usr/share/common-licenses/GPL-3|GPL-3.0.txt"
  "/usr/share/doc/libqt6core6/copyright|copyright-qtbase.txt"
  "/usr/share/doc/qt6-translations-l10n/copyright|copyright-qttranslations.txt"
  "${vorlund_windows_prefix}/share/licenses/SDL2/LICENSE.txt|LICENSE-SDL2.txt"
  "${vorlund_windows_prefix}/share/licenses/SDL2_mixer/LICENSE.txt|LICENSE-SDL2_mixer.txt")
set(vorlund_license_outputs)
foreach(pair IN LISTS vorlund_license_sources)
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 source)
  list(GET pair 1 name)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "The licence ${source} for the Windows zip is missing")
  endif()
  # Windows' own tools read a text file with CR LF.
  add_custom_command(OUTPUT ${vorlund_licenses}/${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DTARGET=${vorlund_licenses}/${name}
            -P ${PROJECT_SOURCE_DIR}/cmake/CrLfCopy.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/CrLfCopy.cmake
    VERBATIM)
  list(APPEND vorlund_license_outputs ${vorlund_licenses}/${name})
endforeach()
# What a player gets beside the program: its licences (the manual pages are the Linux build's).
add_custom_target(vorlund_docs ALL DEPENDS ${vorlund_license_outputs})

install(TARGETS vorlund RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:SDL2::SDL2> $<TARGET_FILE:SDL2_mixer::SDL2_mixer> DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Sys/ DESTINATION Sys)
install(DIRECTORY ${VORLUND_GAME_DIR}/fonts/ DESTINATION fonts)
install(FILES ${VORLUND_QTBASE_RU} DESTINATION translations)
install(DIRECTORY ${vorlund_licenses}/ DESTINATION licenses)

set(CPACK_PACKAGE_NAME vorlund)
set(CPACK_PACKAGE_VENDOR "The Vorlund developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${VORLUND_ZIP_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP)
include(CPack)
