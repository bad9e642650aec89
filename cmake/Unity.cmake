# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# vorlund_unity_build(<target> [<source>... [NEXT <source>...]...])
# Compiles the target as unity sources: the Qt and GoogleTest headers are parsed, and their templates
# instantiated, once per unity source instead of once per file, which more than halves the target's compile time.
# Without sources all of the target's files make one unity source; with them, each list makes one (NEXT starts the
# next), so that files that define the same internal names go into different ones.
# VORLUND_UNITY_BUILD off compiles every file on its own, so that a file that lacks an #include of its own fails
# to build (CI builds one tree so).
option(VORLUND_UNITY_BUILD "Compile the targets that ask for it as unity sources" ON)

function(vorlund_unity_build target)
  if(NOT VORLUND_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  if(ARGN)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  endif()
  set(group 1)
  foreach(source IN LISTS ARGN)
    if(source STREQUAL "NEXT")
      math(EXPR group "${group} + 1")
    else()
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_${group})
    endif()
  endforeach()
endfunction()
