// Accessible interfaces of the drawing areas: the area, its two grids as tables, their cells and headers.
#include "BoardAccessible.h"

#include "Unit1.h"
#include "ui/render/WindowState.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTabWidget>
#include <QWindow>

namespace vorlund {
namespace {

// Presents the two grids of a drawing area to screen readers as tables of cells and headers,
// although the screen holds just one widget. AreaFactory wraps that widget in TAreaAccessible,
// which finds the TBoardAccessModel among the widget's direct children and asks it for the tables
// and the latest notice. The model registers the grids, cells and headers with Qt's accessibility
// cache on first demand and keeps their ids, so later lookups go from id to interface. The
// interfaces store no game state: they read the match and the cursor through the model whenever
// they are asked. Columns and rows count from 1 here but from 0 in Qt's table interface, so the
// methods that face Qt shift by one.
constexpr int CellCount = BoardSize * BoardSize;
// A grid's children form one flat list: with 10 x 10 cells, 0 to 99 are the cells, 100 to 109 the
// column headers and 110 to 119 the row headers, 120 in all. EnsureInterfaces fills this layout
// and the header lookups compute indexes into it, so they must change together.
constexpr int FirstColumnHeader = CellCount;
constexpr int FirstRowHeader = CellCount + BoardSize;
constexpr int ChildCount = CellCount + 2 * BoardSize;

// Indexed by column - 1. The row skips Ё and Й, so column 7 is Ж and column 10 is К.
const char16_t* const Letters[BoardSize] = {u"А", u"Б", u"В", u"Г", u"Д", u"Е", u"Ж", u"З", u"И", u"К"};

int SideIndex(TGridSide side)
{
    return side == TGridSide::Left ? 0 : 1;
}

// The fleet a grid's sunk test reads and, on a right grid, the fleet revealed at the end of a match.
const TBoard& FleetBehind(const TMatchState& state, int player, TGridSide side)
{
    const bool ownFleet = side == TGridSide::Left;
    // Equal truth values pick the first fleet: player 1's left grid and player 2's right grid both
    // read FleetBoard1, the other two combinations FleetBoard2.
    return (player == 1) == ownFleet ? state.FleetBoard1 : state.FleetBoard2;
}

const TBoard& ShownBoard(const TMatchState& state, int player, TGridSide side)
{
    // The struct is local, but the function returns the board its pointer leads to, so the
    // reference does not dangle when the struct goes.
    const TShownBoards shown = ShownBoardsOf(state);
    if (player == 1)
        return side == TGridSide::Left ? *shown.LeftU1 : *shown.RightU1;
    return side == TGridSide::Left ? *shown.LeftU2 : *shown.RightU2;
}

QString GridTitle(TGridSide side)
{
    return side == TGridSide::Left ? QStringLiteral("МОЙ ФЛОТ") : QStringLiteral("ФЛОТ ПРОТИВНИКА");
}

// Whether the area's tab is shown. The computer's tab is hidden while a match runs; its grids then tell
// nothing but coordinates, as nothing of them can be seen.
bool OnShow(const TBoardImage* area)
{
    const auto* window = qobject_cast<const TForm1*>(area->window());
    // An area placed in some window other than TForm1 has no tab to be hidden with and counts as
    // shown.
    if (window == nullptr)
        return true;
    // ImageU1 belongs to tab 0; whatever other area asks is taken to be on tab 1.
    return window->PageControl1->isTabVisible(area == window->ImageU1 ? 0 : 1);
}

QRect GridRectOnScreen(const TBoardImage* area, TGridSide side, int c)
{
    const int left = side == TGridSide::Left ? GridLeft : RightGridLeft(GridLeft, c);
    // Covers the cells alone, without the headers: at a cell size of 20 it is 200 x 200. Only the
    // corner needs mapping to the screen; the size is passed on as it is.
    return QRect(area->mapToGlobal(QPoint(left, GridTop)), QSize(BoardSize * c, BoardSize * c));
}

// One grid of a drawing area, as a table.
class TGridAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    // Takes its own guarded pointer to the area, so that validity can be tested later without
    // touching model_, which is a plain pointer to an object the area owns.
    TGridAccessible(const TBoardAccessModel* model, TGridSide side) : model_(model), area_(model->Area()), side_(side)
    {
    }

