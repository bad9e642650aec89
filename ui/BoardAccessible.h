// The drawing areas for a screen reader: each area's two grids as tables of 100 cells named by coordinate and state.
#pragma once

#include "match/MatchState.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

class QAccessibleInterface;
class QWidget;

namespace vorlund {

class TBoardImage;

enum class TGridSide { Left, Right }; // "МОЙ ФЛОТ", "ФЛОТ ПРОТИВНИКА"

// The column letters of the grids, as the board draws them: there is no "Й".
QString ColumnLetter(int column);
// "Б3" for column 2, row 3.
QString CellCoordinate(int column, int row);

// What the owner of a drawing area may know of one cell of one of its grids, in words: "вода", "корабль",
// "попадание", "потоплен", "мимо", "отмечено". It follows the drawing: the board each grid shows (a confirmed
// fleet hidden while the other player places, no unhit ship during a two-player battle), the sunk test on the
// grid's fleet, and the ships revealed on the right grid once the match is over.
QString CellStateText(const TMatchState& state, int player, TGridSide side, int column, int row);
// "Б3: мимо".
QString CellAccessibleName(const TMatchState& state, int player, TGridSide side, int column, int row);

// Where a drawing area's keyboard cursor stands; the keyboard controller answers for it.
class ICursorSource {
public:
    virtual ~ICursorSource() = default;
    virtual TGridCell CursorCell(int player) const = 0;
    virtual TGridSide ActiveGrid(int player) const = 0;
};

// The accessible children of one drawing area (two tables, each with 100 cells and 20 headers). It lives as a
// child of the area; the interfaces themselves belong to Qt's accessibility cache, which outlives the area, so
// they check that the area still exists before they answer.
class TBoardAccessModel : public QObject {
    Q_OBJECT
public:
    TBoardAccessModel(TBoardImage* area, int player, const ICursorSource& cursor, const TMatchState& match);
    ~TBoardAccessModel() override;

    // Makes Qt build drawing-area interfaces through this module; idempotent.
    static void InstallFactory();
    static TBoardAccessModel* Of(const QWidget* area);

    int Player() const { return player_; }
    TBoardImage* Area() const { return area_; }
    const ICursorSource& Cursor() const { return cursor_; }
    // The match the area shows.
    const TMatchState& Match() const { return match_; }

    QAccessibleInterface* Table(TGridSide side) const;
    // The cell interface of a grid, column and row 1..10.
    QAccessibleInterface* Cell(TGridSide side, int column, int row) const;
    // A table's children: its 100 cells row by row, then its 10 column headers and its 10 row headers.
    QAccessibleInterface* TableChild(TGridSide side, int index) const;
    // The cursor's cell of the active grid.
    QAccessibleInterface* CursorCellInterface() const;

    // Text that the focused cell carries as its description until the cursor moves.
    const QString& Announcement() const { return announcement_; }
    void SetAnnouncement(const QString& text) { announcement_ = text; }

    // Shows the text to a screen reader as a notification of this area: a new accessible object of role
    // Notification, announced with a "showing" state change, which Orca speaks whatever has the focus. Nothing
    // appears on screen. The latest notification is the area's third child.
    void Notify(const QString& text);
    QAccessibleInterface* LatestNotice() const;

private:
    void EnsureInterfaces() const;

    QPointer<TBoardImage> area_;
    int player_;
    const ICursorSource& cursor_;
    const TMatchState& match_;
    QString announcement_;
    // Accessibility ids of the tables and of each table's 100 cells then 10 column and 10 row headers.
    mutable std::array<unsigned, 2> tableIds_{};
    mutable std::array<std::array<unsigned, 120>, 2> childIds_{};
    // The notifications still kept, the latest last; a reader may query one a little after it was shown.
    std::vector<unsigned> noticeIds_;
};

} // namespace vorlund
