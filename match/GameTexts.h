// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Every text the game shows to its players, defined once: the messages of a match, the names it starts with, the
// captions of the windows and dialogs, the grids' titles and column letters, and the rules column. The code that
// shows a text refers to it here; the screen reader's own words live beside its code (ui/access/ReaderTexts.h).
#pragma once

#include "rules/board.h"

#include <QString>

#include <array>

namespace vorlund {

// A text of the game: UTF-16 data that becomes a QString where it is shown.
struct TText {
    const char16_t* text;

    QString String() const { return QString::fromUtf16(text); }
    operator QString() const { return String(); }
    friend QString operator+(TText left, const QString& right) { return left.String() + right; }
    friend QString operator+(const QString& left, TText right) { return left + right.String(); }
};

// The messages of a match (the message labels and the game-over line).
inline constexpr TText YourTurnText{u"ВАШ ХОД"};
inline constexpr TText RefusalText{u"ОШИБКА"};
inline constexpr TText MissText{u"МИМО"};
// The player's miss against the computer, shown while the computer's turn begins.
inline constexpr TText MissBeforeComputerText{u"МИМО. Ходит компьютер."};
inline constexpr TText PlayerHitText{u"ПОПАЛ! СНОВА ВАШ ХОД!"};
inline constexpr TText PlayerSunkText{u"УБИЛ!!! СНОВА ВАШ ХОД!"};
inline constexpr TText ComputerMissText{u"Компьютер промазал..."};
inline constexpr TText ComputerHitText{u"ПОПАЛИ в ваш корабль! Компьютер снова ходит!"};
inline constexpr TText ComputerSunkText{u"УБИЛИ ваш корабль! Компьютер снова ходит!"};
inline constexpr TText PlayerWinsText{u"ВЫ ПОБЕДИЛИ!"};
inline constexpr TText PlayerLosesText{u"ВЫ ПРОИГРАЛИ :("};

// The messages that name a player: each text below + the name in quotation marks.
inline constexpr TText TurnIntro{u"ХОДИТ игрок "};
inline constexpr TText WinnerIntro{u"Победил игрок "};
inline constexpr TText OpeningIntro{u"НАЧИНАЕТ ИГРУ игрок "};

// "ХОДИТ игрок \"" + name + "\"".
QString TurnMessage(const QString& name);
// "Победил игрок \"" + name + "\"".
QString WinnerMessage(const QString& name);
// "НАЧИНАЕТ ИГРУ игрок \"" + the name with its Latin letters a-z upper-cased + "\"".
QString OpeningMessage(const QString& name);
// The game-over line: "ВЫ ПОБЕДИЛИ!" or "ВЫ ПРОИГРАЛИ :(" against the computer (player 2), else the winner's
// WinnerMessage.
QString ResultMessage(bool vsComputer, int winner, const QString& winnerName);

// The players' names: at start-up, against the computer, and the new-game dialog's first texts.
inline constexpr TText StartupName1{u"Игрок 1"};
inline constexpr TText StartupName2{u"Игрок 2"};
inline constexpr TText PlayerNameVsComputer{u"Игрок"};
inline constexpr TText ComputerName{u"Компьютер"};
inline constexpr TText FirstTypedName1{u"Я"};
inline constexpr TText FirstTypedName2{u"Ты"};

// The main window.
inline constexpr TText MainWindowTitle{u"Vorlund 1.0"};
inline constexpr TText SettingsErrorTitle{u"Vorlund"};
inline constexpr TText NameLabel1Caption{u"ИГРОК 1"};
inline constexpr TText NameLabel2Caption{u"ИГРОК 2"};
inline constexpr TText SeaSoundCaption{u"Звук моря"};
inline constexpr TText ShotSoundCaption{u"Звук выстрела"};
inline constexpr TText AutoPlaceCaption{u"Авторасстановка"};
inline constexpr TText ReadyCaption{u"Готово"};
inline constexpr TText NewGameCaption{u"Новая игра"};
// The placing hints of the two tabs differ only in the order of two words near the end.
inline constexpr TText PlacingHint1{
    u"Расставьте корабли кликая мышью на клетках. После завершения расстановки нажмите кнопку \"Готово\". "
    u"Если играют двое игроков, то пока один расставляет свои корабли, то другой не должен смотреть на экран."};
inline constexpr TText PlacingHint2{
    u"Расставьте корабли кликая мышью на клетках. После завершения расстановки нажмите кнопку \"Готово\". "
    u"Если играют двое игроков, то пока один расставляет свои корабли, то другой должен не смотреть на экран."};

// The drawing areas: the grids' titles, the column letters (there is no "Й") and the rules column, line by line.
// A cell of the grids is twice as wide as this letter in bold 9-point Tahoma.
inline constexpr TText CellMeasureLetter{u"Ж"};
inline constexpr TText MyFleetTitle{u"МОЙ ФЛОТ"};
inline constexpr TText EnemyFleetTitle{u"ФЛОТ ПРОТИВНИКА"};
inline constexpr std::array<TText, BoardSize> ColumnLetters{
    {{u"А"}, {u"Б"}, {u"В"}, {u"Г"}, {u"Д"}, {u"Е"}, {u"Ж"}, {u"З"}, {u"И"}, {u"К"}}};
inline constexpr std::array<TText, 18> RulesLines{{
    {u"Разместите на поле"},
    {u"ваши 10 кораблей:"},
    {u"1 x 4-х палубный"},
    {u"2 x 3-х палубных"},
    {u"3 x 2-х палубных"},
    {u"4 x 1-но палубных"},
    {u"Внимание! Нельзя "},
    {u"располагать корабль"},
    {u"рядом с другим, то"},
    {u"есть вокруг корабля"},
    {u"на 1 клетку не должно"},
    {u"быть другого. Нельзя"},
    {u"располагать корабль по"},
    {u"диагонали, а только по"},
    {u"вертикали или горизон-"},
    {u"тали. Корабль должен"},
    {u"быть прямой, толщиной"},
    {u"в одну клетку."},
}};

// The letter of a column 1..10; empty outside the grid.
QString ColumnLetter(int column);
// The rules column as one text, its lines joined (a word split over two lines whole again).
QString RulesColumnText();

// The new-game dialog.
inline constexpr TText NewGameTitle{u"Новая игра"};
inline constexpr TText ModeGroupTitle{u" Режим игры "};
inline constexpr TText VsComputerChoice{u"Игрок - Компьютер"};
inline constexpr TText TwoPlayersChoice{u"Игрок 1 - Игрок 2"};
inline constexpr TText Name1Caption{u"Имя 1 игрока:"};
inline constexpr TText Name2Caption{u"Имя 2 игрока:"};
inline constexpr TText StartGameCaption{u"НАЧАТЬ ИГРУ"};

// The game-over dialog; its result line reads the design's caption until a match ends.
inline constexpr TText GameOverTitle{u"Конец игры"};
inline constexpr TText GameOverHeading{u"КОНЕЦ ИГРЫ"};
inline constexpr TText GameOverFirstResult{u"Победил игрок \"Игрок 1\""};
inline constexpr TText OkCaption{u"\u041E\u041A"}; // "ОК" in Cyrillic letters

} // namespace vorlund
