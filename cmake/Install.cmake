# Installing the game and packing it for Debian.
# The executable finds its Sys/ folder and its sound module beside itself, so all three go together into
# lib/vorlund; bin/vorlund is a relative link to it (the game resolves its real folder through the link). The
# icon, the desktop entry and the AppStream description go where desktops and software centres look for them.

include(GNUInstallDirs)
set(VORLUND_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/vorlund)

install(TARGETS vorlund RUNTIME DESTINATION ${VORLUND_INSTALL_DIR})
# The sound module, which the game loads from its own folder.
install(TARGETS vorlund_sound_sdl LIBRARY DESTINATION ${VORLUND_INSTALL_DIR} NAMELINK_SKIP)

# Made at configure time and installed as the link itself.
file(RELATIVE_PATH vorlund_link_target /${CMAKE_INSTALL_BINDIR} /${VORLUND_INSTALL_DIR}/vorlund)
set(vorlund_link ${CMAKE_BINARY_DIR}/install-links/vorlund)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
file(CREATE_LINK ${vorlund_link_target} ${vorlund_link} SYMBOLIC)
install(FILES ${vorlund_link} DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Sys/ DESTINATION ${VORLUND_INSTALL_DIR}/Sys)
# The mended Tahoma with its licence notice (ui/CMakeLists.txt).
install(DIRECTORY ${VORLUND_GAME_DIR}/fonts/ DESTINATION ${VORLUND_INSTALL_DIR}/fonts)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/vorlund.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/assets/vorlund.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/io.github.vorlund.Vorlund.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# `cpack -G DEB` in the build tree makes vorlund_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME vorlund)
set(CPACK_PACKAGE_VENDOR "The Vorlund developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "naval battle for one or two players")
set(CPACK_PACKAGE_DESCRIPTION "Vorlund is the classic game of naval battle on two ten by ten grids, played \
against the computer or by two players at one screen. The interface is in Russian.")
set(CPACK_PACKAGE_CONTACT "The Vorlund developers <vorlund@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/vorlund/vorlund)
# dpkg-shlibdeps (dpkg-dev; CPack finds the programs with `file`) names the Qt 6 libraries the executable links and
# the SDL2_mixer library of the sound module; Qt's packages also bring the X11 platform and JPEG plugins that Qt
# loads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' Tahoma and MS Sans Serif faces are Wine's fonts, which the game registers from their folder.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine")
set(CPACK_GENERATOR DEB)
include(CPack)
