// The program entry: the application, the three windows, the message loop.
#include "Forms.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "sound/QtSoundBackend.h"
#include "ui/render/BoardFonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace {

// The dialogs' default font ships with Debian's fonts-wine, outside fontconfig's folders.
void EnsureDialogFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    if (QFontDatabase::hasFamily(family))
        return;
    const QString file = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    if (QFile::exists(file))
        QFontDatabase::addApplicationFont(file);
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace vorlund;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorlund"));
    QApplication::setApplicationVersion(QStringLiteral(VORLUND_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("vorlund"));
    EnsureTahoma();
    EnsureDialogFont();

    TQtSoundBackend soundBackend;
    int result = 0;
    {
        TForm1 mainWindow(soundBackend);
        Form1 = &mainWindow;
        TForm2 newGameDialog(Match, &mainWindow);
        Form2 = &newGameDialog;
        TForm3 gameOverDialog(Match, &mainWindow);
        Form3 = &gameOverDialog;
        mainWindow.show();
        result = application.exec();
        Form3 = nullptr;
        Form2 = nullptr;
        Form1 = nullptr;
    }
    return result;
}
