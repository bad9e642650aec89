# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# vorlund_add_qt_test(<target> [CORE] SOURCES ... LIBRARIES ... [PREFIX <prefix>] [LABEL <label>]
#                     [TIMEOUT <seconds>] [ENVIRONMENT_MODIFICATION <one change>])
# A GoogleTest program of Qt tests: built with the shared test main (one QApplication), its tests discovered
# into CTest on Qt's offscreen platform; with CORE, the test main of Qt Core alone (one QCoreApplication). A
# discovered test's property takes one value each (a ";" would split it into two arguments), hence one label and one
# environment change.
function(vorlund_add_qt_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "CORE" "PREFIX;LABEL;TIMEOUT;ENVIRONMENT_MODIFICATION" "SOURCES;LIBRARIES")
  add_executable(${target} ${arg_SOURCES})
  if(arg_CORE)
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} vorlund_core_test_main)
  else()
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} vorlund_qt_test_main)
  endif()
  set(properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  if(arg_LABEL)
    list(APPEND properties LABELS ${arg_LABEL})
  endif()
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_ENVIRONMENT_MODIFICATION)
    list(APPEND properties ENVIRONMENT_MODIFICATION ${arg_ENVIRONMENT_MODIFICATION})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${arg_PREFIX}" PROPERTIES ${properties})
endfunction()
