// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The screen reader's notice for each kind of event the match flow reports, worked out from the events alone: the
// flow plays whole steps of both modes against a host that records what it is told, and no label is read.
#include "match/RecordingHost.h"

#include "match/MatchFlow.h"
#include "ui/access/BoardAccessible.h"
#include "ui/access/FleetReport.h"
#include "ui/access/Notices.h"
#include "ui/access/ReaderTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace vorlund {
namespace {

using testing::TRecordingHost;

constexpr int C = 26;

// A legal fleet: the 4-ship and a 3-ship in row 1, the other 3-ship and two 2-ships in row 3, a 2-ship and the
// singles in row 5.
TBoard FixedFleet()
{
    TBoard b{};
    const int cells[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}, {1, 3}, {2, 3}, {3, 3},
                            {5, 3}, {6, 3}, {8, 3}, {9, 3}, {1, 5}, {3, 5}, {5, 5}, {7, 5}, {9, 5}, {10, 5}};
    for (const auto& cell : cells)
        b.at(cell[0], cell[1]) = CellShip;
    return b;
}

// One event as the test names it, and what the reader says for it ("-" for nothing; a result, which only F2
// gives, in brackets).
struct TTold {
    std::string event;
    std::string notice;
    bool operator==(const TTold&) const = default;
};

void PrintTo(const TTold& told, std::ostream* out)
{
    *out << told.event << " -> " << told.notice;
}

std::string KindOf(const TMatchEvent& event)
{
    static const char* const results[] = {"miss", "hit", "sunk"};
    return std::visit(
        [](const auto& e) -> std::string {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, TShotEvent>)
                return std::string(e.ByComputer ? "computer shot " : "shot ") + results[e.Result]
                       + (e.Wins ? " wins" : "");
            else if constexpr (std::is_same_v<T, TFleetRefusedEvent>)
                return "refused " + std::to_string(e.Player);
            else if constexpr (std::is_same_v<T, TFleetPlacedEvent>)
                return "placed " + std::to_string(e.Player);
            else if constexpr (std::is_same_v<T, TPlacingHandedOverEvent>)
                return "placing to " + std::to_string(e.Player);
            else if constexpr (std::is_same_v<T, TTurnPassedEvent>)
                return (e.BattleStarts ? "battle to " : "turn to ") + std::to_string(e.Player);
            else
                return "game over " + std::to_string(e.Winner);
        },
        event);
}

std::vector<TTold> ToldFor(const std::vector<TMatchEvent>& events)
{
    std::vector<TTold> told;
    for (const TMatchEvent& event : events) {
        const auto notice = NoticeFor(event);
        std::string said = notice ? notice->text.toStdString() : "-";
        if (notice && notice->kind == TNotice::TKind::Result)
            said = "[" + said + "]";
        told.push_back({KindOf(event), said});
    }
    return told;
}

// The signs in a text that speech-dispatcher's Russian table reads out as words at Orca's default punctuation
// level ("most"): "Б3: вода" is heard as "Б3 двоеточие вода", "4-палубных" as "4 дефис палубных", ":(" as
// "двоеточие левая круглая". A full stop counts only where no sentence ends ("1.0"). "+" is left out: "Ctrl+N" is
// heard as "Ctrl плюс N", which is how the keys are said.
QString SignsReadOut(const QString& text)
{
    static const QString signs = QStringLiteral(":;()[]{}<>\"\u00AB\u00BB\u201E\u201C\u201D\u2018\u2019-\u2010\u2011"
                                                "\u2013\u2014_|~^\\*/%&@=\u2022");
    QString found;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar ch = text[at];
        const bool endsSentence = ch == QLatin1Char('.') && (at + 1 == text.size() || text[at + 1].isSpace());
        if (signs.contains(ch) || (ch == QLatin1Char('.') && !endsSentence))
            found += ch;
    }
    return found;
}

