// The stretched background image control.
#include "ui/StretchedImage.h"

#include "ui/BackgroundPicture.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <utility>

namespace vorlund {

TStretchedImage::TStretchedImage(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    lower();
}

void TStretchedImage::SetPictureSource(TPictureSource source)
{
    source_ = std::move(source);
    stretched_ = QImage();
    update();
}

void TStretchedImage::SetPicture(const QImage& picture)
{
    SetPictureSource([picture] { return picture; });
}

QImage TStretchedImage::Picture() const
{
    const QImage picture = source_ ? source_() : QImage();
    return picture.isNull() ? BuiltInBackgroundPicture() : picture;
}

void TStretchedImage::paintEvent(QPaintEvent* event)
{
    if (stretched_.size() != size()) {
        stretched_ = QImage(); // let go before the picture is decoded again
        stretched_ = Picture().scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Drawn as an image: turning it into a pixmap first would only copy it once more.
    QPainter painter(this);
    painter.drawImage(event->rect(), stretched_, event->rect());
}

bool TStretchedImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(QRect(QPoint(0, 0), static_cast<QResizeEvent*>(event)->size()));
    return QWidget::eventFilter(watched, event);
}

} // namespace vorlund
