// The stretched background image control.
#include "ui/StretchedImage.h"

#include "ui/BackgroundPicture.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace vorlund {

TStretchedImage::TStretchedImage(QWidget* parent)
    : QWidget(parent)
    , picture_(BuiltInBackgroundPicture())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    lower();
}

void TStretchedImage::SetPicture(const QImage& picture)
{
    picture_ = picture.isNull() ? BuiltInBackgroundPicture() : picture;
    stretched_ = QImage();
    update();
}

void TStretchedImage::paintEvent(QPaintEvent* event)
{
    if (stretched_.size() != size())
        stretched_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
