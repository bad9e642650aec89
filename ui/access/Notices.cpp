// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The reader's notice for each kind of match event.
#include "Notices.h"

#include "BoardAccessible.h"
#include "FleetReport.h"
#include "ReaderTexts.h"
#include "match/PlayerName.h"
#include "match/ShotFeedback.h"

namespace vorlund {
namespace {

template <typename... Kinds>
struct TOverloaded : Kinds... {
    using Kinds::operator()...;
};

TNotice Message(const QString& text)
{
    return {SpokenText(text), true};
}

// What became of a cell the computer fired at, indexed by TShotResult.
constexpr TText ShotOutcomeWords[3] = {MissWord, HitWord, SunkWord};

std::optional<TNotice> ShotNotice(const TShotEvent& shot)
{
    const TShotResult result = shot.Result <= srSunk ? shot.Result : srMiss;
    // "Д5 попадание": short enough to be heard within the pause that follows the computer's shot (no colon,
    // whose pause a synthesiser would add). The computer's message label restates it and is not told.
    if (shot.ByComputer)
        return Message(CellCoordinate(shot.Cell.column, shot.Cell.row) + QLatin1Char(' ')
                       + ShotOutcomeWords[result]);
    if (shot.Wins)
        return std::nullopt;
    // A miss is told alone, also against the computer: the computer's shots told right after it say whose turn
    // it is.
    return Message(result == srMiss ? MissText : FeedbackFor(result).PlayerShotText);
}

} // namespace

std::optional<TNotice> NoticeFor(const TMatchEvent& event)
{
    return std::visit(
        TOverloaded{
            [](const TShotEvent& shot) { return ShotNotice(shot); },
            // The label shows "ОШИБКА" alone; the reader hears why.
            [](const TFleetRefusedEvent& refused) -> std::optional<TNotice> {
                return Message(RefusalText + (QStringLiteral(": ") + FleetRefusalReason(refused.Faults)));
            },
            [](const TFleetPlacedEvent&) -> std::optional<TNotice> { return Message(FleetPlacedCue); },
            [](const TPlacingHandedOverEvent& handed) -> std::optional<TNotice> {
                return Message(PlacerIntro + handed.Name);
            },
            [](const TTurnPassedEvent& turn) -> std::optional<TNotice> {
                if (!turn.BattleStarts)
                    return Message(TurnMessage(turn.Name));
                return Message(turn.VsComputer ? YourTurnText.String() : OpeningMessage(turn.Name));
            },
            [](const TGameOverEvent&) -> std::optional<TNotice> { return std::nullopt; },
        },
        event);
}

} // namespace vorlund
