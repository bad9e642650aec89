// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The stretched background image control.
#include "ui/StretchedImage.h"

#include "ui/BackgroundPicture.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include <utility>

namespace vorlund {

namespace {

// How long the picture is held after a resize: longer than the pause between two steps of a drag.
constexpr int ResizeHoldMs = 1000;

} // namespace

TStretchedImage::TStretchedImage(QWidget* parent) : QWidget(parent)
{
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(ResizeHoldMs);
    connect(&releaseTimer_, &QTimer::timeout, this, [this] { held_ = QImage(); });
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
    held_ = QImage();
    pieces_.clear();
    stretchedSize_ = QSize();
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

void TStretchedImage::SetCoveredBy(QWidget* sibling)
{
    cover_ = sibling;
    update();
}

QRect TStretchedImage::CoveredArea() const
{
    if (cover_ == nullptr || cover_->parentWidget() != parentWidget() || !cover_->isVisible()
        || !cover_->autoFillBackground())
        return {};
    return cover_->geometry().translated(-pos()) & rect();
}

void TStretchedImage::Stretch(const QRect& covered)
{
    pieces_.clear(); // let go before the picture is decoded again
    if (held_.isNull())
        held_ = Picture();
    const QImage whole = held_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The first stretch lets the picture go at once; a later one is a resize, which may be followed by more.
    if (stretchedSize_.isValid())
        releaseTimer_.start();
    else
        held_ = QImage();
    for (const QRect& area : QRegion(rect()) - covered)
        pieces_.push_back({area, covered.isEmpty() ? whole : whole.copy(area)});
    stretchedSize_ = size();
    coveredArea_ = covered;
}

void TStretchedImage::paintEvent(QPaintEvent* event)
{
    const QRect covered = CoveredArea();
    if (stretchedSize_ != size() || coveredArea_ != covered)
        Stretch(covered);
    // Drawn as images: turning them into pixmaps first would only copy them once more.
    QPainter painter(this);
    for (const TPiece& piece : pieces_) {
        const QRect area = piece.area & event->rect();
        if (!area.isEmpty())
            painter.drawImage(area, piece.picture, area.translated(-piece.area.topLeft()));
    }
}

bool TStretchedImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(QRect(QPoint(0, 0), static_cast<QResizeEvent*>(event)->size()));
    return QWidget::eventFilter(watched, event);
}

} // namespace vorlund
