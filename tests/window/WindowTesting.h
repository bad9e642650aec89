// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The main window and its dialogs on the offscreen platform: a fresh program folder, a recording sound back end,
// closing modal dialogs from a timer, and pixel positions of grid cells.
#pragma once

#include "computer/Targeting.h"
#include "match/MatchState.h"
#include "sound/SoundBackend.h"
#include "tests/sound/RecordingSoundBackend.h"
#include "ui/ProgramWindows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vorlund::window_testing {

using TRecordingSoundBackend = vorlund::testing::TRecordingSoundBackend;

// What a modal dialog showed when it was closed.
struct TSeenDialog {
    QPointer<QWidget> dialog;
    QString resultText; // Label2 of the game-over dialog
    QColor resultColour;
};

// While it lives, closes every modal dialog that comes up: polls QApplication::activeModalWidget() and runs the
// action, by default a click on the dialog's Button1. Records each dialog it closed.
class TModalCloser {
public:
    using TAction = std::function<void(QWidget* dialog)>;

    explicit TModalCloser(TAction action = ClickButton1) : action_(std::move(action))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    static void ClickButton1(QWidget* dialog)
    {
        if (auto* form2 = qobject_cast<TForm2*>(dialog))
            QTest::mouseClick(form2->Button1, Qt::LeftButton);
        else if (auto* form3 = qobject_cast<TForm3*>(dialog))
            QTest::mouseClick(form3->Button1, Qt::LeftButton);
        else if (auto* other = qobject_cast<QDialog*>(dialog))
            other->reject();
    }

    const std::vector<TSeenDialog>& Seen() const { return seen_; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || busy_)
            return;
        busy_ = true;
        TSeenDialog seen{modal, {}, {}};
        if (auto* form3 = qobject_cast<TForm3*>(modal)) {
            seen.resultText = form3->Label2->text();
            seen.resultColour = form3->Label2->palette().color(QPalette::WindowText);
        }
        seen_.push_back(seen);
        action_(modal);
        busy_ = false;
    }

    TAction action_;
    QTimer timer_;
    std::vector<TSeenDialog> seen_;
    bool busy_ = false;
};

// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

enum class TGrid { Left, Right };

// Cells of a board holding the code, column by column.
inline std::vector<TGridCell> CellsWith(const TBoard& board, TCell code)
{
    std::vector<TGridCell> cells;
    for (int column = 1; column <= BoardSize; ++column)
        for (int row = 1; row <= BoardSize; ++row)
            if (board.at(column, row) == code)
                cells.push_back({column, row});
    return cells;
}

// A water cell of the fleet that the record has not shot at yet.
inline TGridCell FreeWater(const TBoard& fleet, const TBoard& record)
{
    for (const TGridCell& cell : CellsWith(fleet, CellEmpty))
        if (record.at(cell.column, cell.row) == CellEmpty)
            return cell;
    ADD_FAILURE() << "no free water";
    return {1, 1};
}

inline int ShotsOn(const TBoard& record)
{
    return CountCells(record, CellHit) + CountCells(record, CellMiss);
}

// A ship cell with no ship beside it: a one-cell ship.
inline TGridCell SingleCellShip(const TBoard& fleet)
{
    for (const TGridCell& cell : CellsWith(fleet, CellShip)) {
        bool alone = true;
        for (const TCellOffset& offset : NeighbourOffsets) {
            const int column = cell.column + offset.dx;
            const int row = cell.row + offset.dy;
            if (IsOnBoard(column, row) && fleet.at(column, row) == CellShip)
                alone = false;
        }
        if (alone)
            return cell;
    }
    ADD_FAILURE() << "no one-cell ship";
    return {1, 1};
}

// Visible message boxes among the top-level widgets.
inline std::vector<QMessageBox*> VisibleMessageBoxes()
{
    std::vector<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            boxes.push_back(box);
    return boxes;
}

// A throw-away program folder with the main window and both dialogs, set up as the program entry does: the
// match state (the fixture's own) and the computer start from their zero values, then the main window, then the
// dialogs.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() { EXPECT_TRUE(folder.isValid()); }

    ~WindowTest() override { Close(); }

    QString AppDir() const { return folder.path() + QLatin1Char('/'); }
    QString PathOf(const QString& relative) const { return AppDir() + relative; }

    void WriteFile(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = PathOf(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadFile(const QString& relative) const
    {
        QFile file(PathOf(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Sea sound and effects present, so the sea loop starts (the files are never read by the fake back end).
    void WriteSounds() const
    {
        for (const char* name : {"fon1.wav", "set.wav", "mimo.wav", "popal.wav", "potopil.wav"})
            WriteFile(QStringLiteral("Sys/") + QLatin1String(name), "RIFF");
    }

    // Creates and shows the windows; the stored options are applied as the main window is first shown. The
    // program makes the dialogs after the first frame; makeDialogs false leaves them to be made when needed.
    void Open(bool makeDialogs = true)
    {
        Match = TMatchState{};
        Computer = TComputerState{};
        windows = std::make_unique<TProgramWindows>(Match, sound, AppDir());
        if (makeDialogs)
            windows->MakeDialogs();
        window = &windows->MainWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Closes the main window as the user would (the options are saved), then destroys the windows.
    void Close()
    {
        if (window && window->isVisible())
            window->close();
        window = nullptr;
        windows.reset();
    }

    // The centre of cell (column, row) of a grid on a drawing area, in the area's pixels.
    QPoint CellCentre(TGrid grid, int column, int row) const
    {
        const int c = Match.CellSize;
        const int left = GridLeft + (grid == TGrid::Right ? (BoardSize + GridGapCells) * c : 0);
        return {left + (column - 1) * c + c / 2, GridTop + (row - 1) * c + c / 2};
    }

    void ClickCell(TBoardImage* area, TGrid grid, int column, int row) const
    {
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, CellCentre(grid, column, row));
    }

    // "Новая игра" through the dialog: the mode and, for two players, the names are entered as a user would.
    void NewGameThroughDialog(bool twoPlayers, const QString& name1 = {}, const QString& name2 = {})
    {
        TModalCloser closer([&](QWidget* dialog) {
            auto* form2 = qobject_cast<TForm2*>(dialog);
            ASSERT_NE(form2, nullptr);
            QTest::mouseClick(twoPlayers ? form2->RadioButton2 : form2->RadioButton1, Qt::LeftButton);
            if (twoPlayers) {
                form2->Edit1->setText(name1);
                form2->Edit2->setText(name2);
            }
            QTest::mouseClick(form2->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(window->ButtonnewGame1, Qt::LeftButton);
        ASSERT_EQ(closer.Seen().size(), 1U);
        ASSERT_TRUE(Match.Placing);
    }

    QTemporaryDir folder;
    TRecordingSoundBackend sound;
    // The window's match state; in the tests it hides the program-wide one, which no test shares.
    TMatchState Match;
    std::unique_ptr<TProgramWindows> windows;
    TForm1* window = nullptr;
};

} // namespace vorlund::window_testing
