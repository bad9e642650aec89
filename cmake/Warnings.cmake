# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The compiler warnings every target of the tree is built with, as errors unless VORLUND_WERROR is turned off (a
# packager building with another compiler may do so; the developers' builds and CI keep it on).
option(VORLUND_WERROR "Treat compiler warnings as errors" ON)

set(VORLUND_WARNINGS
  -Wall -Wextra
  # Names that hide others, and conversions that can change a value: the faults they find are silent at run time.
  -Wshadow -Wconversion -Wold-style-cast -Wcast-qual
  # Classes used through a base, and overloads that an override hides.
  -Wnon-virtual-dtor -Woverloaded-virtual
  -Wformat=2 -Wundef -Wduplicated-cond -Wlogical-op -Wimplicit-fallthrough -Wextra-semi)
# Left out: -Wsign-conversion (every index into a standard container), -Wnull-dereference (its findings come and go
# with the optimiser's inlining) and -Wuseless-cast (a cast that Linux's 64-bit long needs is useless on Windows).
add_compile_options(${VORLUND_WARNINGS})
if(VORLUND_WERROR)
  add_compile_options(-Werror)
endif()
