// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Saving the options when the session ends under the game: the session's end as the platform layer tells it, a lost
// display through Qt's last message before it ends the program.
#include "ui/SessionEnd.h"

#include "platform/ProcessEnd.h"
#include "platform/SessionEnd.h"
#include "settings/SettingsStorage.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QString>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vorlund {

Q_LOGGING_CATEGORY(WindowLog, "vorlund.window", QtWarningMsg)

namespace {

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

// Lives as the window's child: closes the window and ends the event loops when the session ends; the display-loss
// save forgets the window's options when it goes.
class TSessionEnd : public QObject {
public:
    explicit TSessionEnd(TForm1& window) : QObject(&window)
    {
        KeepForLoss(window.Settings());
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
    ~TSessionEnd() override { KeepForLoss(nullptr); }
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

void SaveOnDisplayLoss(const QString& message)
{
    // Held to the end of the process: Qt may report the loss on two threads at once (the Wayland plug-in's two event
    // threads, the window's), and the second must not end the program while the first still saves.
    OptionsOnLoss().loss.lock();
    std::thread([&message] { SaveAndTell(message); }).join();
    platform::EndProcessAtOnce(EXIT_FAILURE);
}

} // namespace vorlund
