// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The program entry: the application, the three windows, the message loop.
#include "BackgroundPicture.h"
#include "FirstFrame.h"
#include "FormFonts.h"
#include "Messages.h"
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
#include <QPixmap>

namespace {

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
    // A lost display saves the options before Qt ends the program.
    InstallMessageHandler(SaveOnDisplayLoss);
    QApplication application(argc, argv);
    WindowSystemOpened();
    // Gone before the application, which alone can take them off.
    const std::unique_ptr<TQtTranslations> translations = InstallQtTranslations(application);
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
