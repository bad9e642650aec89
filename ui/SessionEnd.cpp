// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Saving the options when the session ends under the game: the session's end as the platform layer tells it, a lost
// display through Qt's last message before it ends the program.
#include "ui/SessionEnd.h"

#include "platform/SessionEnd.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

namespace vorlund {

Q_LOGGING_CATEGORY(WindowLog, "vorlund.window", QtWarningMsg)

namespace {

// The window saved when the display goes away; cleared as the window goes. Plain and trivially destroyed, so that a
// message at any moment, during the static destruction at exit included, finds it in order.
std::atomic<TForm1*> WindowToSave{nullptr};

// Lives as the window's child: closes the window and ends the event loops when the session ends; the display-loss
// save forgets the window when it goes.
class TSessionEnd : public QObject {
public:
    explicit TSessionEnd(TForm1& window) : QObject(&window)
    {
        WindowToSave = &window;
        platform::WatchSessionEnd(*this, [&window](const std::vector<const char*>& causes) {
            for (const char* cause : causes)
                qCInfo(WindowLog,
                       "%s received: the window closes and saves the options as the close button "
                       "does; exit code 0",
                       cause);
            window.close();
            QCoreApplication::exit(0);
        });
    }
    ~TSessionEnd() override { WindowToSave = nullptr; }
};

} // namespace

bool SessionEndAsked()
{
    const char* cause = platform::SessionEndedEarly();
    if (cause != nullptr)
        qCInfo(WindowLog,
               "%s received before the window was shown: the game ends with exit code 0, the options "
               "as they were at start-up",
               cause);
    return cause != nullptr;
}

void HandleSessionEnd(TForm1& window)
{
    new TSessionEnd(window);
}

bool SaveOnDisplayLoss(const QString& message)
{
    if (!message.startsWith(QLatin1String("The X11 connection broke"))
        && !message.startsWith(QLatin1String("The Wayland connection")))
        return false;
    // Only on the window's own thread, where nothing else can be touching the window meanwhile.
    TForm1* const window = WindowToSave.load();
    if (window != nullptr && QThread::currentThread() == window->thread()) {
        qCInfo(WindowLog, "the display is gone (%s): the options are saved before Qt ends the game with exit code 1",
               qUtf8Printable(message));
        window->SaveOptions();
    }
    return true;
}

} // namespace vorlund
