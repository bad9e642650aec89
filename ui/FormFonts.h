// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The fonts of the windows' controls: pixel-sized fonts and the windows' default face "MS Sans Serif".
#pragma once

#include <QFont>
#include <QString>

namespace vorlund {

// Makes "MS Sans Serif", the windows' default font, available: Debian's fonts-wine keeps it outside
// fontconfig's folders. Needs a QGuiApplication; does nothing when the family is already known.
void EnsureDialogFont();

// A font of the given character height in pixels, unaffected by the screen's resolution.
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

} // namespace vorlund
