# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The libraries depend one way (scripts/check-layering.py has the arrows): the check runs whenever a file of the
# game's code changes, before any target of the tree compiles, and an include against the arrows fails the build
# with its file and line. Included at the end of the top-level CMakeLists.txt, once every target exists.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(layering_folders rules computer match sound settings ui)
list(TRANSFORM layering_folders APPEND "/*.h" OUTPUT_VARIABLE layering_headers)
list(TRANSFORM layering_folders APPEND "/*.cpp" OUTPUT_VARIABLE layering_sources)
file(GLOB_RECURSE layering_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${layering_headers}
  ${layering_sources})
list(TRANSFORM layering_files PREPEND "${CMAKE_SOURCE_DIR}/")
set(layering_stamp ${CMAKE_BINARY_DIR}/layering.checked)
add_custom_command(OUTPUT ${layering_stamp}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-layering.py ${CMAKE_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${layering_stamp}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/check-layering.py ${layering_files}
  COMMENT "Checking that the libraries include one way"
  VERBATIM)
add_custom_target(vorlund_layering DEPENDS ${layering_stamp})

# Every compiled target of the tree waits for the check.
function(vorlund_targets_below folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    vorlund_targets_below(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
vorlund_targets_below(${CMAKE_SOURCE_DIR} layering_targets)
foreach(target IN LISTS layering_targets)
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    add_dependencies(${target} vorlund_layering)
  endif()
endforeach()