    // Null once the area is gone. Methods that may be called late go through this, or test area_,
    // before they use model_.
    const TBoardAccessModel* Model() const { return area_ ? model_ : nullptr; }
    TGridSide Side() const { return side_; }

    bool isValid() const override { return !area_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_.data()); }
    // Reports no children for a dead area, which also keeps the loop in indexOfChild from running.
    int childCount() const override { return isValid() ? ChildCount : 0; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return area_ ? GridRectOnScreen(area_, side_, model_->Match().CellSize) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !area_ || !area_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters because the result travels as void*: the table base lies at another
        // address than the object's first base, and Qt turns the pointer straight back into a
        // table interface.
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    // The table: 10 x 10 cells, rows and columns counted from 0, headed by the row numbers and the letters.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    // Qt's column 0 becomes column 1, so it is described as А; a column outside the board gives an
    // empty text.
    QString columnDescription(int column) const override { return ColumnLetter(column + 1); }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return BoardSize; }
    int rowCount() const override { return BoardSize; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    const TBoardAccessModel* model_;
    QPointer<TBoardImage> area_;
    TGridSide side_;
};

// A cell of a grid, or one of its column or row headers.
class TCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The kind tells which coordinate counts: a column header is made with row 0, a row header
    // with column 0.
    enum class TKind { Cell, ColumnHeader, RowHeader };

    TCellAccessible(const TBoardAccessModel* model, TGridSide side, TKind kind, int column, int row)
        : model_(model), area_(model->Area()), side_(side), kind_(kind), column_(column), row_(row)
    {
    }

