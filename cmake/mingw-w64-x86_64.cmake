# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Cross-builds for 64-bit Windows with Debian's MinGW-w64 GCC (g++-mingw-w64-x86-64-posix).
#
# The -posix compilers use the POSIX thread model (winpthreads), which std::thread, std::mutex and
# std::condition_variable need; the -win32 ones lack them in GCC 12.
#
# Every program and DLL links with -static: libgcc, libstdc++ and winpthreads go into it, so a zip of the game needs
# no MinGW DLL beside the .exe. Libraries named by full path, such as SDL2's import library libSDL2.dll.a, still link
# to their DLLs; -static only makes the linker take libfoo.a over libfoo.dll.a for a bare -lfoo.
#
# Packages are looked for in the MinGW-w64 system folder and in the folders of CMAKE_PREFIX_PATH (for example the
# prefix that scripts/windows-deps.sh prints), never in the build machine's /usr; programs are the build machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORLUND_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORLUND_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORLUND_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VORLUND_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${VORLUND_MINGW_TRIPLET}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${VORLUND_MINGW_TRIPLET}-ranlib CACHE FILEPATH "Archive indexer")

# No interprocedural register allocation (GCC's -fipa-ra, on from -O2): with it GCC lets a caller keep values in
# registers that the callee of its own file leaves alone, but for a template function that several files compile
# (std::mt19937's refill, say) the linker keeps one file's copy, which may use those registers. On ELF GCC does not
# trust such a copy; for MinGW's COFF it does, and Qt's QRandomGenerator then wrote through a clobbered pointer.
# Everything built with this file (Qt, SDL, GoogleTest and the game) leaves it off.
set(CMAKE_C_FLAGS_INIT "-fno-ipa-ra")
set(CMAKE_CXX_FLAGS_INIT "-fno-ipa-ra")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# The toolchain file is read more than once (also for each try_compile); the list is built anew each time.
set(CMAKE_FIND_ROOT_PATH /usr/${VORLUND_MINGW_TRIPLET})
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# try_compile projects see the same prefixes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_PREFIX_PATH)
