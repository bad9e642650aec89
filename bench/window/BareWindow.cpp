// The floor of a Qt Widgets start-up: an empty window of the game's main window size and nothing else, started
// and measured beside the game (scripts/startup-figures.sh) to show what the game adds to Qt's own cost.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(1082, 655);
    window.show();
    return application.exec();
}
