// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The drawing areas for a screen reader: each area's two grids as groups of 100 cells named by coordinate and state,
// and a status line whose notices a reader speaks as they come.
#pragma once

#include "match/GameTexts.h"
#include "match/MatchState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <vector>

class QAccessibleInterface;

namespace vorlund {

QString GridTitle(TGridSide side);
// "Б3" for column 2, row 3.
QString CellCoordinate(int column, int row);

// What the owner of a drawing area may know of one cell of one of its grids, in words: "вода", "корабль",
// "попадание", "потоплен", "мимо", "отмечено". The words of the grid's view (TGridView), which the painter draws
// from as well: a ship revealed at the end of a match is "корабль".
QString CellStateText(const TMatchState& state, int player, TGridSide side, int column, int row);
// "Б3 мимо".
QString CellAccessibleName(const TMatchState& state, int player, TGridSide side, int column, int row);

// Where a drawing area's keyboard cursor stands; the keyboard controller answers for it.
class ICursorSource {
public:
    virtual ~ICursorSource() = default;
    virtual TGridCell CursorCell(int player) const = 0;
    virtual TGridSide ActiveGrid(int player) const = 0;
};

// The accessible children of one drawing area: its two grids (100 cells each, row by row), its status line and
// its rules column.
// The grids are sections, not tables: a screen reader reads a whole table row whenever the focus changes row, and
// each move is to speak its one cell. The cell's name carries its column letter and row number.
// The model lives as a child of the area; the interfaces belong to Qt's accessibility cache, which outlives the
// area, so they check that the area still exists before they answer.
class TBoardAccessModel : public QObject {
    Q_OBJECT
public:
    // `pages` and `page`: the tab that shows the area; a hidden tab tells coordinates only.
    TBoardAccessModel(QWidget* area, int player, const ICursorSource& cursor, const TMatchState& match,
                      const QTabWidget* pages, int page);
    ~TBoardAccessModel() override;

    // Makes Qt build drawing-area interfaces through this module; idempotent.
    static void InstallFactory();
    static TBoardAccessModel* Of(const QWidget* area);

    int Player() const { return player_; }
    QWidget* Area() const { return area_; }
    const ICursorSource& Cursor() const { return cursor_; }
    const TMatchState& Match() const { return match_; }
    bool OnShow() const;

    QAccessibleInterface* Grid(TGridSide side) const;
    // The cell interface of a grid, column and row 1..10.
    QAccessibleInterface* Cell(TGridSide side, int column, int row) const;
    QAccessibleInterface* CursorCellInterface() const;
    // The area's status line: never drawn, the parent of the notices.
    QAccessibleInterface* StatusLine() const;
    // The rules column at the left of the area, as text.
    QAccessibleInterface* RulesColumn() const;

    // Shows the text to a screen reader as a notice in the area's status line: a new object of role
    // Notification, announced with a "showing" change. A reader speaks a notice in a status line as its text
    // alone, whatever has the focus. Nothing appears on screen.
    void Notify(const QString& text);
    QAccessibleInterface* LatestNotice() const;

private:
    void EnsureInterfaces() const;

    QPointer<QWidget> area_;
    int player_;
    const ICursorSource& cursor_;
    const TMatchState& match_;
    QPointer<const QTabWidget> pages_;
    int page_;
    // Accessibility ids of the two grids, of each grid's 100 cells and of the status line.
    mutable std::array<unsigned, 2> gridIds_{};
    mutable std::array<std::array<unsigned, BoardSize * BoardSize>, 2> cellIds_{};
    mutable unsigned statusId_ = 0;
    mutable unsigned rulesId_ = 0;
    // The notices still kept, the latest last; a reader may query one a little after it was shown.
    std::vector<unsigned> noticeIds_;
};

} // namespace vorlund