    bool isValid() const override { return !area_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return area_ ? model_->Table(side_) : nullptr; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!area_)
            return {};
        // Headers answer to the name alone; other kinds of text stay empty for them.
        switch (kind_) {
        case TKind::ColumnHeader:
            return t == QAccessible::Name ? ColumnLetter(column_) : QString();
        case TKind::RowHeader:
            return t == QAccessible::Name ? QString::number(row_) : QString();
        case TKind::Cell:
            break;
        }
        // On a shown tab the first cell reads like "А1: вода", on a hidden one just "А1", so the
        // state of the board is not given away while its tab is hidden.
        if (t == QAccessible::Name)
            return OnShow(area_) ? CellAccessibleName(model_->Match(), model_->Player(), side_, column_, row_)
                                 : CellCoordinate(column_, row_);
        // Just the cell under the cursor carries the announcement; the other cells have no
        // description.
        if (t == QAccessible::Description && IsCursor())
            return model_->Announcement();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!area_)
            return {};
        const int c = model_->Match().CellSize;
        const QRect grid = GridRectOnScreen(area_, side_, model_->Match().CellSize);
        // Headers lie one cell outside the grid. With c = 20 and the grid at (100, 50), the header
        // of column 3 is at (140, 30), the header of row 3 at (80, 90), and the cell in column 3,
        // row 2 at (140, 70).
        switch (kind_) {
        case TKind::ColumnHeader:
            return QRect(grid.left() + (column_ - 1) * c, grid.top() - c, c, c);
        case TKind::RowHeader:
            return QRect(grid.left() - c, grid.top() + (row_ - 1) * c, c, c);
        case TKind::Cell:
            break;
        }
        return QRect(grid.left() + (column_ - 1) * c, grid.top() + (row_ - 1) * c, c, c);
    }

    QAccessible::Role role() const override
    {
        switch (kind_) {
        case TKind::ColumnHeader:
            return QAccessible::ColumnHeader;
        case TKind::RowHeader:
            return QAccessible::RowHeader;
        case TKind::Cell:
            break;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        if (!area_)
            return s;
        s.invisible = !area_->isVisible();
        if (kind_ == TKind::Cell) {
            s.focusable = true;
            // The widget holds the real keyboard focus, so a cell claims it only when the widget
            // has it and the cursor stands on this cell. Without the first test a cell would
            // report focus while another control has it.
            s.focused = IsCursor() && area_->hasFocus();
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only cells offer the cell interface. A header's missing coordinate is 0, so its header
        // lookups would land on a neighbouring range: for a column header, rowHeaderCells would
        // compute index 109, the last column header.
        return type == QAccessible::TableCellInterface && kind_ == TKind::Cell
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        // Column 3 leads to child 102, the header В; in rowHeaderCells row 3 leads to child 112.
        return {model_->Table(side_)->child(FirstColumnHeader + column_ - 1)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return {model_->Table(side_)->child(FirstRowHeader + row_ - 1)};
    }
    int columnIndex() const override { return column_ - 1; }
    int rowIndex() const override { return row_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool IsCursor() const
    {
        const int player = model_->Player();
        // Both tests are needed: by coordinates alone, the same cell of the other grid would match
        // too.
        return model_->Cursor().ActiveGrid(player) == side_
               && model_->Cursor().CursorCell(player) == TGridCell{column_, row_};
    }

    const TBoardAccessModel* model_;
    QPointer<TBoardImage> area_;
    TGridSide side_;
    TKind kind_;
    int column_;
    int row_;
};

// A notice for a screen reader: never drawn, shown once to the reader.
class TNoticeAccessible : public QAccessibleInterface {
public:
    TNoticeAccessible(TBoardImage* area, const QString& text) : area_(area), text_(text) {}

    bool isValid() const override { return !area_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_.data()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    // An empty rectangle contains no point, so TAreaAccessible::childAt cannot hit a notice.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<TBoardImage> area_;
    QString text_;
};

QAccessibleInterface* TGridAccessible::child(int index) const
{
    const TBoardAccessModel* model = Model();
    if (model == nullptr || index < 0 || index >= ChildCount)
        return nullptr;
    // The range was checked against the same ChildCount as the layout, so each accepted index is a
    // cell or a header of this side.
    return model->TableChild(side_, index);
}

int TGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Compares pointers, which works because the cache hands out the same object for an id for as
    // long as it is registered. The search may visit all 120 children.
    for (int index = 0; index < childCount(); ++index)
        if (this->child(index) == child)
            return index;
    return -1;
}

QAccessibleInterface* TGridAccessible::childAt(int x, int y) const
{
    if (!area_)
        return nullptr;
    const QPoint local = area_->mapFromGlobal(QPoint(x, y));
    const int c = model_->Match().CellSize;
    const int left = side_ == TGridSide::Left ? GridLeft : RightGridLeft(GridLeft, c);
    // Screen coordinates have been made local to the area, as the hit test works with the same
    // GridLeft and GridTop origin as GridRectOnScreen. A point that hits no cell gives null;
    // headers are not looked for here.
    const auto cell = GridHitTest(left, GridTop, c, local.x(), local.y());
    return cell ? Model()->Cell(side_, cell->column, cell->row) : nullptr;
}

QAccessibleInterface* TGridAccessible::focusChild() const
{
    const TBoardAccessModel* model = Model();
    // At most one of the two grids reports a focused child: the one the player's cursor is active
    // on, and only while the area has the focus.
    if (model == nullptr || !area_->hasFocus() || model->Cursor().ActiveGrid(model->Player()) != side_)
        return nullptr;
    return model->CursorCellInterface();
}

QString TGridAccessible::text(QAccessible::Text t) const
{
    const TBoardAccessModel* model = Model();
    if (model == nullptr)
        return {};
    if (t == QAccessible::Name)
        return GridTitle(side_);
    // Both grids of an area carry the name of the player the area belongs to, the opponent's grid
    // included.
    if (t == QAccessible::Description)
        return model->Player() == 1 ? model->Match().PlayerName1 : model->Match().PlayerName2;
    return {};
}

QAccessibleInterface* TGridAccessible::cellAt(int row, int column) const
{
    const TBoardAccessModel* model = Model();
    if (model == nullptr || row < 0 || row >= BoardSize || column < 0 || column >= BoardSize)
        return nullptr;
    // Qt names the row first and counts from 0, Cell takes the column first and counts from 1:
    // cellAt(0, 2) becomes column 3, row 1, the cell В1.
    return model->Cell(side_, column + 1, row + 1);
}

// The drawing area: an ordinary widget whose children are its two grids.
class TAreaAccessible : public QAccessibleWidget {
public:
    explicit TAreaAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Client) {}

    // Looked up afresh on each call, so an area without a model yet has no children instead of a
    // stale pointer.
    const TBoardAccessModel* Model() const { return TBoardAccessModel::Of(widget()); }

    int childCount() const override
    {
        const TBoardAccessModel* model = Model();
        if (model == nullptr)
            return 0;
        // The notice is the third child only while one can be found, which keeps the count in step
        // with child(2).
        return model->LatestNotice() != nullptr ? 3 : 2;
    }
    QAccessibleInterface* child(int index) const override
    {
        const TBoardAccessModel* model = Model();
        if (model == nullptr || index < 0 || index > 2)
            return nullptr;
        if (index == 2)
            return model->LatestNotice();
        return model->Table(index == 0 ? TGridSide::Left : TGridSide::Right);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int index = 0; index < childCount(); ++index)
            if (this->child(index) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Returns the grid under the point, not the cell; the grid's own childAt goes one level
        // deeper. The rectangles are in screen coordinates, as are x and y.
        for (int index = 0; index < childCount(); ++index)
            if (child(index)->rect().contains(x, y))
                return child(index);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const TBoardAccessModel* model = Model();
        if (model == nullptr || !widget()->hasFocus())
            return nullptr;
        // Hands out the cell itself, skipping the table between, so a reader gets to the cursor in
        // one step.
        return model->CursorCellInterface();
    }
};

QAccessibleInterface* AreaFactory(const QString& className, QObject* object)
{
    // Returning null declines the object and leaves it to Qt's other factories.
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Compared as text with the namespace in front: renaming or moving the class without changing
    // this string would leave the area an ordinary widget to readers.
    if (className == QLatin1String("vorlund::TBoardImage"))
        return new TAreaAccessible(widget);
    // The main window's plain panels: Qt calls a QFrame a frame, which is what a screen reader takes for a
    // top-level window, and a reader ignores the focus inside a "window" that is not active.
    if (className == QLatin1String("QFrame") && qobject_cast<TForm1*>(widget->window()) != nullptr)
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

} // namespace

QString ColumnLetter(int column)
{
    // Columns outside 1 to BoardSize give an empty string instead of reading past the table.
    return column >= 1 && column <= BoardSize ? QString::fromUtf16(Letters[column - 1]) : QString();
}

QString CellCoordinate(int column, int row)
{
    // Column 4, row 7 gives "Г7". The row is not checked.
    return ColumnLetter(column) + QString::number(row);
}

QString CellStateText(const TMatchState& state, int player, TGridSide side, int column, int row)
{
    const TCell shown = ShownBoard(state, player, side).at(column, row);
    const TBoard& fleet = FleetBehind(state, player, side);
    // What the player's board shows decides first; the fleet behind it is consulted only for hits
    // and, further down, for the reveal at the end.
    switch (shown) {
    case CellShip:
        return QStringLiteral("корабль");
    case CellHit: {
        // Walking a copy leaves the match untouched, though a screen reader may ask for this text
        // at any moment.
        TBoard walked = fleet; // the sunk test marks the board it walks
        return IsShipSunk(column, row, walked) ? QStringLiteral("потоплен") : QStringLiteral("попадание");
    }
    case CellMiss:
        return QStringLiteral("мимо");
    case CellMarked:
        return QStringLiteral("отмечено");
    default:
        break;
    }
    // Reached when the shown board has nothing to tell about the cell. Until the match is finished
    // an undiscovered enemy ship falls through to "вода" like empty water, so the text does not
    // betray it.
    if (side == TGridSide::Right && state.Finished && fleet.at(column, row) == CellShip)
        return QStringLiteral("корабль");
    return QStringLiteral("вода");
}

QString CellAccessibleName(const TMatchState& state, int player, TGridSide side, int column, int row)
{
    return CellCoordinate(column, row) + QStringLiteral(": ") + CellStateText(state, player, side, column, row);
}

// Making the area the QObject parent does two things: the model is destroyed with the area, and
// Of() can find it among the area's children.
TBoardAccessModel::TBoardAccessModel(TBoardImage* area, int player, const ICursorSource& cursor,
                                     const TMatchState& match)
    : QObject(area), area_(area), player_(player), cursor_(cursor), match_(match)
{
    setObjectName(QStringLiteral("boardAccessModel"));
}

// Made when first asked for: a player without a screen reader never pays for them.
void TBoardAccessModel::EnsureInterfaces() const
{
    // The first table id doubles as the "already made" mark, so the ids must start at 0, which Qt
    // does not give to a registered interface.
    if (tableIds_[0] != 0)
        return;
    for (TGridSide side : {TGridSide::Left, TGridSide::Right}) {
        const int s = SideIndex(side);
        tableIds_[s] = QAccessible::registerAccessibleInterface(new TGridAccessible(this, side));
        // Row by row: index 23 becomes column 4, row 3. Cell() computes the reverse, (3 - 1) * 10
        // + 4 - 1 = 23, and must stay its exact inverse.
        for (int index = 0; index < CellCount; ++index)
            childIds_[s][index] = QAccessible::registerAccessibleInterface(new TCellAccessible(
                this, side, TCellAccessible::TKind::Cell, index % BoardSize + 1, index / BoardSize + 1));
        // The coordinate a header lacks is passed as 0; k = 1 fills children 100 and 110.
        for (int k = 1; k <= BoardSize; ++k) {
            childIds_[s][FirstColumnHeader + k - 1] = QAccessible::registerAccessibleInterface(
                new TCellAccessible(this, side, TCellAccessible::TKind::ColumnHeader, k, 0));
            childIds_[s][FirstRowHeader + k - 1] = QAccessible::registerAccessibleInterface(
                new TCellAccessible(this, side, TCellAccessible::TKind::RowHeader, 0, k));
        }
    }
}

// The cache owns the registered interfaces, but they point back at this model, so they are removed
// from it here. An id of 0 means the interface was never made.
TBoardAccessModel::~TBoardAccessModel()
{
    // The accessibility cache may already be gone at the very end of the program; then it has freed them.
    const auto release = [](unsigned id) {
        if (id != 0 && QAccessible::accessibleInterface(id) != nullptr)
            QAccessible::deleteAccessibleInterface(id);
    };
    for (const auto& ids : childIds_)
        for (unsigned id : ids)
            release(id);
    for (unsigned id : tableIds_)
        release(id);
    for (unsigned id : noticeIds_)
        release(id);
}

void TBoardAccessModel::Notify(const QString& text)
{
    constexpr std::size_t NoticesKept = 8;
    // Recent notices stay registered for a while, though only the newest is a child of the area.
    // The ninth notice frees the first.
    if (noticeIds_.size() >= NoticesKept) {
        if (QAccessible::accessibleInterface(noticeIds_.front()) != nullptr)
            QAccessible::deleteAccessibleInterface(noticeIds_.front());
        noticeIds_.erase(noticeIds_.begin());
    }
    // A new object each time: a reader keeps the names of objects it has seen.
    noticeIds_.push_back(QAccessible::registerAccessibleInterface(new TNoticeAccessible(area_, text)));
    // The notice must be registered before this line, since LatestNotice reads the last id. The
    // event is built from the interface because a notice has no QObject behind it.
    QAccessibleEvent shown(LatestNotice(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* TBoardAccessModel::LatestNotice() const
{
    // Null before the first notice, and also when the cache no longer knows the id.
    return noticeIds_.empty() ? nullptr : QAccessible::accessibleInterface(noticeIds_.back());
}

void TBoardAccessModel::InstallFactory()
{
    // The static's initialiser runs on the first call only; later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(AreaFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TBoardAccessModel* TBoardAccessModel::Of(const QWidget* area)
{
    // Searches direct children alone, so a model belonging to a widget nested deeper is not
    // mistaken for this area's own.
    return area != nullptr ? area->findChild<TBoardAccessModel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QAccessibleInterface* TBoardAccessModel::Table(TGridSide side) const
{
    EnsureInterfaces();
    return QAccessible::accessibleInterface(tableIds_[SideIndex(side)]);
}

QAccessibleInterface* TBoardAccessModel::Cell(TGridSide side, int column, int row) const
{
    // The check must come before the index is computed: column 11 of row 1 would give index 10,
    // which is the valid but wrong cell А2.
    if (!IsOnBoard(column, row))
        return nullptr;
    EnsureInterfaces();
    return QAccessible::accessibleInterface(childIds_[SideIndex(side)][(row - 1) * BoardSize + column - 1]);
}

QAccessibleInterface* TBoardAccessModel::TableChild(TGridSide side, int index) const
{
    if (index < 0 || index >= ChildCount)
        return nullptr;
    EnsureInterfaces();
    // Takes the flat child index, so unlike Cell() it reaches the headers as well.
    return QAccessible::accessibleInterface(childIds_[SideIndex(side)][index]);
}

QAccessibleInterface* TBoardAccessModel::CursorCellInterface() const
{
    const TGridCell cell = cursor_.CursorCell(player_);
    // A cursor position off the board ends up as null through the check in Cell().
    return Cell(cursor_.ActiveGrid(player_), cell.column, cell.row);
}

} // namespace vorlund
