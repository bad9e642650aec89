// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Saving the options when the session ends under the game: logout signals through a socket read in the event
// loop, a lost display through Qt's last message before it ends the program.
#include "ui/SessionEnd.h"

#include "settings/SettingsStorage.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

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

// The stored options of the window, saved when the display goes away; set while the window lives. Never destroyed,
// so that a message at any moment, during the static destruction at exit included, finds them in order.
struct TOptionsOnLoss {
    std::mutex lock; // guards settings
    std::shared_ptr<TSettingsStorage> settings;
    std::mutex loss; // held by the thread that saves and ends the program: a second report waits on it
};

TOptionsOnLoss& OptionsOnLoss()
{
    static auto* const options = new TOptionsOnLoss;
    return *options;
}

void KeepForLoss(std::shared_ptr<TSettingsStorage> settings)
{
    TOptionsOnLoss& options = OptionsOnLoss();
    const std::lock_guard lock(options.lock);
    options.settings = std::move(settings);
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// Saves and tells what was saved. Runs on a thread of its own, so that its lines pass through the message handler
// as any other (inside the handler Qt writes a message raw, with no category and no filter).
void SaveAndTell(const QString& message)
{
    std::shared_ptr<TSettingsStorage> settings;
    {
        TOptionsOnLoss& options = OptionsOnLoss();
        const std::lock_guard lock(options.lock);
        settings = options.settings;
    }
    const QByteArray why = message.toUtf8();
    if (settings == nullptr) {
        qCInfo(WindowLog,
               "the display is gone (%s) before the window was made: nothing to save; the game ends with "
               "exit code 1",
               why.constData());
        return;
    }
    const TOptionsToSave saved = settings->Remembered();
    switch (settings->Save(saved)) {
    case TSaveOutcome::Saved:
        if (saved.windowShown)
            qCInfo(WindowLog,
                   "the display is gone (%s): the options were saved (sea %s, shots %s); the game ends "
                   "with exit code 1",
                   why.constData(), OnOff(saved.sound1Checked), OnOff(saved.sound2Checked));
        else
            qCInfo(WindowLog,
                   "the display is gone (%s) before the window was shown: the options were saved as they "
                   "were at start-up; the game ends with exit code 1",
                   why.constData());
        break;
    case TSaveOutcome::NotSaved:
        qCInfo(WindowLog,
               "the display is gone (%s): the options could not be saved (vorlund.settings tells why); the "
               "game ends with exit code 1",
               why.constData());
        break;
    case TSaveOutcome::SavedBefore:
        qCInfo(WindowLog,
               "the display is gone (%s): the options had been saved already; the game ends with exit "
               "code 1",
               why.constData());
        break;
    }
}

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
        KeepForLoss(window.Settings());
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
    ~TSessionEnd() override { KeepForLoss(nullptr); }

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

void SaveOnDisplayLoss(const QString& message)
{
    // Held to the end of the process: Qt may report the loss on two threads at once (the Wayland plug-in's two event
    // threads, the window's), and the second must not end the program while the first still saves.
    OptionsOnLoss().loss.lock();
    std::thread([&message] { SaveAndTell(message); }).join();
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace vorlund
