// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The reader's notices, its memory of the message on show and of the result, and the answers of F1 and F2.
#include "ReaderVoice.h"

#include "BoardAccessible.h"
#include "Notices.h"
#include "ReaderTexts.h"

#include <QApplication>
#include <QTabWidget>

#include <utility>

namespace vorlund {

Q_LOGGING_CATEGORY(AccessLog, "vorlund.access", QtWarningMsg)

TReaderVoice::TReaderVoice(const TMatchState& match, const QTabWidget& pages, std::array<QWidget*, 2> areas,
                           std::function<void(const QString&)> told)
    : match_(match), pages_(pages), areas_(areas), told_(std::move(told))
{
}

int TReaderVoice::FrontPlayer() const
{
    return pages_.currentIndex() == 1 ? 2 : 1;
}

void TReaderVoice::Speak(const QString& text)
{
    qCInfo(AccessLog).noquote() << "notice:" << text;
    told_(text);
    TBoardAccessModel* model = TBoardAccessModel::Of(QApplication::focusWidget());
    if (model == nullptr)
        model = TBoardAccessModel::Of(areas_[FrontPlayer() - 1]);
    if (model != nullptr)
        model->Notify(text);
}

void TReaderVoice::Tell(const TMatchEvent& event)
{
    // A new match: nothing of the last one is on show for F2 any more.
    if (const auto* handed = std::get_if<TPlacingHandedOverEvent>(&event); handed && handed->MatchBegins) {
        onShow_ = {};
        result_.reset();
    }
    const std::optional<TNotice> notice = NoticeFor(event);
    if (!notice)
        return;
    switch (notice->kind) {
    case TNotice::TKind::Result:
        result_ = event;
        return;
    case TNotice::TKind::Message:
        Speak(notice->text);
        onShow_[notice->tab - 1] = event;
        return;
    case TNotice::TKind::Cue:
        Speak(notice->text);
        return;
    }
}

void TReaderVoice::MessageWithdrawn(int player)
{
    onShow_[player - 1].reset();
}

QString TReaderVoice::LastMessage() const
{
    if (result_)
        return NoticeFor(*result_)->text;
    const std::optional<TMatchEvent>& shown = onShow_[FrontPlayer() - 1];
    return shown ? MessageOnShow(*shown, match_) : QString();
}

QString TReaderVoice::WhereText(int player, TGridCell cell, TGridSide side) const
{
    // No match has begun in this run (the state at start-up).
    if (match_.Finished && !match_.Ready1 && !match_.Ready2)
        return NoGamePhase.String() + HowToStart;
    QString turn;
    if (match_.Placing)
        turn = PlacingPhase;
    else if (match_.Fighting)
        turn = match_.Player1Turn == (player == 1) ? YourTurnPhase : OpponentsTurnPhase;
    else
        turn = GameOverPhase;
    return GridTitle(side) + ColumnWord + ColumnLetter(cell.column) + RowWord + QString::number(cell.row)
           + QStringLiteral(", ") + CellStateText(match_, player, side, cell.column, cell.row) + QStringLiteral(". ")
           + turn;
}

void TReaderVoice::TellKeysOnce()
{
    if (std::exchange(keysTold_, true))
        return;
    Speak(KeysLine);
}

} // namespace vorlund
