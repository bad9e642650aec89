// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game's own object of the logging category vorlund.sound; the sound module has one of its own of that name.
#pragma once

#include <QLoggingCategory>

namespace vorlund {

// Why the sound is silent, silent unless QT_LOGGING_RULES turns it on ("vorlund.sound=true" or "vorlund.*=true").
Q_DECLARE_LOGGING_CATEGORY(SoundLog)

} // namespace vorlund
