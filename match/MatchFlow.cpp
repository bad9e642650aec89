// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The flow of a match: it changes the state through the rules and shows each step through the host.
#include "MatchFlow.h"

#include "GameTexts.h"
#include "PlayerSide.h"
#include "ShotFeedback.h"

namespace vorlund {
namespace {

constexpr int PauseAfterPlayerMiss = 700;
constexpr int PauseAfterComputerMiss = 1000;
constexpr int PauseAfterComputerHit = 1500;

void ShowMessage(IMatchHost& host, int player, const QString& text, TColour colour)
{
    host.SetMessageColour(player, colour);
    host.SetMessageText(player, text);
    host.SetMessageVisible(player, true);
}

void EndMatch(TMatchState& match)
{
    match.Placing = false;
    match.Fighting = false;
    match.Finished = true;
}

void StartBattle(TMatchState& match, IMatchHost& host)
{
    match.Placing = false;
    match.Fighting = true;
    match.Finished = false;
    host.ShowPage(PageOfPlayer1);
    match.Player1Turn = true;
    if (match.VsComputer) {
        host.SetMessageColour(1, ColourRed);
        host.SetMessageText(1, YourTurnText);
    } else {
        host.SetMessageColour(1, ColourBlue);
        host.SetMessageText(1, OpeningMessage(match.PlayerName1));
    }
    host.SetMessageText(2, QString());
    host.SetMessageVisible(1, true);
    host.SetMessageVisible(2, true);
    host.Tell(
        TTurnPassedEvent{.Player = 1, .Name = match.PlayerName1, .BattleStarts = true, .VsComputer = match.VsComputer});
}

bool RefuseFleet(const TBoard& fleet, int player, IMatchHost& host)
{
    std::optional<TFleetFaults> faults = FleetFaultsOf(fleet);
    if (!faults)
        return false;
    ShowMessage(host, player, RefusalText, ColourRed);
    host.Tell(TFleetRefusedEvent{.Player = player, .Faults = std::move(*faults)});
    return true;
}

// The placing click on the owner's left grid: toggles one ship cell.
void PlacingClick(int player, int x, int y, TMatchState& match, IMatchHost& host)
{
    const TPlayerSide side = PlayerSide(match, player);
    if (!match.Placing || side.Ready)
        return;
    const auto cell = GridPlaceOf(match, player, TGridSide::Left).CellAt(x, y);
    if (!cell)
        return;
    TCell& code = side.Fleet.at(cell->column, cell->row);
    if (code == CellEmpty)
        code = CellShip;
    else if (code == CellShip)
        code = CellEmpty;
    else
        return;
    host.DrawBoards();
    host.PlayEffect(TEffect::Placing);
}

// Two players: the miss stays on show for the pause, then the other player's tab comes to the front.
void PassTurnAfterMiss(int player, TMatchState& match, IMatchHost& host)
{
    const TPlayerSide next = PlayerSide(match, PlayerSide(match, player).Other);
    ShowMessage(host, player, MissText, ColourRed);
    if (!host.Refresh() || !host.Pause(PauseAfterPlayerMiss))
        return;
    host.FlushMouseInput();
    host.ShowPage(next.Page);
    host.SetMessageColour(next.Player, next.Colour);
    host.SetMessageText(next.Player, TurnMessage(next.Name));
    host.SetMessageText(player, QString());
    host.SetMessageVisible(next.Player, true);
    host.Tell(TTurnPassedEvent{.Player = next.Player, .Name = next.Name});
    if (!host.Refresh())
        return;
    host.FlushMouseInput();
}

void PlayerMisses(int player, TMatchState& match, TComputerState& ai, IMatchHost& host)
{
    match.Player1Turn = player != 1;
    if (player == 1 && match.VsComputer) {
        ShowMessage(host, 1, MissBeforeComputerText, ColourRed);
        if (!host.Refresh() || !host.Pause(PauseAfterPlayerMiss))
            return;
        ComputerTurn(match, ai, host);
        // A turn that handed the shot back has just discarded the mouse input; one that ended otherwise (a win,
        // a closing window) has not.
        if (!match.Player1Turn)
            host.FlushMouseInput();
        return;
    }
    PassTurnAfterMiss(player, match, host);
}

void PlayerHits(int player, TShotResult result, TMatchState& match, IMatchHost& host)
{
    const TPlayerSide shooter = PlayerSide(match, player);
    const TColour colour = player == 1 && match.VsComputer ? ColourBlue : ColourRed;
    ShowMessage(host, player, FeedbackFor(result).PlayerShotText, colour);
    ShowMessage(host, shooter.Other, TurnMessage(shooter.Name), ColourRed);
    host.Refresh();
}

void PlayerWins(int player, TMatchState& match, IMatchHost& host)
{
    EndMatch(match);
    host.DrawBoards();
    if (!host.Refresh())
        return;
    // Against the computer only player 1 can shoot, and wins with a message of its own.
    const TPlayerSide winner = PlayerSide(match, player);
    host.Tell(TGameOverEvent{.Winner = player, .WinnerName = winner.Name, .VsComputer = match.VsComputer});
    host.ShowGameOver(ResultMessage(match.VsComputer, player, winner.Name), winner.Colour);
}

// The shot branch: acts only during the battle, on the shooter's turn, at a cell not yet decided.
void ShotClick(int player, int x, int y, TMatchState& match, TComputerState& ai, IMatchHost& host)
{
    const TPlayerSide side = PlayerSide(match, player);
    if (!match.Fighting || !side.HasTurn())
        return;
    if (player == 2 && match.VsComputer)
        return; // the computer shoots for player 2
    const auto cell = GridPlaceOf(match, player, TGridSide::Right).CellAt(x, y);
    if (!cell)
        return;
    TBoard& record = side.ShotRecord;
    if (record.at(cell->column, cell->row) != CellEmpty)
        return;

    const TShotResult result = FireShot(cell->column, cell->row, record, side.EnemyFleet);
    side.LastShotX = cell->column;
    side.LastShotY = cell->row;
    host.DrawBoards();
    if (!host.Refresh())
        return;
    host.PlayEffect(FeedbackFor(result).Effect);
    const bool wins = result != srMiss && AllShipsSunk(record);
    host.Tell(TShotEvent{.Shooter = player, .Cell = *cell, .Result = result, .Wins = wins});

    if (result == srMiss) {
        PlayerMisses(player, match, ai, host);
    } else if (wins) {
        PlayerWins(player, match, host);
    } else {
        PlayerHits(player, result, match, host);
    }
}

// How the two players' "Готово" differ.
struct TConfirmation {
    int Player;
    // Player 1's message label is hidden; an "ОШИБКА" on player 2's tab stays until the battle starts or the next
    // click hides it.
    bool HidesOwnMessage;
    // Against the computer, player 1's confirmation has the computer prepare and confirm its fleet at once.
    TComputerState* Computer;
};

// "Готово": a fleet that breaks the rules is refused; otherwise the player is ready, and the battle starts once
// both are, or the placing passes to the other player.
void ConfirmFleetOf(const TConfirmation& confirmation, TMatchState& match, IMatchHost& host)
{
    const TPlayerSide side = PlayerSide(match, confirmation.Player);
    const TPlayerSide other = PlayerSide(match, side.Other);
    if (!match.Placing || side.Ready)
        return;
    if (RefuseFleet(side.Fleet, side.Player, host))
        return;
    side.Ready = true;
    if (confirmation.HidesOwnMessage)
        host.SetMessageVisible(side.Player, false);
    if (confirmation.Computer != nullptr) {
        other.Ready = true;
        ComputerPrepare(*confirmation.Computer, other.ShotRecord, other.Fleet);
    }
    if (other.Ready) {
        StartBattle(match, host);
    } else {
        host.ShowPage(other.Page);
        host.Tell(TPlacingHandedOverEvent{.Player = other.Player, .Name = other.Name});
    }
    host.DrawBoards();
}

} // namespace

void StartNewGame(TMatchState& match, IMatchHost& host)
{
    if (!host.ShowNewGameDialog())
        return;
    host.ShowPage(PageOfPlayer1);
    match.Placing = true;
    match.Fighting = false;
    match.Finished = false;
    match.Ready1 = false;
    match.Ready2 = false;
    ClearBoard(match.FleetBoard1);
    ClearBoard(match.ShotBoard1);
    ClearBoard(match.FleetBoard2);
    ClearBoard(match.ShotBoard2);
    match.LastShot1X = 0;
    match.LastShot1Y = 0;
    match.LastShot2X = 0;
    match.LastShot2Y = 0;
    host.DrawBoards();
    host.Tell(TPlacingHandedOverEvent{
        .Player = 1, .Name = match.PlayerName1, .MatchBegins = true, .VsComputer = match.VsComputer});
}

void AutoPlaceFleetOf(int player, TMatchState& match, IMatchHost& host)
{
    // The buttons are shown only while their player places; a stray call outside that changes nothing.
    const TPlayerSide side = PlayerSide(match, player);
    if (!match.Placing || side.Ready)
        return;
    AutoPlaceFleet(side.Fleet);
    host.DrawBoards();
    host.Tell(TFleetPlacedEvent{.Player = player});
}

void ConfirmFleet1(TMatchState& match, TComputerState& ai, IMatchHost& host)
{
    ConfirmFleetOf({.Player = 1, .HidesOwnMessage = true, .Computer = match.VsComputer ? &ai : nullptr}, match, host);
}

void ConfirmFleet2(TMatchState& match, IMatchHost& host)
{
    // Against the computer, player 2's fleet is the computer's own, confirmed with player 1's.
    if (match.VsComputer)
        return;
    ConfirmFleetOf({.Player = 2, .HidesOwnMessage = false, .Computer = nullptr}, match, host);
}

void DrawingAreaMouseDown(int player, int x, int y, TMatchState& match, TComputerState& ai, IMatchHost& host)
{
    host.SetMessageVisible(player, false);
    PlacingClick(player, x, y, match, host);
    ShotClick(player, x, y, match, ai, host);
}

TGridCursor DrawingAreaCursor(int player, int x, int y, const TMatchState& match)
{
    const TConstPlayerSide side = PlayerSide(match, player);
    const bool active = (match.Placing && !side.Ready) || (match.Fighting && side.HasTurn());
    if (!active)
        return TGridCursor::Arrow;
    if (!GridPlaceOf(match, player, match.Fighting ? TGridSide::Right : TGridSide::Left).CellAt(x, y))
        return TGridCursor::Arrow;
    return match.Placing ? TGridCursor::Hand : TGridCursor::Cross;
}

TComputerBoards ComputerBoardsOf(TMatchState& match)
{
    return {match.FleetBoard1, match.ShotBoard2, match.LastShot2X, match.LastShot2Y};
}

void ComputerTurn(TMatchState& match, TComputerState& ai, IMatchHost& host)
{
    if (!match.Player1Turn) {
        for (;;) {
            int column = 0;
            int row = 0;
            const TShotResult result = ComputerShot(ai, ComputerBoardsOf(match), column, row);
            // The engine is back in search mode after a sinking; the water around the ship is marked on the
            // player's own board too.
            if (result == srSunk)
                MarkAroundSunkShip(column, row, match.FleetBoard1);
            const bool wins = result == srSunk && AllShipsSunk(match.ShotBoard2);
            host.DrawBoards();
            host.Tell(
                TShotEvent{.Shooter = 2, .ByComputer = true, .Cell = {column, row}, .Result = result, .Wins = wins});
            if (!host.Refresh())
                return;
            host.FlushMouseInput();
            host.PlayEffect(FeedbackFor(result).Effect);

            if (result == srMiss) {
                ShowMessage(host, 1, FeedbackFor(result).ComputerShotText, ColourRed);
                host.SetMessageText(2, QString());
                if (!host.Refresh() || !host.Pause(PauseAfterComputerMiss))
                    return;
                host.FlushMouseInput();
                host.ShowPage(PageOfPlayer1);
                host.SetMessageColour(1, ColourBlue);
                host.SetMessageText(1, TurnMessage(match.PlayerName1));
                host.SetMessageText(2, QString());
                host.SetMessageVisible(1, true);
                host.Tell(TTurnPassedEvent{.Player = 1, .Name = match.PlayerName1, .VsComputer = true});
                if (!host.Refresh())
                    return;
                break;
            }
            if (wins) {
                EndMatch(match);
                host.DrawBoards();
                if (!host.Refresh())
                    return;
                host.Tell(TGameOverEvent{.Winner = 2, .WinnerName = match.PlayerName2, .VsComputer = true});
                host.ShowGameOver(ResultMessage(true, 2, match.PlayerName2), ColourBlue);
                return;
            }
            ShowMessage(host, 1, FeedbackFor(result).ComputerShotText, ColourRed);
            host.SetMessageText(2, QString());
            if (!host.Refresh() || !host.Pause(PauseAfterComputerHit))
                return;
            host.FlushMouseInput();
        }
    }
    host.FlushMouseInput();
    match.Player1Turn = true;
}

} // namespace vorlund
