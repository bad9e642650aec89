// The image control that shows a window's background picture stretched over the whole window.
#pragma once

#include <QImage>
#include <QWidget>

namespace vorlund {

// An image control that shows its picture stretched to its whole size, proportions not kept. Created with a
// parent, it fills the parent and follows the parent's resizes, below the parent's other children.
class TStretchedImage : public QWidget {
    Q_OBJECT
public:
    explicit TStretchedImage(QWidget* parent);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
    QImage stretched_; // picture_ scaled to the current size; rebuilt when the size changes
};

} // namespace vorlund
