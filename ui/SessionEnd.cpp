// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Saving the options when the session ends under the game: logout signals through a socket read in the event
// loop, a lost display through an exit hook.
#include "ui/SessionEnd.h"

#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <sys/socket.h>
#include <unistd.h>

namespace vorlund {

namespace {

constexpr int SessionSignals[] = {SIGTERM, SIGHUP, SIGINT};

// [0] is read by the event loop, [1] written by the signal handler.
int SignalSocket[2] = {-1, -1};

// The window the exit hook saves; cleared as the window goes.
QPointer<TForm1> WindowToSave;

void OnSessionSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // The socket does not block: with its buffer full a closing is asked for already.
    [[maybe_unused]] const ssize_t written = write(SignalSocket[1], &byte, 1);
    errno = savedErrno;
}

void SetSignalAction(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : SessionSignals)
        sigaction(signal, &action, nullptr);
}

// Runs at exit(): only on the window's own thread, where nothing else can be touching the window meanwhile.
void SaveAtExit()
{
    if (WindowToSave != nullptr && QThread::currentThread() == WindowToSave->thread())
        WindowToSave->SaveOptions();
}

// Lives as the window's child: reads the signal socket, and gives the signals back their default action when
// the window goes.
class TSessionSignals : public QObject {
public:
    explicit TSessionSignals(TForm1& window)
        : QObject(&window), notifier_(SignalSocket[0], QSocketNotifier::Read, this)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [&window] {
            char bytes[64];
            while (read(SignalSocket[0], bytes, sizeof bytes) > 0) {
            }
            window.close();
            QCoreApplication::exit(0);
        });
        SetSignalAction(OnSessionSignal);
    }
    ~TSessionSignals() override { SetSignalAction(SIG_DFL); }

private:
    QSocketNotifier notifier_;
};

} // namespace

void HandleSessionEnd(TForm1& window)
{
    if (SignalSocket[0] < 0 &&
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, SignalSocket) != 0)
        SignalSocket[0] = SignalSocket[1] = -1;
    if (SignalSocket[0] >= 0)
        new TSessionSignals(window);

    static const bool hookInstalled = std::atexit(SaveAtExit) == 0;
    (void)hookInstalled;
    WindowToSave = &window;
}

} // namespace vorlund
