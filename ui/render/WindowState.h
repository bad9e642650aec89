// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the main window shows for a match state: captions, visible controls, the shown tab and boards.
#pragma once

#include "match/BoardView.h"
#include "match/MatchState.h"

#include <QString>

namespace vorlund {

struct TWindowState {
    QString LabelU1Caption;
    QString LabelU2Caption;
    QString TabSheet1Caption;
    QString TabSheet2Caption;
    bool NewGameButtonsVisible = false;   // ButtonnewGame1 and ButtonnewGame2
    bool PlacingControls1Visible = false; // LabelNP1, ButtonAR1, ButtonGT1
    bool PlacingControls2Visible = false; // LabelNP2, ButtonAR2, ButtonGT2
    bool TabSheet2Visible = false;
    TShownBoards Shown{};
};

// Everything the window derives from the state on a redraw.
TWindowState WindowStateOf(const TMatchState& state);

} // namespace vorlund
