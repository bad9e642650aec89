// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the three windows' layouts share: text colours, the button-face background, raised panels, fixed dialog
// flags, centring on the screen and anchored controls.
#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

class QFrame;

namespace vorlund {

// Gives the widget (a label, say) the text colour.
void SetTextColour(QWidget* widget, QColor colour);

// Gives the widget the system's button-face colour as its background, for it and its children (their
// background and text roles stay those of ordinary window content).
void SetButtonFaceBackground(QWidget* widget);

// A panel with a raised one-pixel bevel, no caption, filled with the colour.
QFrame* MakeRaisedPanel(QWidget* parent, const QColor& colour, const QRect& geometry);

// Window flags of a fixed dialog: a title and a close button, no resizing, no minimise or maximise.
inline constexpr Qt::WindowFlags FixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                                    | Qt::MSWindowsFixedSizeDialogHint;

// Moves a top-level window so that it is centred on its screen, or at the top-left of the screen's available
// area when it does not fit there (FirstWindowPosition).
void CentreOnScreen(QWidget* window);

// Keeps controls at their anchored places when their parent changes size, as the window library does:
// positions are worked out from the size the layout was designed for and each control's design geometry.
class TAnchors : public QObject {
    Q_OBJECT
public:
    enum TKind {
        // Anchored to the bottom only: the distance to the bottom edge stays, and the horizontal centre keeps
        // its relative position in the parent's width.
        BottomOnly,
        // Anchored left, top and right: the control grows and shrinks with the parent's width.
        LeftTopRight,
    };

    TAnchors(QWidget* parent, QSize designSize);

    // Records the control's current geometry as its design geometry and keeps it anchored from now on.
    void Add(QWidget* control, TKind kind);

    // Places every control for the parent's current size. Resizes of a visible parent do this by themselves;
    // a hidden parent gets its resize event only when shown, so whoever resizes it before then calls this.
    void Update();

    // The geometry of a control with design geometry `design` in a parent of size `parentSize`.
    static QRect Place(TKind kind, const QRect& design, QSize designSize, QSize parentSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TEntry {
        QWidget* control = nullptr;
        TKind kind{};
        QRect design;
    };
    QWidget* parent_;
    QSize designSize_;
    std::vector<TEntry> entries_;
};

} // namespace vorlund
