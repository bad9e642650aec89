// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the new-game and game-over dialogs are built on: a fixed dialog with the water picture stretched over it and
// a raised panel that holds their controls.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QDialog;
class QFrame;

namespace vorlund {

class TAnchors;
class TStretchedImage;

// The distance of a dialog's panel from each side of its client area.
inline constexpr int DialogPanelInset = 16;

struct TDialogFrame {
    TStretchedImage* image; // Image1: fills the client area, under everything else
    QFrame* panel;          // Panel0
    TAnchors* anchors;      // keeps the panel's anchored controls in place
};

// Gives the dialog (made with FixedDialogFlags) its title, its fixed client size, the dialogs' font ("MS Sans
// Serif", 13 px) and the button-face background, and makes its picture and, over it, the panel: filled with
// panelColour, at its design size, DialogPanelInset from the top-left corner. The dialog's controls go on the
// panel afterwards, the anchored ones added to `anchors`.
TDialogFrame MakeDialogFrame(QDialog* dialog, const QString& title, QSize clientSize, const QColor& panelColour,
                             QSize panelDesignSize);

// The dialogs' creation handler: the panel inset by DialogPanelInset on every side of the client area, whatever
// size it had in the layout, its anchored controls placed, and the picture read from appDir's "Sys/fon.jpg" (the
// built-in one when that is missing).
void FitDialogFrame(const QDialog* dialog, const TDialogFrame& frame, const QString& appDir);

} // namespace vorlund
