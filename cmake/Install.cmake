# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Installing the game and packing it for Debian.
# The executable finds its Sys/ folder and its sound module beside itself, so all three go together into
# lib/games/vorlund (where Debian keeps a game's architecture-dependent files, outside the folders the dynamic
# linker searches); games/vorlund is a relative link to it (the game resolves its real folder through the link).
# Everything else carries the application id: the icon, the desktop entry and the AppStream description go where
# desktops and software centres look for them, the manual pages (English and Russian) to section 6 (games), the
# copyright statement and the changelog to the package's documentation folder.

# A build for Windows makes a zip instead (cmake/WindowsPackage.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
  return()
endif()

include(GNUInstallDirs)
set(VORLUND_APP_ID io.github.vorlund.Vorlund)
set(VORLUND_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/games/vorlund)
set(VORLUND_LINK_DIR games)
set(VORLUND_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vorlund)

install(TARGETS vorlund RUNTIME DESTINATION ${VORLUND_INSTALL_DIR})
# The sound module, which the game loads from its own folder.
install(TARGETS vorlund_sound_sdl LIBRARY DESTINATION ${VORLUND_INSTALL_DIR} NAMELINK_SKIP)

# Made at configure time and installed as the link itself.
file(RELATIVE_PATH vorlund_link_target /${VORLUND_LINK_DIR} /${VORLUND_INSTALL_DIR}/vorlund)
set(vorlund_link ${CMAKE_BINARY_DIR}/install-links/vorlund)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
file(CREATE_LINK ${vorlund_link_target} ${vorlund_link} SYMBOLIC)
install(FILES ${vorlund_link} DESTINATION ${VORLUND_LINK_DIR})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Sys/ DESTINATION ${VORLUND_INSTALL_DIR}/Sys)
# The mended Tahoma with its licence notice (ui/CMakeLists.txt).
install(DIRECTORY ${VORLUND_GAME_DIR}/fonts/ DESTINATION ${VORLUND_INSTALL_DIR}/fonts)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/${VORLUND_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/assets/${VORLUND_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/${VORLUND_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages (English, and Russian in the Russian folder beside man6, which man shows in a Russian locale)
# and the changelog, compressed as Debian wants them (gzip -9, no name or time stamp inside).
set(vorlund_docs ${CMAKE_BINARY_DIR}/install-docs)
foreach(source man/vorlund.6 man/ru/vorlund.6 debian/changelog)
  # The path below assets/man or assets/debian: vorlund.6, ru/vorlund.6, changelog.
  string(FIND ${source} / slash)
  math(EXPR slash "${slash} + 1")
  string(SUBSTRING ${source} ${slash} -1 name)
  get_filename_component(folder ${vorlund_docs}/${name} DIRECTORY)
  add_custom_command(OUTPUT ${vorlund_docs}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/assets/${source} > ${vorlund_docs}/${name}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${source})
  list(APPEND vorlund_doc_outputs ${vorlund_docs}/${name}.gz)
endforeach()
add_custom_target(vorlund_docs ALL DEPENDS ${vorlund_doc_outputs})
install(FILES ${vorlund_docs}/vorlund.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${vorlund_docs}/ru/vorlund.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6)
install(FILES ${vorlund_docs}/changelog.gz ${CMAKE_SOURCE_DIR}/assets/debian/copyright DESTINATION ${VORLUND_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME vorlund)

# The sound module calls the C library only through the libraries it links, so the linker would leave libc out
# of its needed list; Debian asks every shared object to name the C library it was built against.
target_link_options(vorlund_sound_sdl PRIVATE LINKER:--push-state,--no-as-needed,-lc,--pop-state)

# `cpack -G DEB` in the build tree makes vorlund_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME vorlund)
set(CPACK_PACKAGE_VENDOR "The Vorlund developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "naval battle for one or two players")
# Debian's extended description: lines of at most 80 characters, each starting with a space (CPack adds it).
set(CPACK_PACKAGE_DESCRIPTION "Vorlund is the classic game of naval battle on two ten by ten grids, played
against the computer or by two players at one screen. The interface is in
Russian.")
set(CPACK_PACKAGE_CONTACT "The Vorlund developers <vorlund@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (dpkg-dev; CPack finds the programs with `file`) names the Qt 6 libraries the executable links and
# the SDL2_mixer library of the sound module; Qt's packages also bring the X11 platform and JPEG plugins that Qt
# loads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' Tahoma and MS Sans Serif faces are Wine's fonts, which the game registers from their folder; Qt's
# own texts (context menus, message-box buttons) are shown in Russian from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-translations-l10n")
# On a Wayland desktop Qt needs its Wayland platform plugin; without it the game runs through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_GENERATOR DEB)
include(CPack)
