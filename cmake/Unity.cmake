# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# vorlund_unity_build(<target> [<source>... [NEXT <source>...]...])
# Compiles the target as unity sources: the Qt and GoogleTest headers are parsed, and their templates
# instantiated, once per unity source instead of once per file, which more than halves the target's compile time.
# Without sources all of the target's files make one unity source; with them, each list makes one (NEXT starts the
# next), so that files that define the same internal names go into different ones.
function(vorlund_unity_build target)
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
