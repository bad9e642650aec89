// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The reader's notice for each kind of match event, and the cue of a press that does not act.
#include "Notices.h"

#include "BoardAccessible.h"
#include "FleetReport.h"
#include "ReaderTexts.h"
#include "match/BoardView.h"
#include "match/PlayerName.h"
#include "match/PlayerSide.h"
#include "match/ShotFeedback.h"

namespace vorlund {
namespace {

template <typename... Kinds>
struct TOverloaded : Kinds... {
    using Kinds::operator()...;
};
// Spelled out for compilers without C++20's deduction for aggregates (clang 14, which clang-tidy runs on).
template <typename... Kinds>
TOverloaded(Kinds...) -> TOverloaded<Kinds...>;

// A message of the game on show on the player's tab.
TNotice Message(const QString& text, int tab)
{
    return {.text = SpokenText(text), .kind = TNotice::TKind::Message, .tab = tab};
}

// "ОШИБКА", with the reasons when the fleet has faults.
QString RefusalWords(const std::optional<TFleetFaults>& faults)
{
    if (!faults)
        return RefusalText;
    return RefusalText + (QStringLiteral(", ") + FleetRefusalReason(*faults));
}

// What became of a cell the computer fired at, indexed by TShotResult.
constexpr TText ShotOutcomeWords[3] = {MissWord, HitWord, SunkWord};

std::optional<TNotice> ShotNotice(const TShotEvent& shot)
{
    const TShotResult result = shot.Result <= srSunk ? shot.Result : srMiss;
    // "Д5 попадание": short enough to be heard within the pause that follows the computer's shot (no colon,
    // whose pause a synthesiser would add). The computer's message label restates it and is not told.
    if (shot.ByComputer)
        return Message(CellCoordinate(shot.Cell.column, shot.Cell.row) + QLatin1Char(' ') + ShotOutcomeWords[result],
                       1);
    if (shot.Wins)
        return std::nullopt;
    // A miss is told alone, also against the computer: the computer's shots told right after it say whose turn
    // it is.
    return Message(result == srMiss ? MissText : FeedbackFor(result).PlayerShotText, shot.Shooter);
}

} // namespace

std::optional<TNotice> NoticeFor(const TMatchEvent& event)
{
    return std::visit(
        TOverloaded{
            [](const TShotEvent& shot) { return ShotNotice(shot); },
            // The label shows "ОШИБКА" alone; the reader hears why.
            [](const TFleetRefusedEvent& refused) -> std::optional<TNotice> {
                return Message(RefusalWords(refused.Faults), refused.Player);
            },
            [](const TFleetPlacedEvent& placed) -> std::optional<TNotice> {
                return TNotice{.text = FleetPlacedCue, .kind = TNotice::TKind::Cue, .tab = placed.Player};
            },
            // Against the computer the player is the only one to place.
            [](const TPlacingHandedOverEvent& handed) -> std::optional<TNotice> {
                if (handed.VsComputer)
                    return std::nullopt;
                return Message(PlacerIntro + handed.Name, handed.Player);
            },
            [](const TTurnPassedEvent& turn) -> std::optional<TNotice> {
                if (!turn.BattleStarts)
                    return Message(TurnMessage(turn.Name), turn.Player);
                return Message(turn.VsComputer ? YourTurnText.String() : OpeningMessage(turn.Name), turn.Player);
            },
            [](const TGameOverEvent& over) -> std::optional<TNotice> {
                const bool computerWins = over.VsComputer && over.Winner == 2;
                return TNotice{.text = computerWins
                                           ? PlayerLosesWords.String()
                                           : SpokenText(ResultMessage(over.VsComputer, over.Winner, over.WinnerName)),
                               .kind = TNotice::TKind::Result};
            },
        },
        event);
}

bool PressActsAt(const TMatchState& match, int player, TGridSide side, TGridCell cell)
{
    const TCellView view = CellViewOf(match, player, side, cell.column, cell.row);
    if (match.Fighting)
        return side == TGridSide::Right && PlayerSide(match, player).HasTurn() && view == TCellView::Water;
    return match.Placing && side == TGridSide::Left && !PlayerSide(match, player).Ready
           && (view == TCellView::Water || view == TCellView::Ship);
}

QString PressCue(const TMatchState& match, int player, TGridSide side, TGridCell cell)
{
    const TCellView view = CellViewOf(match, player, side, cell.column, cell.row);
    QString what;
    if (match.Fighting)
        what = view == TCellView::Water ? FiresNextCue : ShotAlreadyCue;
    else if (match.Placing)
        what = view == TCellView::Ship ? RemovesNextCue : PlacesNextCue;
    else
        what = match.Ready1 || match.Ready2 ? GameOverPhase : NoGamePhase;
    return CellAccessibleName(match, player, side, cell.column, cell.row) + QStringLiteral(". ") + what;
}

QString MessageOnShow(const TMatchEvent& event, const TMatchState& match)
{
    if (const auto* refused = std::get_if<TFleetRefusedEvent>(&event))
        return SpokenText(RefusalWords(FleetFaultsOf(PlayerSide(match, refused->Player).Fleet)));
    const std::optional<TNotice> notice = NoticeFor(event);
    return notice ? notice->text : QString();
}

} // namespace vorlund
