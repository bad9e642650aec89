// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Where a window first appears on its screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vorlund {

// The top-left corner for a window frame of the given size: centred in the screen's available area when the
// frame fits it, otherwise at the area's top-left, so that the title bar and its buttons stay on the screen.
QPoint FirstWindowPosition(QSize frame, const QRect& available);

} // namespace vorlund
