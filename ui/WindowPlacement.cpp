// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Where a window first appears on its screen.
#include "ui/WindowPlacement.h"

namespace vorlund {

QPoint FirstWindowPosition(QSize frame, const QRect& available)
{
    if (frame.width() > available.width() || frame.height() > available.height())
        return available.topLeft();
    return {available.left() + (available.width() - frame.width()) / 2,
            available.top() + (available.height() - frame.height()) / 2};
}

} // namespace vorlund
