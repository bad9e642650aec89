// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The window's captions, visible controls, second tab and shown boards, derived from the match state.
#include "WindowState.h"

namespace vorlund {

TWindowState WindowStateOf(const TMatchState& state)
{
    TWindowState window;
    window.LabelU1Caption = state.PlayerName1;
    window.LabelU2Caption = state.PlayerName2;
    window.TabSheet1Caption = window.LabelU1Caption;
    window.TabSheet2Caption = window.LabelU2Caption;
    window.NewGameButtonsVisible = state.Finished;
    window.PlacingControls1Visible = state.Placing && !state.Ready1;
    window.PlacingControls2Visible = state.Placing && !state.Ready2;
    // Against the computer its fleet and shot record are shown only when no match is running.
    window.TabSheet2Visible = state.VsComputer ? state.Finished : true;
    window.Shown = ShownBoardsOf(state);
    return window;
}

} // namespace vorlund
