// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Runs work once a window's first frame has been handed to the window system.
#include "ui/FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace vorlund {
namespace {

class TFirstFrameWatch : public QObject {
public:
    TFirstFrameWatch(QWidget& window, std::function<void()> work) : QObject(&window), work_(std::move(work)) {}

    void Run()
    {
        if (!work_)
            return;
        const std::function<void()> work = std::exchange(work_, nullptr);
        deleteLater();
        work();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The exposure is handled, frame included, before a zero timer started here fires.
        if (event->type() == QEvent::Expose && work_ && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &TFirstFrameWatch::Run);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> work_;
};

} // namespace

void AfterFirstFrame(QWidget& window, std::function<void()> work, std::chrono::milliseconds latest)
{
    auto* watch = new TFirstFrameWatch(window, std::move(work));
    QWindow* handle = window.windowHandle();
    // A platform may expose and paint a window while showing it (Qt's Wayland plug-in can): then the frame is
    // already handed over.
    if (handle != nullptr && handle->isExposed())
        QTimer::singleShot(0, watch, &TFirstFrameWatch::Run);
    else if (handle != nullptr)
        handle->installEventFilter(watch);
    QTimer::singleShot(latest, watch, &TFirstFrameWatch::Run);
}

} // namespace vorlund
