// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The frame of the two dialogs: made once, and fitted to the client area at their creation.
#include "ui/DialogFrame.h"

#include "ui/BackgroundPicture.h"
#include "ui/FormFonts.h"
#include "ui/FormLayout.h"
#include "ui/StretchedImage.h"

#include <QDialog>
#include <QFrame>

namespace vorlund {

// Builds a dialog in two steps: MakeDialogFrame creates the picture, the panel and its anchors,
// and FitDialogFrame later sizes the panel to the client area and supplies the picture. In
// between, the caller puts the controls on the panel and registers the anchored ones. The anchors
// belong to the panel and the panel to the dialog, so the returned pointers must not be used after
// the dialog is gone.
TDialogFrame MakeDialogFrame(QDialog* dialog, const QString& title, QSize clientSize, const QColor& panelColour,
                             QSize panelDesignSize)
{
    dialog->setWindowTitle(title);
    dialog->setFixedSize(clientSize);
    dialog->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
    SetButtonFaceBackground(dialog);

    TDialogFrame frame{};
    frame.image = new TStretchedImage(dialog);
    frame.panel =
        MakeRaisedPanel(dialog, panelColour, QRect(QPoint(DialogPanelInset, DialogPanelInset), panelDesignSize));
    frame.image->SetCoveredBy(frame.panel);
    frame.anchors = new TAnchors(frame.panel, panelDesignSize);
    return frame;
}

void FitDialogFrame(const QDialog* dialog, const TDialogFrame& frame, const QString& appDir)
{
    frame.panel->setGeometry(DialogPanelInset, DialogPanelInset, dialog->width() - 2 * DialogPanelInset,
                             dialog->height() - 2 * DialogPanelInset);
    frame.anchors->Update();
    // The lambda holds its own copy of appDir, so it stays usable after this call returns.
    frame.image->SetPictureSource([appDir] { return ReadBackgroundPicture(appDir); });
}

} // namespace vorlund