class ReaderNotices : public ::testing::Test {
protected:
    void SetUp() override
    {
        SeedRandom(20261216);
        SetStartupState(match);
        match.CellSize = C;
    }

    void NewGame(bool vsComputer)
    {
        host.NewGameDialog = [vsComputer](TMatchState& m) {
            m.VsComputer = vsComputer;
            m.PlayerName1 = vsComputer ? QStringLiteral("Игрок") : QStringLiteral("bob");
            m.PlayerName2 = vsComputer ? QStringLiteral("Компьютер") : QStringLiteral("\"Ты\"");
            return true;
        };
        StartNewGame(match, host);
    }

    void Shoot(int player, int column, int row)
    {
        DrawingAreaMouseDown(player, 200 + 12 * C + (column - 1) * C + C / 2, 60 + (row - 1) * C + C / 2, match, ai,
                             host);
    }

    TMatchState match;
    TComputerState ai;
    TRecordingHost host{match};
};

// Two players: the first placer as the match begins, a refusal with its reason, a random fleet, the placing handed
// over, the battle's opening with the name as the screen shows it (Latin letters upper-cased, quotes left out), a
// hit, a sinking, a miss with the turn passed on, the winning shot (the game-over dialog follows) and the result,
// which the dialog speaks and F2 repeats.
TEST_F(ReaderNotices, EachEventOfATwoPlayerMatch)
{
    NewGame(false);
    ConfirmFleet1(match, ai, host);
    AutoPlaceFleetOf(1, match, host);
    match.FleetBoard1 = FixedFleet();
    ConfirmFleet1(match, ai, host);
    match.FleetBoard2 = FixedFleet();
    match.FleetBoard2.at(10, 10) = CellShip;
    ConfirmFleet2(match, host);
    match.FleetBoard2.at(10, 10) = CellEmpty;
    ConfirmFleet2(match, host);
    Shoot(1, 5, 3);
    Shoot(1, 6, 3);
    Shoot(1, 10, 10);
    for (int column = 1; column <= BoardSize; ++column)
        for (int row = 1; row <= BoardSize; ++row)
            if (match.FleetBoard1.at(column, row) == CellShip)
                Shoot(2, column, row);
    ASSERT_TRUE(match.Finished);

    std::vector<TTold> told = ToldFor(host.Events);
    // Player 2's shots before the last: hits and sinkings as player 1's are told.
    const std::vector<TTold> lastTwo(told.end() - 2, told.end());
    told.resize(10);
    EXPECT_EQ(told, (std::vector<TTold>{
                        {"placing to 1", "Расставляет корабли игрок bob"},
                        {"refused 1", "ОШИБКА, нет ни одного корабля"},
                        {"placed 1", "Флот расставлен"},
                        {"placing to 2", "Расставляет корабли игрок Ты"},
                        {"refused 2", "ОШИБКА, однопалубных 5 из 4"},
                        {"battle to 1", "НАЧИНАЕТ ИГРУ игрок BOB"},
                        {"shot hit", "ПОПАЛ! СНОВА ВАШ ХОД!"},
                        {"shot sunk", "УБИЛ!!! СНОВА ВАШ ХОД!"},
                        {"shot miss", "МИМО"},
                        {"turn to 2", "ХОДИТ игрок Ты"},
                    }));
    EXPECT_EQ(lastTwo, (std::vector<TTold>{{"shot sunk wins", "-"}, {"game over 2", "[Победил игрок Ты]"}}));
}

