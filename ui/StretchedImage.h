// The image control that shows a window's background picture stretched over the whole window.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace vorlund {

// An image control that shows its picture stretched to its whole size, proportions not kept. Created with a
// parent, it fills the parent and follows the parent's resizes, below the parent's other children.
//
// It keeps only the picture as stretched to its current size: the picture itself is asked of its source when
// a new size is first painted and let go once stretched, so a window holds one copy of its background, at the
// size it is drawn.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPictureSource source_;
    QImage stretched_; // the picture scaled to the current size; made again when the size changes
};

} // namespace vorlund
