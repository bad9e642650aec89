// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The sound option boxes: mirroring between the tabs, and the sea and effect switching.
#include "sound/SoundOptions.h"

#include <utility>

namespace vorlund {

TSoundOptionBoxes::TSoundOptionBoxes(TSoundPlayer& player) : m_player(player) {}

bool TSoundOptionBoxes::IsChecked(TSoundBox box) const
{
    return m_checked[static_cast<std::size_t>(box)];
}

// Does nothing when the box already has the value, which is what ends the mirroring between paired
// boxes. Ticking CheckBoxSound1_1 sets CheckBoxSound1, whose handler sets CheckBoxSound1_1 again
// and returns here at once.
void TSoundOptionBoxes::SetChecked(TSoundBox box, bool checked)
{
    bool& state = m_checked[static_cast<std::size_t>(box)];
    if (state == checked)
        return;
    // Stored before the handlers run; otherwise the two boxes of a pair would set each other
    // without end.
    state = checked;
    if (m_view)
        m_view(box, checked);
    switch (box) {
    case TSoundBox::CheckBoxSound1:
        CheckBoxSound1Click();
        break;
    case TSoundBox::CheckBoxSound1_1:
        CheckBoxSound1_1Click();
        break;
    case TSoundBox::CheckBoxSound2:
        CheckBoxSound2Click();
        break;
    case TSoundBox::CheckBoxSound2_2:
        CheckBoxSound2_2Click();
        break;
    }
}

void TSoundOptionBoxes::SetView(TView view)
{
    m_view = std::move(view);
}

// Only this box of the pair drives the sea loop, so a change to either box reaches the player
// once.
void TSoundOptionBoxes::CheckBoxSound1Click()
{
    SetChecked(TSoundBox::CheckBoxSound1_1, IsChecked(TSoundBox::CheckBoxSound1));
    if (IsChecked(TSoundBox::CheckBoxSound1))
        m_player.StartSeaLoop();
    else
        m_player.StopSeaLoop();
}

void TSoundOptionBoxes::CheckBoxSound1_1Click()
{
    SetChecked(TSoundBox::CheckBoxSound1, IsChecked(TSoundBox::CheckBoxSound1_1));
}

void TSoundOptionBoxes::CheckBoxSound2Click()
{
    SetChecked(TSoundBox::CheckBoxSound2_2, IsChecked(TSoundBox::CheckBoxSound2));
    // Ticking plays nothing by itself, it only readies the effects; unticking cuts off an effect
    // only when the player has an effect file name.
    if (IsChecked(TSoundBox::CheckBoxSound2))
        m_player.PrepareEffects();
    else if (!m_player.EffectFileName().isEmpty())
        m_player.StopEffect();
}

void TSoundOptionBoxes::CheckBoxSound2_2Click()
{
    SetChecked(TSoundBox::CheckBoxSound2, IsChecked(TSoundBox::CheckBoxSound2_2));
}

} // namespace vorlund