// Against the computer: the battle's first message, the player's miss alone, each shot of the computer by its cell
// and outcome (never the message that restates it), and the turn handed back.
TEST_F(ReaderNotices, EachEventOfATurnOfTheComputer)
{
    NewGame(true);
    match.FleetBoard1 = FixedFleet();
    ConfirmFleet1(match, ai, host);
    int column = 1;
    int row = 1;
    while (match.FleetBoard2.at(column, row) == CellShip)
        column = column % BoardSize + 1, row += column == 1;
    host.Events.clear();
    Shoot(1, column, row);
    ASSERT_TRUE(match.Player1Turn);

    const std::vector<TTold> told = ToldFor(host.Events);
    ASSERT_GE(told.size(), 3U);
    EXPECT_EQ(told.front(), (TTold{"shot miss", "МИМО"}));
    EXPECT_EQ(told.back(), (TTold{"turn to 1", "ХОДИТ игрок Игрок"}));
    const char* const letters[] = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К"};
    const char* const outcomes[] = {"мимо", "попадание", "потоплен"};
    for (std::size_t index = 1; index + 1 < host.Events.size(); ++index) {
        const auto& shot = std::get<TShotEvent>(host.Events[index]);
        EXPECT_TRUE(shot.ByComputer);
        EXPECT_EQ(match.ShotBoard2.at(shot.Cell.column, shot.Cell.row), shot.Result == srMiss ? CellMiss : CellHit);
        EXPECT_EQ(told[index].notice, std::string(letters[shot.Cell.column - 1]) + std::to_string(shot.Cell.row) + " "
                                          + outcomes[shot.Result]);
    }
    EXPECT_EQ(std::get<TShotEvent>(host.Events[host.Events.size() - 2]).Result, srMiss);
}

// A press of Space or Enter that does not act at the cursor's cell tells the cell and what a press there does, or
// why it does nothing, in at most 30 characters; a press that acts is left to the notices of what it did.
TEST_F(ReaderNotices, PressCues)
{
    NewGame(true);
    match.FleetBoard1 = FixedFleet();
    const struct {
        TGridSide side;
        TGridCell cell;
        const char* cue;
        bool acts;
    } placing[] = {
        {TGridSide::Left, {2, 2}, "Б2 вода. Ещё раз ставит", true},
        {TGridSide::Left, {1, 1}, "А1 корабль. Ещё раз убирает", true},
    };
    for (const auto& c : placing) {
        EXPECT_EQ(PressCue(match, 1, c.side, c.cell).toStdString(), c.cue);
        EXPECT_EQ(PressActsAt(match, 1, c.side, c.cell), c.acts) << c.cue;
    }
    ConfirmFleet1(match, ai, host);
    ASSERT_TRUE(match.Fighting);
    int column = 1;
    while (match.FleetBoard2.at(column, 1) == CellShip)
        ++column;
    Shoot(1, column, 1);
    match.ShotBoard1.at(10, 10) = CellMarked;
    const QString missed = CellCoordinate(column, 1);
    const struct {
        TGridCell cell;
        QString cue;
        bool acts;
    } fighting[] = {
        {{column, 2}, CellCoordinate(column, 2) + QStringLiteral(" вода. Ещё раз стреляет"), true},
        {{column, 1}, missed + QStringLiteral(" мимо. Уже стреляли"), false},
        {{10, 10}, QStringLiteral("К10 отмечено. Уже стреляли"), false},
    };
    for (const auto& c : fighting) {
        EXPECT_EQ(PressCue(match, 1, TGridSide::Right, c.cell), c.cue);
        EXPECT_EQ(PressActsAt(match, 1, TGridSide::Right, c.cell), c.acts) << c.cue.toStdString();
        EXPECT_LE(c.cue.size(), 30) << c.cue.toStdString();
    }
    EXPECT_FALSE(PressActsAt(match, 1, TGridSide::Left, {2, 2})) << "the own grid takes no shot";
    match.ShotBoard1.at(10, 9) = CellHit;
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r)
            EXPECT_LE(PressCue(match, 1, TGridSide::Right, {c, r}).size(), 30);

    TMatchState idle;
    SetStartupState(idle);
    EXPECT_EQ(PressCue(idle, 1, TGridSide::Right, {1, 1}), QStringLiteral("А1 вода. Игра не начата"));
    EXPECT_FALSE(PressActsAt(idle, 1, TGridSide::Right, {1, 1}));
    match.Fighting = false;
    match.Finished = true;
    EXPECT_EQ(PressCue(match, 1, TGridSide::Right, {column, 2}),
              CellCoordinate(column, 2) + QStringLiteral(" вода. Игра окончена"));
}

