// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The Windows form of the session's end: WM_ENDSESSION as Qt's window procedure hands it to native event filters.
#include "platform/SessionEnd.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>

#include <utility>

#include <windows.h>

namespace vorlund::platform {

namespace {

// Sees every message of the program's windows before Qt handles it. (Qt's own session handling, which would report
// the end as commitDataRequest and aboutToQuit, is left out of a build without its session manager; this works
// either way.) Removes itself from the event dispatcher as it goes.
class TSessionEndFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    TSessionEndFilter(QObject& owner, TSessionEndHandler onEnd) : QObject(&owner), onEnd_(std::move(onEnd))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        // Sent to each of the program's top-level windows; acted on once. wParam FALSE: the end was called off.
        const MSG& msg = *static_cast<const MSG*>(message);
        if (msg.message == WM_ENDSESSION && msg.wParam != FALSE && !ended_) {
            ended_ = true;
            onEnd_({"WM_ENDSESSION"});
        }
        // Qt goes on with the message as it would without the filter.
        return false;
    }

private:
    TSessionEndHandler onEnd_;
    bool ended_ = false;
};

} // namespace

void CatchSessionEnd() {}

const char* SessionEndedEarly()
{
    return nullptr;
}

void WatchSessionEnd(QObject& owner, TSessionEndHandler onEnd)
{
    new TSessionEndFilter(owner, std::move(onEnd));
}

} // namespace vorlund::platform
