// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The program entry: the application, the three windows, the message loop.
#include "BackgroundPicture.h"
#include "FirstFrame.h"
#include "FormFonts.h"
#include "ProgramFolder.h"
#include "ProgramWindows.h"
#include "QtTranslations.h"
#include "SessionEnd.h"
#include "Unit1.h"
#include "settings/SettingsFile.h"
#include "sound/LoadedSoundBackend.h"
#include "sound/SoundModule.h"
#include "ui/render/BoardFonts.h"
#include "ui/render/BoardPainter.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPixmap>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Set once the application object stands and a window system is open.
std::atomic<bool> WindowSystemOpen{false};
// Qt's own handler, which writes to standard error; set before the first thread starts.
std::atomic<QtMessageHandler> QtOwnHandler{nullptr};
// Whether the player asked for messages through Qt's logging rules; read once at start-up.
std::atomic<bool> MessagesAsked{false};
// Qt's messages while it opens the window system, kept until it is known whether that failed. A category name
// belongs to a logging category that lives as long as the program. Any thread may add to them: the lock guards the
// list and the moment the window system is found open.
struct TKeptMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
std::mutex OpeningLock;
QList<TKeptMessage>* OpeningMessages = nullptr;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtOwnHandler.load()(type, context, message);
}

// When Qt cannot open any window system, the player sees Qt's own reasons (no display, a missing plug-in) through
// Qt's own handler, and the program ends with exit code 1 instead of an abort. Otherwise the game prints only what
// it is asked for: its own categories (vorlund.*), which are off unless QT_LOGGING_RULES or QT_LOGGING_CONF turns
// them on, and, with such rules given, Qt's own messages too; notes from the libraries it uses (no sound device,
// say) are not shown to players otherwise. Errors that end the program are always written out. Safe from any thread.
void Messages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!WindowSystemOpen.load(std::memory_order_acquire)) {
        const std::lock_guard lock(OpeningLock);
        if (OpeningMessages != nullptr) {
            if (type != QtFatalMsg) {
                OpeningMessages->append({type, context.category, message});
                return;
            }
            for (const TKeptMessage& kept : std::as_const(*OpeningMessages))
                PassOn(kept.type, QMessageLogContext(nullptr, 0, nullptr, kept.category), kept.text);
            PassOn(QtCriticalMsg, context, message);
            std::_Exit(EXIT_FAILURE);
        }
    }
    // Qt ends the program right after this one; the options are saved first.
    vorlund::SaveOnDisplayLoss(message);
    const bool ownCategory = context.category != nullptr && std::strncmp(context.category, "vorlund.", 8) == 0;
    if (type == QtFatalMsg || ownCategory || MessagesAsked.load(std::memory_order_relaxed))
        PassOn(type, context, message);
}

// The application object stands: the messages kept while it opened the window system are dropped, or with logging
// rules given shown.
void WindowSystemOpened()
{
    const std::lock_guard lock(OpeningLock);
    if (MessagesAsked.load(std::memory_order_relaxed))
        for (const TKeptMessage& kept : std::as_const(*OpeningMessages))
            PassOn(kept.type, QMessageLogContext(nullptr, 0, nullptr, kept.category), kept.text);
    OpeningMessages = nullptr;
    WindowSystemOpen.store(true, std::memory_order_release);
}

// The game's emblem in every size compiled in; the window system picks the size it shows. The pictures are
// read as PNG and nothing else: left to guess, Qt would first load every image plug-in it has.
QIcon GameIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/vorlund/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QImageReader reader(sizes.filePath(size + QStringLiteral("/vorlund.png")), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace vorlund;
    // Before anything else, while the process has one thread: the umask new files get, read once and never
    // changed, and the logout signals, which from now on end the game with exit code 0.
    RememberUmask();
    CatchSessionSignals();
    // The icons live in a static library, whose resources are linked in only when asked for by name.
    Q_INIT_RESOURCE(icons);
    MessagesAsked = qEnvironmentVariableIsSet("QT_LOGGING_RULES") || qEnvironmentVariableIsSet("QT_LOGGING_CONF");
    QList<TKeptMessage> openingMessages;
    OpeningMessages = &openingMessages;
    QtOwnHandler = qInstallMessageHandler(Messages);
    QApplication application(argc, argv);
    WindowSystemOpened();
    InstallQtTranslations(application);
    // Picture files are checked against this before they are decoded; nothing the game shows needs more.
    QImageReader::setAllocationLimit(static_cast<int>(MaxPictureDecodedBytes / (1024 * 1024)));
    const QString appDir = ExecutableFolder();
    PreloadBackgroundPicture(appDir);
    QApplication::setApplicationName(QStringLiteral("Vorlund"));
    QApplication::setApplicationVersion(QStringLiteral(VORLUND_VERSION));
    // The application id: the name of the desktop entry, the icon and the AppStream description, and on Wayland
    // the window's app id, by which the desktop finds the entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("io.github.vorlund.Vorlund"));
    EnsureTahoma();
    EnsureDialogFont();

    TLoadedSoundBackend soundBackend(appDir + QLatin1String(SoundModuleFileName));
    int result = 0;
    {
        TProgramWindows windows(Match, soundBackend, appDir);
        // A logout or a lost display saves the options as the close button does. A logout signal that came before
        // the window is shown ends the game at once with 0, as the close button would: the window, never shown,
        // saves the options as they were at start-up.
        HandleSessionEnd(windows.MainWindow());
        if (SessionEndAsked())
            return 0;
        windows.MainWindow().show();
        // Sound is not needed for the first frame: its libraries load on a worker thread while the window appears.
        // With both sound options off nothing sounds until one is turned on, and they load only then.
        const TSoundOptionBoxes& soundOptions = windows.MainWindow().SoundBoxes;
        if (soundOptions.SeaSoundOn() || soundOptions.ShotSoundOn())
            soundBackend.StartLoading();
        else
            soundBackend.LoadOnFirstUse();
        // What the first frame does not need waits until it is on the screen: the dialogs, which stay hidden until
        // a game asks for them, the window icon, which the desktop may show a moment later, and the shot symbols,
        // which no board shows before the first shot.
        AfterFirstFrame(windows.MainWindow(), [&windows] {
            windows.MakeDialogs();
            QApplication::setWindowIcon(GameIcon());
            PrepareShotMarks();
        });
        result = application.exec();
        qCInfo(vorlund::WindowLog, "the event loop has ended: the game ends with exit code %d", result);
    }
    // The windows are gone and nothing plays any more. The sound device closes and the sound library shuts
    // down here, while the application still exists, waiting at most about 100 ms: a sound server that does
    // not answer never holds up the exit. The sound thread waiting on it is left behind, and the process then
    // ends right after the application's teardown, running no exit-time destructors beside that thread.
    if (!soundBackend.Shutdown())
        EndWithoutExitTimeTeardown(result);
    return result;
}
