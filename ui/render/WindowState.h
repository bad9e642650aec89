// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the main window shows for a match state: captions, visible controls, the shown tab and boards.
#pragma once

#include "match/MatchState.h"

#include <QString>

namespace vorlund {

// The board each of the four grids shows. The pointers point into the state they were derived from.
struct TShownBoards {
    const TBoard* LeftU1;  // ImageU1, "МОЙ ФЛОТ"
    const TBoard* RightU1; // ImageU1, "ФЛОТ ПРОТИВНИКА"
    const TBoard* LeftU2;  // ImageU2, "МОЙ ФЛОТ"
    const TBoard* RightU2; // ImageU2, "ФЛОТ ПРОТИВНИКА"
};

struct TWindowState {
    QString LabelU1Caption;
    QString LabelU2Caption;
    QString TabSheet1Caption;
    QString TabSheet2Caption;
    bool NewGameButtonsVisible;  // ButtonnewGame1 and ButtonnewGame2
    bool PlacingControls1Visible; // LabelNP1, ButtonAR1, ButtonGT1
    bool PlacingControls2Visible; // LabelNP2, ButtonAR2, ButtonGT2
    bool TabSheet2Visible;
    TShownBoards Shown;
};

// Which board each grid shows. In a two-player match a confirmed fleet is hidden while the other
// player places, and during the battle no grid shows an unhit ship.
TShownBoards ShownBoardsOf(const TMatchState& state);

// Everything the window derives from the state on a redraw.
TWindowState WindowStateOf(const TMatchState& state);

} // namespace vorlund
