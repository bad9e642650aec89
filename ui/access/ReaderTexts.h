// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The screen reader's own words, defined once: the names of controls that show no text, the states of cells, the
// cues of the keys, and the words of the notices. The game's texts themselves are in match/GameTexts.h.
#pragma once

#include "match/GameTexts.h"

#include <array>

namespace vorlund {

// Accessible names of the controls that show no text of their own, or none that fits.
inline constexpr TText DrawingArea1Name{u"Поле игрока 1"};
inline constexpr TText DrawingArea2Name{u"Поле игрока 2"};
inline constexpr TText PagesName{u"Игроки"};
inline constexpr TText Name1FieldName{u"Имя 1 игрока"};
inline constexpr TText Name2FieldName{u"Имя 2 игрока"};

// The reader's words are written without the signs that speech-dispatcher reads out as words at Orca's default
// punctuation level (colons, semicolons, dashes and hyphens, brackets, quotes; a full stop only where a sentence
// ends): "Б3: вода" is heard as "Б3 двоеточие вода", "4-палубных" as "4 дефис палубных". Commas and full stops
// give the pauses.

// The keys a drawing area's accessible description lists; F1 to F4 act anywhere in the window, are the same in
// every keyboard layout and are no screen reader's default key.
inline constexpr TText KeysHelp{
    u"Клетка стрелками, Home, End, Page Up и Page Down или буквой с номером. Пробел или Enter ставит корабль или "
    u"стреляет. F1 где курсор и чей ход, дважды клавиши. F2 повторяет сообщение. F3 флоты. F4 строка, дважды "
    u"столбец."};

// What the owner of a drawing area may know of a cell.
inline constexpr TText WaterWord{u"вода"};
inline constexpr TText ShipWord{u"корабль"};
inline constexpr TText HitWord{u"попадание"};
inline constexpr TText SunkWord{u"потоплен"};
inline constexpr TText MissWord{u"мимо"};
inline constexpr TText MarkedWord{u"отмечено"};

// The keys that play, at most 100 characters: told when a player first comes to a drawing area other than by a
// click and pauses, and whenever F1 is pressed twice.
inline constexpr TText KeysLine{
    u"Стрелки, буква с номером, пробел ставит или стреляет, F1 где вы, F2 сообщение, F3 флоты, F4 строка."};

// Cues that are not messages of the game.
inline constexpr TText EdgeCue{u"край"};
inline constexpr TText FleetPlacedCue{u"Флот расставлен"};
inline constexpr TText NoMessageCue{u"Сообщений нет"};

// Space or Enter on a drawing area when the press does not act at the cell (the first press of a battle, or of a
// cursor hidden by a click; a cell shot at already; no match on): the cell, then what the next press does there
// or why nothing happened, at most 30 characters ("А1 вода. Ещё раз стреляет").
inline constexpr TText FiresNextCue{u"Ещё раз стреляет"};
inline constexpr TText PlacesNextCue{u"Ещё раз ставит"};
inline constexpr TText RemovesNextCue{u"Ещё раз убирает"};
inline constexpr TText ShotAlreadyCue{u"Уже стреляли"};

// The notices of a match that the screen shows otherwise or not at all.
inline constexpr TText PlacerIntro{u"Расставляет корабли игрок "};
// The result against the computer when it wins: the screen's "ВЫ ПРОИГРАЛИ :(" without the emoticon, which a
// reader reads out as "двоеточие левая круглая".
inline constexpr TText PlayerLosesWords{u"ВЫ ПРОИГРАЛИ"};

// F1: where the cursor is and whose turn it is.
inline constexpr TText ColumnWord{u", столбец "};
inline constexpr TText RowWord{u", строка "};
inline constexpr TText PlacingPhase{u"Расстановка"};
inline constexpr TText YourTurnPhase{u"Ваш ход"};
inline constexpr TText OpponentsTurnPhase{u"Ход соперника"};
inline constexpr TText GameOverPhase{u"Игра окончена"};
inline constexpr TText NoGamePhase{u"Игра не начата"};
// After NoGamePhase, F1's answer before any game.
inline constexpr TText HowToStart{u". Чтобы начать, нажмите Ctrl+N или кнопку Новая игра. F1 дважды называет клавиши."};

// F3 and a refused fleet: the fleets counted by size.
inline constexpr std::array<TText, 4> ShipLengthWords{
    {{u"однопалубных"}, {u"двухпалубных"}, {u"трёхпалубных"}, {u"четырёхпалубных"}}};
inline constexpr TText OfWord{u" из "};
inline constexpr TText CellsPlacedIntro{u"Расставлено клеток "};
inline constexpr TText OwnAfloatIntro{u"Ваши на плаву, "};
inline constexpr TText EnemySunkIntro{u". Потоплено у противника, "};
inline constexpr TText NoneAfloat{u"нет"};
inline constexpr TText NoneSunk{u"ничего"};
inline constexpr TText NoShipAtAll{u"нет ни одного корабля"};
inline constexpr TText TouchingAt{u"касаются у "};
inline constexpr TText LongerThanFourAt{u"длиннее четырёх у "};

// F4: the cursor's row, or pressed again within a second its column: the cells that are not water by state, and
// how many are ("Строка 3. Б мимо, В и Г потоплен, 7 не стреляно").
inline constexpr TText RowIntro{u"Строка "};
inline constexpr TText ColumnIntro{u"Столбец "};
inline constexpr TText AndWord{u" и "};
// The water of the enemy grid: the cells nobody has fired at yet.
inline constexpr TText NotShotWord{u"не стреляно"};

} // namespace vorlund
