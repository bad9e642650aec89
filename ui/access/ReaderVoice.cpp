// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The reader's notices, its memory of the message on show and of the result, and the answers of F1 and F2.
#include "ReaderVoice.h"

#include "BoardAccessible.h"
#include "Notices.h"
#include "ReaderTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace vorlund {

Q_LOGGING_CATEGORY(AccessLog, "vorlund.access", QtWarningMsg)

// When the keys line is given. A key press makes Orca drop what it is saying and what it has queued, so the line is
// given when the player has paused, and given again at the next pause when a key came while it may still have been
// said; and the game's own notices come first (the start of a placing, a turn of the computer), so a pause counts
// from the last of them. The game cannot hear the reader: the pause and the speaking time are reckoned, not
// observed.
class TKeysLine : public QObject {
public:
    explicit TKeysLine(std::function<void()> tell) : tell_(std::move(tell))
    {
        idle_.setSingleShot(true);
        idle_.setInterval(KeysLineAfterIdle);
        connect(&idle_, &QTimer::timeout, this, [this] {
            offered_ = false;
            ++tellings_;
            told_.start();
            tell_();
        });
        // Every key of the application: a key pressed in a dialog cuts the reader short as well.
        qApp->installEventFilter(this);
    }

    void Offer()
    {
        if (tellings_ > 0 || asked_)
            return;
        offered_ = true;
        idle_.start();
    }

    // The game gave the reader a notice: the pause starts again after it.
    void Spoken()
    {
        if (offered_)
            idle_.start();
    }

    // Given on request: the player knows where to find it.
    void Asked()
    {
        asked_ = true;
        offered_ = false;
        idle_.stop();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            KeyPressed();
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int MostTellings = 3;

    void KeyPressed()
    {
        if (asked_)
            return;
        const bool mayBeCut = told_.isValid() && told_.elapsed() < KeysLineSpeakingTime.count();
        if (offered_ || (mayBeCut && tellings_ < MostTellings)) {
            offered_ = true;
            told_.invalidate();
            idle_.start();
        }
    }

    std::function<void()> tell_;
    QTimer idle_;
    QElapsedTimer told_;
    int tellings_ = 0;
    bool offered_ = false;
    bool asked_ = false;
};

TReaderVoice::TReaderVoice(const TMatchState& match, const QTabWidget& pages, std::array<QWidget*, 2> areas,
                           std::function<void(const QString&)> told)
    : match_(match), pages_(pages), areas_(areas), told_(std::move(told)),
      keysLine_(std::make_unique<TKeysLine>([this] { Speak(KeysLine); }))
{
}

TReaderVoice::~TReaderVoice() = default;

int TReaderVoice::FrontPlayer() const
{
    return pages_.currentIndex() == 1 ? 2 : 1;
}

void TReaderVoice::Speak(const QString& text)
{
    qCInfo(AccessLog).noquote() << "notice:" << text;
    keysLine_->Spoken();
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

bool TReaderVoice::NoGameYet() const
{
    return match_.Finished && !match_.Ready1 && !match_.Ready2;
}

QString TReaderVoice::WhereText(int player, TGridCell cell, TGridSide side) const
{
    if (NoGameYet())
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

void TReaderVoice::OfferKeysLine()
{
    keysLine_->Offer();
}

void TReaderVoice::TellKeys()
{
    keysLine_->Asked();
    Speak(KeysLine);
}

} // namespace vorlund
