// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The floor of a Qt Widgets start-up: an empty window of the game's main window size and nothing else, started
// and measured beside the game (scripts/startup-figures.sh) to show what the game adds to Qt's own cost. With
// the argument --label the window shows one line of text in Qt's default font, the floor of a window that draws
// any text at all (font configuration, matching, glyphs).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(1082, 655);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label = new QLabel(QStringLiteral("Игрок 1"), &window);
        label->move(10, 10);
    }
    window.show();
    return application.exec();
}
