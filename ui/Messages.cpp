// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game's handler of Qt's messages: the opening window system's messages kept, the filter, the display-loss hook.
#include "ui/Messages.h"

#include <cstdlib>
#include <utility>

namespace vorlund {

bool IsMessageShown(QtMsgType type, const char* /*category*/, bool rulesGiven)
{
    return type == QtFatalMsg || rulesGiven;
}

bool IsDisplayLoss(const QString& message)
{
    return message.startsWith(QLatin1String("The X11 connection broke"))
           || message.startsWith(QLatin1String("The Wayland connection"));
}

bool TOpeningMessages::Keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (open_.load(std::memory_order_acquire))
        return false;
    const std::lock_guard lock(lock_);
    if (open_.load(std::memory_order_relaxed))
        return false;
    if (type != QtFatalMsg) {
        kept_.append({type, context.category, message});
        return true;
    }
    WriteKept();
    output_(QtCriticalMsg, context, message);
    std::_Exit(EXIT_FAILURE);
}

void TOpeningMessages::Opened(bool show)
{
    const std::lock_guard lock(lock_);
    if (show)
        WriteKept();
    kept_ = {};
    open_.store(true, std::memory_order_release);
}

void TOpeningMessages::WriteKept()
{
    for (const TKeptMessage& kept : std::as_const(kept_))
        output_(kept.type, QMessageLogContext(nullptr, 0, nullptr, kept.category), kept.text);
}

namespace {

// Qt's own handler, which writes to standard error; set before the first thread starts.
std::atomic<QtMessageHandler> QtOwnHandler{nullptr};
std::atomic<TDisplayLossHook> DisplayLoss{nullptr};
// Whether the player asked for messages through Qt's logging rules; read once at start-up.
std::atomic<bool> RulesGiven{false};

void WriteOut(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtOwnHandler.load()(type, context, message);
}

// Never destroyed: exit-time destructors send messages too.
TOpeningMessages& Opening()
{
    static auto* const opening = new TOpeningMessages(WriteOut);
    return *opening;
}

void Messages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool rulesGiven = RulesGiven.load(std::memory_order_relaxed);
    const bool displayLoss = IsDisplayLoss(message);
    // A display lost while Qt still opens it ends the program as one lost later does.
    if (displayLoss)
        Opening().Opened(rulesGiven);
    if (Opening().Keep(type, context, message))
        return;
    if (IsMessageShown(type, context.category, rulesGiven))
        WriteOut(type, context, message);
    if (displayLoss)
        DisplayLoss.load()(message);
}

} // namespace

void InstallMessageHandler(TDisplayLossHook displayLoss)
{
    RulesGiven = qEnvironmentVariableIsSet("QT_LOGGING_RULES") || qEnvironmentVariableIsSet("QT_LOGGING_CONF");
    DisplayLoss = displayLoss;
    QtOwnHandler = qInstallMessageHandler(Messages);
}

void WindowSystemOpened()
{
    Opening().Opened(RulesGiven.load(std::memory_order_relaxed));
}

} // namespace vorlund
