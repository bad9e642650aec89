// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// A loadable library that lacks the sound module's entry point.
extern "C" int vorlund_something_else()
{
    return 0;
}
