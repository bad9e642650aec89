// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The POSIX form of the session's end: the logout signals, written to a socket that the event loop reads.
#include "platform/SessionEnd.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace vorlund::platform {

namespace {

constexpr int SessionSignals[] = {SIGTERM, SIGHUP, SIGINT};

// [0] is read by the event loop, [1] written by the signal handler; both stay open until the process ends.
int SignalSocket[2] = {-1, -1};

// The first signal that came, or 0.
volatile std::sig_atomic_t FirstSignal = 0;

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

} // namespace

void CatchSessionEnd()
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

const char* SessionEndedEarly()
{
    const int signal = FirstSignal;
    return signal != 0 ? SignalName(signal) : nullptr;
}

void WatchSessionEnd(QObject& owner, TSessionEndHandler onEnd)
{
    if (SignalSocket[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(SignalSocket[0], QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [onEnd = std::move(onEnd)] {
        std::vector<const char*> causes;
        char bytes[64];
        ssize_t got = 0;
        while ((got = read(SignalSocket[0], bytes, sizeof bytes)) > 0) {
            for (ssize_t at = 0; at < got; ++at)
                causes.push_back(SignalName(bytes[at]));
        }
        onEnd(causes);
    });
}

} // namespace vorlund::platform
