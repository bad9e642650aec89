// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The four sound option boxes of the main window and their click handlers, without the widgets.
#pragma once

#include "sound/SoundPlayer.h"

#include <array>
#include <functional>

namespace vorlund {

// The sea option "Звук моря" and the shot-sound option "Звук выстрела" each have a box on both tabs. The values
// keep this order (0 to 3), so a window may index its widgets by them.
enum class TSoundBox {
    CheckBoxSound1,   // "Звук моря", first tab; stored
    CheckBoxSound2,   // "Звук выстрела", first tab; stored
    CheckBoxSound1_1, // mirror of CheckBoxSound1 on the second tab
    CheckBoxSound2_2, // mirror of CheckBoxSound2 on the second tab
};

// Holds the boxes' states (all checked at first) and runs a box's click handler on every change of its
// state, whether a click or the program made it, and only on a change. The mirroring relies on that: a
// handler sets the other box, whose handler sets the first box to the state it already has, and stops.
//
// Binding real check boxes: give SetView a function that sets the widget's state, and connect each
// widget's "toggled" signal (it fires only on a change) to SetChecked for its box. A change the model makes
// reaches the widget through the view; the widget's signal then reports a state the model already holds,
// which runs nothing.
class TSoundOptionBoxes {
public:
    using TView = std::function<void(TSoundBox box, bool checked)>;

    explicit TSoundOptionBoxes(TSoundPlayer& player);

    bool IsChecked(TSoundBox box) const;
    // The box takes the state; on a change the view shows it, then the box's click handler runs.
    void SetChecked(TSoundBox box, bool checked);
    void SetView(TView view);

    bool SeaSoundOn() const { return IsChecked(TSoundBox::CheckBoxSound1); }
    // Read by the window before it plays an effect.
    bool ShotSoundOn() const { return IsChecked(TSoundBox::CheckBoxSound2); }

private:
    void CheckBoxSound1Click();
    void CheckBoxSound1_1Click();
    void CheckBoxSound2Click();
    void CheckBoxSound2_2Click();

    TSoundPlayer& m_player;
    TView m_view;
    std::array<bool, 4> m_checked{true, true, true, true};
};

} // namespace vorlund
