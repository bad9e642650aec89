// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The three parts of keyboard play put together, and the window's keys bound to what they do.
#include "KeyboardPlay.h"

#include "CellCursor.h"
#include "FleetReport.h"
#include "ReaderTexts.h"
#include "ReaderVoice.h"
#include "WindowKeys.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace vorlund {
namespace {

// A key pressed again within a second asks for more, as Orca's own where-am-I gives more on a second press.
class TPressAgain {
public:
    // This press's place in a run of presses each within a second of the last: 1 for a first press.
    int Count()
    {
        count_ = last_.isValid() && last_.elapsed() < 1000 ? count_ + 1 : 1;
        last_.start();
        return count_;
    }

private:
    QElapsedTimer last_;
    int count_ = 0;
};

} // namespace

TKeyboardPlay::TKeyboardPlay(QWidget& window, const TMatchState& match, const TPlayWidgets& widgets)
    : QObject(&window), voice_(std::make_unique<TReaderVoice>(match, *widgets.pages, widgets.areas,
                                                              [this](const QString& text) { emit Told(text); })),
      cursor_(new TCellCursor(match, widgets, *voice_, this)), windowKeys_(new TWindowKeys(window, this))
{
    windowKeys_->Add(Qt::CTRL | Qt::Key_N, [newGame = widgets.newGame, click = widgets.newGameClick] {
        // As the button: only while "Новая игра" is on show.
        if (!newGame->isHidden())
            click();
    });
    // The reader's keys act wherever the focus is in the window, for the player of the tab in front.
    windowKeys_->Add(QKeyCombination(Qt::Key_F1), [this, f1 = std::make_shared<TPressAgain>()] {
        if (f1->Count() > 1) {
            voice_->TellKeys();
            return;
        }
        const int player = voice_->FrontPlayer();
        voice_->Speak(voice_->WhereText(player, cursor_->CursorCell(player), cursor_->ActiveGrid(player)));
    });
    windowKeys_->Add(QKeyCombination(Qt::Key_F2), [this] {
        const QString message = voice_->LastMessage();
        voice_->Speak(message.isEmpty() ? NoMessageCue.String() : message);
    });
    windowKeys_->Add(QKeyCombination(Qt::Key_F3),
                     [this, &match] { voice_->Speak(FleetSummary(FleetCensusOf(match, voice_->FrontPlayer()))); });
    // The cursor's row of the grid it is on, and pressed again within a second its column, and so on in turn.
    windowKeys_->Add(QKeyCombination(Qt::Key_F4), [this, &match, f4 = std::make_shared<TPressAgain>()] {
        const int player = voice_->FrontPlayer();
        const TGridLine line = f4->Count() % 2 == 1 ? TGridLine::Row : TGridLine::Column;
        const TGridCell cell = cursor_->CursorCell(player);
        const TGridSide side = cursor_->ActiveGrid(player);
        // Before any match, as F1: how to start one.
        voice_->Speak(voice_->NoGameYet() ? voice_->WhereText(player, cell, side)
                                          : LineSummary(match, player, side, cell, line));
    });
    windowKeys_->Add(Qt::CTRL | Qt::Key_Q, [&window] { window.close(); });
}

TKeyboardPlay::~TKeyboardPlay() = default;

TGridCell TKeyboardPlay::CursorCell(int player) const
{
    return cursor_->CursorCell(player);
}

TGridSide TKeyboardPlay::ActiveGrid(int player) const
{
    return cursor_->ActiveGrid(player);
}

bool TKeyboardPlay::CursorShown(int player) const
{
    return cursor_->CursorShown(player);
}

QRect TKeyboardPlay::CursorCellRect(int player) const
{
    return cursor_->CursorCellRect(player);
}

void TKeyboardPlay::PaintCursor(int player, QPainter& painter) const
{
    cursor_->PaintCursor(player, painter);
}

void TKeyboardPlay::Tell(const TMatchEvent& event)
{
    voice_->Tell(event);
}

void TKeyboardPlay::MessageWithdrawn(int player)
{
    voice_->MessageWithdrawn(player);
}

void TKeyboardPlay::BoardsDrawn()
{
    cursor_->BoardsDrawn();
}

void TKeyboardPlay::PageShown(int page)
{
    cursor_->PageShown(page);
}

QString TKeyboardPlay::LastMessage() const
{
    return voice_->LastMessage();
}

} // namespace vorlund
