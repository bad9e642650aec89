// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The image control that shows a window's background picture stretched over the whole window.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace vorlund {

// An image control that shows its picture stretched to its whole size, proportions not kept. Created with a
// parent, it fills the parent and follows the parent's resizes, below the parent's other children.
//
// It keeps only the part of the picture that can be seen, as stretched to its current size: the picture itself is
// asked of its source when a new size is first painted and let go once stretched, and what an opaque panel
// covers (SetCoveredBy) is not kept either. While the control is being resized the picture is held, so that a
// window dragged larger is not decoded again at every step; it is let go a moment after the last resize.
class TStretchedImage : public QWidget {
    Q_OBJECT
public:
    using TPictureSource = std::function<QImage()>;

    explicit TStretchedImage(QWidget* parent);

    // The source is asked for the picture each time the control paints at a new size; a null picture shows the
    // built-in texture.
    void SetPictureSource(TPictureSource source);
    // Shows this picture, kept as it is.
    void SetPicture(const QImage& picture);
    // The picture shown, before stretching: asked of the source afresh.
    QImage Picture() const;
    // A sibling above the control that fills its whole background, so that the picture under it never shows:
    // while it is visible, that part of the stretched picture is neither kept nor drawn.
    void SetCoveredBy(QWidget* sibling);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TPiece {
        QRect area; // in the control's coordinates
        QImage picture;
    };
    QRect CoveredArea() const;
    void Stretch(const QRect& covered);

    TPictureSource source_;
    QImage held_;         // the picture, held only while resizes follow each other
    QTimer releaseTimer_; // lets held_ go
    QPointer<QWidget> cover_;
    // The picture scaled to stretchedSize_, without coveredArea_, in pieces that tile the rest; made again when
    // the size or the covered area changes.
    std::vector<TPiece> pieces_;
    QSize stretchedSize_;
    QRect coveredArea_;
};

} // namespace vorlund
