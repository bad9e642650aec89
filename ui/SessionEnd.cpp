// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Saving the options when the session ends under the game: logout signals through a socket read in the event
// loop, a lost display through Qt's last message before it ends the program.
#include "ui/SessionEnd.h"

#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace vorlund {

Q_LOGGING_CATEGORY(WindowLog, "vorlund.window", QtWarningMsg)

namespace {

constexpr int SessionSignals[] = {SIGTERM, SIGHUP, SIGINT};

// [0] is read by the event loop, [1] written by the signal handler; both stay open until the process ends.
int SignalSocket[2] = {-1, -1};

// The first signal that came, or 0.
volatile std::sig_atomic_t FirstSignal = 0;

// The window saved when the display goes away; cleared as the window goes. Plain and trivially destroyed, so that a
// message at any moment, during the static destruction at exit included, finds it in order.
std::atomic<TForm1*> WindowToSave{nullptr};

void OnSessionSignal(int signal)
{
    const int savedErrno = errno;
    if (FirstSignal == 0)
        FirstSignal = signal;
    const char byte = static_cast<char>(signal);
    // The socket does not block: with its buffer full a closing is asked for already.
    if (SignalSocket[1] >= 0) [[maybe_unused]]
        const ssize_t written = write(SignalSocket[1], &byte, 1);
    errno = savedErrno;
}

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGINT:
        return "SIGINT";
    default:
        return "a signal";
    }
}

// Lives as the window's child: reads the signal socket, closes the window and ends the event loops; the display-loss
// save forgets the window when it goes.
class TSessionEnd : public QObject {
public:
    explicit TSessionEnd(TForm1& window) : QObject(&window)
    {
        WindowToSave = &window;
        if (SignalSocket[0] < 0)
            return;
        notifier_ = new QSocketNotifier(SignalSocket[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [&window] {
            char bytes[64];
            ssize_t got = 0;
            while ((got = read(SignalSocket[0], bytes, sizeof bytes)) > 0) {
                for (ssize_t at = 0; at < got; ++at)
                    qCInfo(WindowLog,
                           "%s received: the window closes and saves the options as the close button "
                           "does; exit code 0",
                           SignalName(bytes[at]));
            }
            window.close();
            QCoreApplication::exit(0);
        });
    }
    ~TSessionEnd() override { WindowToSave = nullptr; }

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace

void CatchSessionSignals()
{
    if (SignalSocket[0] >= 0)
        return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, SignalSocket) != 0)
        SignalSocket[0] = SignalSocket[1] = -1;
    // Kept for the rest of the process: once the first signal is handled, later ones find the close under way.
    struct sigaction action {};
    action.sa_handler = OnSessionSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : SessionSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (const int signal : SessionSignals)
        sigaction(signal, &action, nullptr);
}

bool SessionEndAsked()
{
    const int signal = FirstSignal;
    if (signal != 0)
        qCInfo(WindowLog,
               "%s received before the window was shown: the game ends with exit code 0, the options "
               "as they were at start-up",
               SignalName(signal));
    return signal != 0;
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