// F4: a row or a column of the grid the cursor is on, as its owner may know it: the cells that are not water by
// state, in the order of each state's first cell, and how many are water.
TEST(LineSummary, RowsAndColumns)
{
    TMatchState match;
    SetStartupState(match);
    match.Finished = false;
    match.Fighting = true;
    match.Player1Turn = true;
    match.Ready1 = match.Ready2 = true;
    match.FleetBoard2.at(3, 3) = match.FleetBoard2.at(4, 3) = CellHit; // В3-Г3, sunk
    match.FleetBoard2.at(9, 6) = CellHit;                              // И6, hit, afloat with И7
    match.FleetBoard2.at(9, 7) = CellShip;
    match.ShotBoard1.at(2, 3) = CellMiss;
    match.ShotBoard1.at(3, 3) = match.ShotBoard1.at(4, 3) = CellHit;
    match.ShotBoard1.at(5, 3) = CellMarked;
    for (int column : {1, 6, 10})
        match.ShotBoard1.at(column, 6) = CellMiss;
    match.ShotBoard1.at(9, 6) = CellHit;
    const struct {
        TGridCell through;
        TGridLine line;
        const char* said;
    } enemy[] = {
        {{2, 3}, TGridLine::Row, "Строка 3. Б мимо, В и Г потоплен, Д отмечено, 6 не стреляно"},
        {{7, 6}, TGridLine::Row, "Строка 6. А, Е и К мимо, И попадание, 6 не стреляно"},
        {{4, 1}, TGridLine::Column, "Столбец Г. 3 потоплен, 9 не стреляно"},
        {{9, 9}, TGridLine::Column, "Столбец И. 6 попадание, 9 не стреляно"},
        {{5, 10}, TGridLine::Row, "Строка 10. 10 не стреляно"},
    };
    for (const auto& c : enemy)
        EXPECT_EQ(LineSummary(match, 1, TGridSide::Right, c.through, c.line).toStdString(), c.said);

    // While placing, the own grid: ships and water.
    match.Fighting = false;
    match.Placing = true;
    match.Ready1 = match.Ready2 = false;
    for (int column : {3, 4, 5})
        match.FleetBoard1.at(column, 5) = CellShip;
    EXPECT_EQ(LineSummary(match, 1, TGridSide::Left, {1, 5}, TGridLine::Row).toStdString(),
              "Строка 5. В, Г и Д корабль, 7 вода");
    EXPECT_EQ(LineSummary(match, 1, TGridSide::Left, {4, 5}, TGridLine::Column).toStdString(),
              "Столбец Г. 5 корабль, 9 вода");
}

// How long a row is as matches go on: after each shot of the player's at random cells, the row shot at, until the
// player has won, in twenty matches against the computer. Half stay within 60 characters.
TEST_F(ReaderNotices, RowLengthsThroughMatches)
{
    std::vector<qsizetype> lengths;
    for (int game = 0; game < 20; ++game) {
        NewGame(true);
        match.FleetBoard1 = FixedFleet();
        ConfirmFleet1(match, ai, host);
        while (match.Fighting) {
            std::vector<TGridCell> free;
            for (int column = 1; column <= BoardSize; ++column)
                for (int row = 1; row <= BoardSize; ++row)
                    if (match.ShotBoard1.at(column, row) == CellEmpty)
                        free.push_back({column, row});
            ASSERT_FALSE(free.empty());
            const TGridCell cell = free[static_cast<std::size_t>(Random(static_cast<int>(free.size())))];
            Shoot(1, cell.column, cell.row);
            lengths.push_back(LineSummary(match, 1, TGridSide::Right, cell, TGridLine::Row).size());
        }
    }
    std::sort(lengths.begin(), lengths.end());
    const qsizetype median = lengths[lengths.size() / 2];
    const qsizetype p90 = lengths[lengths.size() * 9 / 10];
    std::cout << "rows after " << lengths.size() << " shots: median " << median << ", 90% within " << p90
              << ", longest " << lengths.back() << " characters\n";
    EXPECT_LE(median, 60);
}

