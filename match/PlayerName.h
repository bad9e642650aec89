// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What a typed player name keeps, and how a name is set into a message.
#pragma once

#include <QString>

namespace vorlund {

// The typed name without control characters (line breaks, tabs and the like, Unicode category Cc) and without
// line and paragraph separators (U+2028, U+2029); everything else stays as typed.
QString TypedPlayerName(const QString& typed);

// The name between FIRST STRONG ISOLATE (U+2068) and POP DIRECTIONAL ISOLATE (U+2069): laid out in its own
// direction, it cannot reorder the text around it (a right-to-left override in a name ends with it). Both marks
// are invisible.
QString IsolatedName(const QString& name);

// A message as a screen reader is given it: without the isolate marks that IsolatedName sets, which only
// matter to the layout on screen, and without the quotation marks around a name, which a synthesiser reads out
// as words (about a second per pair).
QString SpokenText(QString message);

} // namespace vorlund
