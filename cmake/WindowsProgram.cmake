# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The game as a program of the Windows desktop (included by ui/CMakeLists.txt for a build for Windows).
#
# Qt is linked in statically: its Windows platform plug-in, the JPEG reader of the background picture and the
# Windows Vista style are imported by name (none is loaded from a folder). The C++ run time is linked in too
# (cmake/mingw-w64-x86_64.cmake), so the game's folder holds, beside vorlund.exe, only SDL's two DLLs, Sys/, fonts/
# and translations/ with Qt's Russian texts, which Qt looks for beside a program linked with it statically.
set_target_properties(vorlund PROPERTIES WIN32_EXECUTABLE ON)
qt_import_plugins(vorlund INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QJpegPlugin Qt6::QWindowsVistaStylePlugin)

# Qt linked in statically looks for its folders under the prefix it was built into; this qt.conf, built into the
# program, puts them in the program's own folder, so that Qt's Russian texts are found in translations/ beside it.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix=.\n")
qt_add_resources(vorlund vorlund_qt_conf PREFIX /qt/etc BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf)

# The program's icon and version, as Explorer shows them.
set(vorlund_icon_sizes 16 24 32 48 64 256)
set(vorlund_icon_pictures)
foreach(size IN LISTS vorlund_icon_sizes)
  list(APPEND vorlund_icon_pictures
    ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/${size}x${size}/apps/io.github.vorlund.Vorlund.png)
endforeach()
set(vorlund_icon ${CMAKE_CURRENT_BINARY_DIR}/vorlund.ico)
add_custom_command(OUTPUT ${vorlund_icon}
  COMMAND ${VORLUND_FONT_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/make-ico.py ${vorlund_icon} ${vorlund_icon_pictures}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-ico.py ${vorlund_icon_pictures}
  VERBATIM)
string(REPLACE "." "," VORLUND_VERSION_COMMAS ${PROJECT_VERSION})
set(VORLUND_ICON_FILE ${vorlund_icon})
configure_file(${PROJECT_SOURCE_DIR}/ui/windows/vorlund.rc.in ${CMAKE_CURRENT_BINARY_DIR}/vorlund.rc @ONLY)
target_sources(vorlund PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/vorlund.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/vorlund.rc PROPERTIES OBJECT_DEPENDS ${vorlund_icon})

# SDL's DLLs and Qt's Russian translation beside the built program, as in the zip.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_file(VORLUND_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
add_custom_command(TARGET vorlund POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:SDL2::SDL2> $<TARGET_FILE:SDL2_mixer::SDL2_mixer>
          $<TARGET_FILE_DIR:vorlund>
  COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:vorlund>/translations
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VORLUND_QTBASE_RU} $<TARGET_FILE_DIR:vorlund>/translations
  VERBATIM)