// Nothing the game words for the reader is heard with a sign read out as a word: every notice of both modes, the
// cells in each state, the answers of F1 and F3, a refused fleet's reasons, the keys. (Orca's own words, and the
// texts on screen that Qt names controls by, are not the game's to word.)
TEST_F(ReaderNotices, NoSignReadOutAsAWord)
{
    QStringList texts;
    const auto noticesOf = [&] {
        for (const TMatchEvent& event : host.Events)
            if (const auto notice = NoticeFor(event))
                texts << notice->text;
        host.Events.clear();
    };
    NewGame(false);
    ConfirmFleet1(match, ai, host);
    match.FleetBoard1 = FixedFleet();
    match.FleetBoard1.at(2, 2) = CellShip; // touching, and a five-cell line
    match.FleetBoard1.at(5, 1) = CellShip;
    ConfirmFleet1(match, ai, host);
    texts << FleetRefusalReason(FleetFaultsOf(match.FleetBoard1));
    match.FleetBoard1 = FixedFleet();
    ConfirmFleet1(match, ai, host);
    match.FleetBoard2 = FixedFleet();
    ConfirmFleet2(match, host);
    Shoot(1, 5, 3);
    Shoot(1, 6, 3);
    Shoot(1, 10, 10);
    texts << FleetSummary(FleetCensusOf(match, 1)) << FleetSummary(FleetCensusOf(match, 2));
    for (int column = 1; column <= BoardSize; ++column)
        for (int row = 1; row <= BoardSize; ++row)
            for (int player : {1, 2})
                for (TGridSide side : {TGridSide::Left, TGridSide::Right})
                    texts << CellAccessibleName(match, player, side, column, row);
    for (int column = 1; column <= BoardSize; ++column)
        for (int row = 1; row <= BoardSize; ++row)
            if (match.FleetBoard1.at(column, row) == CellShip)
                Shoot(2, column, row);
    ASSERT_TRUE(match.Finished);
    noticesOf();
    NewGame(true);
    match.FleetBoard1 = FixedFleet();
    ConfirmFleet1(match, ai, host);
    texts << FleetSummary(FleetCensusOf(match, 1));
    for (int column = 1; column <= BoardSize && !match.Finished; ++column)
        for (int row = 1; row <= BoardSize && !match.Finished; ++row)
            if (match.ShotBoard1.at(column, row) == CellEmpty && match.FleetBoard2.at(column, row) != CellShip)
                Shoot(1, column, row); // misses until the computer wins
    ASSERT_TRUE(match.Finished);
    const auto over = NoticeFor(host.Events.back());
    ASSERT_TRUE(over);
    EXPECT_EQ(over->text, QStringLiteral("ВЫ ПРОИГРАЛИ")) << "the screen's emoticon is left out";
    noticesOf();
    for (int c = 1; c <= BoardSize; ++c)
        texts << PressCue(match, 1, TGridSide::Right, {c, 1}) << PressCue(match, 1, TGridSide::Left, {c, 1})
              << LineSummary(match, 1, TGridSide::Right, {c, c}, TGridLine::Row)
              << LineSummary(match, 2, TGridSide::Left, {c, c}, TGridLine::Column);
    texts << KeysLine << KeysHelp << NoGamePhase.String() + HowToStart << EdgeCue << FleetPlacedCue << NoMessageCue;

    ASSERT_GT(texts.size(), 400);
    for (const QString& text : texts)
        EXPECT_EQ(SignsReadOut(text), QString()) << text.toStdString();
}

} // namespace
} // namespace vorlund
