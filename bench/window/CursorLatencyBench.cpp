// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Latency of the keyboard cursor on the real main window: from a cursor key pressed on the focused drawing area to
// the end of the area's repaint with the cursor on its new cell, and to the accessibility focus event for that
// cell (what a screen reader's bridge is handed). Usage: window_cursor_latency [--keys N]. The accessibility
// figure needs a platform with accessibility (xcb); offscreen has none and prints the repaint figure only.
#include "BenchSupport.h"

#include "computer/Targeting.h"
#include "match/MatchState.h"
#include "ui/FormFonts.h"
#include "ui/ProgramWindows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/access/KeyboardPlay.h"
#include "ui/render/BoardFonts.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <string>

namespace {

QElapsedTimer Clock;
qint64 FocusEventAt = -1;

void NoteFocusEvent(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && FocusEventAt < 0 && event->accessibleInterface() != nullptr
        && event->accessibleInterface()->role() == QAccessible::Cell)
        FocusEventAt = Clock.nsecsElapsed();
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace vorlund;
    const int keys = bench::CountOption(argc, argv, "--keys", 2000);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    EnsureTahoma();
    EnsureDialogFont();

    QTemporaryDir folder;
    TSilentSoundBackend sound;
    TProgramWindows windows(Match, sound, folder.path());
    windows.MakeDialogs();
    TForm1& window = windows.MainWindow();
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 1;

    // A battle against the computer with player 1 at the keyboard on the right grid.
    bench::StartBattleAgainstComputer(Match);
    window.DrawBoards();
    window.ImageU1->setFocus(Qt::TabFocusReason);

    QAccessible::installUpdateHandler(NoteFocusEvent);
    QAccessible::setActive(true);
    const bool accessible = QAccessible::isActive();
    // Focus on the area was given before the handler was installed; its queued notice is let through first.
    QTest::qWait(50);

    qint64 paintedAt = -1;
    TGridCell expected{1, 1};
    const auto paintCursor = window.ImageU1->PaintOver;
    window.ImageU1->PaintOver = [&](QPainter& painter) {
        paintCursor(painter);
        if (paintedAt < 0 && window.Keyboard().CursorShown(1) && window.Keyboard().CursorCell(1) == expected)
            paintedAt = Clock.nsecsElapsed();
    };

    std::vector<double> toPaint;
    std::vector<double> toEvent;
    int step = 1;
    for (int i = 0; i < keys; ++i) {
        const TGridCell from = window.Keyboard().CursorCell(1);
        if (from.column + step < 1 || from.column + step > BoardSize)
            step = -step;
        expected = {from.column + step, from.row};
        paintedAt = -1;
        FocusEventAt = -1;
        QKeyEvent press(QEvent::KeyPress, step > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        Clock.start();
        QApplication::sendEvent(window.ImageU1, &press);
        while (paintedAt < 0 && Clock.elapsed() < 1000)
            QCoreApplication::processEvents();
        if (paintedAt < 0) {
            std::fprintf(stderr, "the cursor was not repainted within a second\n");
            return 1;
        }
        toPaint.push_back(static_cast<double>(paintedAt) / 1000.0);
        if (accessible && FocusEventAt >= 0)
            toEvent.push_back(static_cast<double>(FocusEventAt) / 1000.0);
        QKeyEvent release(QEvent::KeyRelease, step > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(window.ImageU1, &release);
    }
    std::printf("cursor key to the repainted cursor (%s, %d keys): median %.0f us, 99%% %.0f us, max %.0f us\n",
                qPrintable(QApplication::platformName()), keys, bench::Percentile(toPaint, 0.5),
                bench::Percentile(toPaint, 0.99), bench::Percentile(toPaint, 1.0));
    if (!toEvent.empty())
        std::printf("cursor key to the accessibility focus event of the cell (%d keys): median %.0f us, 99%% %.0f us, "
                    "max %.0f us\n",
                    static_cast<int>(toEvent.size()), bench::Percentile(toEvent, 0.5), bench::Percentile(toEvent, 0.99),
                    bench::Percentile(toEvent, 1.0));
    else
        std::printf("cursor key to the accessibility focus event: not measured (no accessibility on %s)\n",
                    qPrintable(QApplication::platformName()));
    QAccessible::installUpdateHandler(nullptr);
    return 0;
}
