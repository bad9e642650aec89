// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Accessible interfaces of the drawing areas: the area, its two grids, their cells, the status line and its notices.
#include "BoardAccessible.h"

#include "ReaderTexts.h"
#include "match/BoardView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

namespace vorlund {
namespace {

constexpr int CellCount = BoardSize * BoardSize;

int SideIndex(TGridSide side)
{
    return side == TGridSide::Left ? 0 : 1;
}

// A rectangle of the area's pixels on the screen.
QRect OnScreen(const QWidget* area, const QRect& rect)
{
    return QRect(area->mapToGlobal(rect.topLeft()), rect.size());
}

// An accessible interface whose children are those its child() gives, found by looking them over.
template <typename Base>
class TChildrenByIndex : public Base {
public:
    using Base::Base;
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int index = 0; index < this->childCount(); ++index)
            if (this->child(index) == child)
                return index;
        return -1;
    }
};

// What every interface of an area's model shares: it answers only while the area exists.
class TModelPart : public TChildrenByIndex<QAccessibleInterface> {
public:
    explicit TModelPart(const TBoardAccessModel* model) : model_(model), area_(model->Area()) {}

    bool isValid() const override { return !area_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !area_ || !area_->isVisible();
        return s;
    }

protected:
    const TBoardAccessModel* Model() const { return area_ ? model_ : nullptr; }

    const TBoardAccessModel* model_;
    QPointer<QWidget> area_;
};

// A part without children: a cell, the rules column, a notice.
class TLeafPart : public TModelPart {
public:
    using TModelPart::TModelPart;

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// One grid of a drawing area: a group of its 100 cells, row by row.
class TGridAccessible : public TModelPart {
public:
    TGridAccessible(const TBoardAccessModel* model, TGridSide side) : TModelPart(model), side_(side) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_.data()); }
    int childCount() const override { return isValid() ? CellCount : 0; }
    QAccessibleInterface* child(int index) const override
    {
        const TBoardAccessModel* model = Model();
        if (model == nullptr || index < 0 || index >= CellCount)
            return nullptr;
        return model->Cell(side_, index % BoardSize + 1, index / BoardSize + 1);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const TBoardAccessModel* model = Model();
        if (model == nullptr)
            return nullptr;
        const QPoint local = area_->mapFromGlobal(QPoint(x, y));
        const auto cell = GridPlaceOf(model->Match(), model->Player(), side_).CellAt(local.x(), local.y());
        return cell ? model->Cell(side_, cell->column, cell->row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const TBoardAccessModel* model = Model();
        if (model == nullptr || !area_->hasFocus() || model->Cursor().ActiveGrid(model->Player()) != side_)
            return nullptr;
        return model->CursorCellInterface();
    }
    QString text(QAccessible::Text t) const override
    {
        const TBoardAccessModel* model = Model();
        if (model == nullptr)
            return {};
        if (t == QAccessible::Name)
            return GridTitle(side_);
        if (t == QAccessible::Description)
            return model->Player() == 1 ? model->Match().PlayerName1 : model->Match().PlayerName2;
        return {};
    }
    QRect rect() const override
    {
        return area_ ? OnScreen(area_, GridPlaceOf(model_->Match(), model_->Player(), side_).Cells()) : QRect();
    }
    // A section, which Orca passes over as a container of layout: it names a group (a panel) each time the focus
    // comes into it from another, and before each landing on a cell after a hand-over said «ФЛОТ ПРОТИВНИКА
    // панель» — the same grid the player left, on the other tab. F1 names the grid the cursor is on.
    QAccessible::Role role() const override { return QAccessible::Section; }

private:
    TGridSide side_;
};

// A cell of a grid.
class TCellAccessible : public TLeafPart {
public:
    TCellAccessible(const TBoardAccessModel* model, TGridSide side, int column, int row)
        : TLeafPart(model), side_(side), column_(column), row_(row)
    {
    }

    QAccessibleInterface* parent() const override { return area_ ? model_->Grid(side_) : nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!area_ || t != QAccessible::Name)
            return {};
        return model_->OnShow() ? CellAccessibleName(model_->Match(), model_->Player(), side_, column_, row_)
                                : CellCoordinate(column_, row_);
    }

    QRect rect() const override
    {
        if (!area_)
            return {};
        return OnScreen(area_, GridPlaceOf(model_->Match(), model_->Player(), side_).Cell(column_, row_));
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State s = TModelPart::state();
        if (!area_)
            return s;
        s.focusable = true;
        const int player = model_->Player();
        s.focused = area_->hasFocus() && model_->Cursor().ActiveGrid(player) == side_
                    && model_->Cursor().CursorCell(player) == TGridCell{column_, row_};
        return s;
    }

private:
    TGridSide side_;
    int column_;
    int row_;
};

// The area's status line: holds the latest notice; never drawn.
class TStatusAccessible : public TModelPart {
public:
    using TModelPart::TModelPart;

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_.data()); }
    int childCount() const override { return Model() != nullptr && model_->LatestNotice() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && Model() != nullptr ? model_->LatestNotice() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
};

// The rules column drawn at the left of the area, as text.
class TRulesAccessible : public TLeafPart {
public:
    using TLeafPart::TLeafPart;

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_.data()); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? RulesColumnText() : QString();
    }
    QRect rect() const override
    {
        // From the area's left edge to its left grid.
        if (!area_)
            return {};
        const int width = GridPlaceOf(model_->Match(), model_->Player(), TGridSide::Left).left;
        return OnScreen(area_, QRect(0, 0, width, area_->height()));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
};

// A notice for a screen reader: never drawn, shown once to the reader.
class TNoticeAccessible : public TLeafPart {
public:
    TNoticeAccessible(const TBoardAccessModel* model, const QString& text) : TLeafPart(model), text_(text) {}

    QAccessibleInterface* parent() const override { return Model() != nullptr ? model_->StatusLine() : nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }

private:
    QString text_;
};

// The drawing area: an ordinary widget whose children are its two grids, its status line and its rules column.
class TAreaAccessible : public TChildrenByIndex<QAccessibleWidget> {
public:
    explicit TAreaAccessible(QWidget* area) : TChildrenByIndex(area, QAccessible::Client) {}

    const TBoardAccessModel* Model() const { return TBoardAccessModel::Of(widget()); }

    int childCount() const override { return Model() != nullptr ? 4 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        const TBoardAccessModel* model = Model();
        if (model == nullptr || index < 0 || index > 3)
            return nullptr;
        if (index == 3)
            return model->RulesColumn();
        if (index == 2)
            return model->StatusLine();
        return model->Grid(index == 0 ? TGridSide::Left : TGridSide::Right);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int index = 0; index < 2 && index < childCount(); ++index)
            if (child(index)->rect().contains(x, y))
                return child(index);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const TBoardAccessModel* model = Model();
        if (model == nullptr || !widget()->hasFocus())
            return nullptr;
        return model->CursorCellInterface();
    }
};

// A bare layer that only holds controls: no name of its own. Qt would name a plain widget in a titled group box
// after the title, and a reader passes over a group whose one child bears its name, so the group's title went
// unspoken.
class TBareLayerAccessible : public QAccessibleWidget {
public:
    explicit TBareLayerAccessible(QWidget* layer) : QAccessibleWidget(layer, QAccessible::Client) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AreaFactory(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("vorlund::TBoardImage"))
        return new TAreaAccessible(widget);
    // The main window's plain panels: Qt calls a QFrame a frame, which is what a screen reader takes for a
    // top-level window, and a reader ignores the focus inside a "window" that is not active.
    if (className == QLatin1String("QFrame") && widget->window()->inherits("vorlund::TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    // The page control's stack of pages: Qt calls it a layered pane, which a reader names on the way to the focus
    // ("панель с уровнями") although it has no name of its own; an unnamed pane it passes over.
    if (className == QLatin1String("QStackedWidget") && widget->window()->inherits("vorlund::TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    // The layer that holds the new-game dialog's choices in their group box.
    if (className == QLatin1String("QWidget") && qobject_cast<QGroupBox*>(widget->parentWidget()) != nullptr)
        return new TBareLayerAccessible(widget);
    return nullptr;
}

} // namespace

QString GridTitle(TGridSide side)
{
    return side == TGridSide::Left ? MyFleetTitle : EnemyFleetTitle;
}

QString CellCoordinate(int column, int row)
{
    return ColumnLetter(column) + QString::number(row);
}

QString CellStateText(const TMatchState& state, int player, TGridSide side, int column, int row)
{
    // Indexed by TCellView; a ship revealed at the end is a ship to the reader, whatever its colour on screen.
    static constexpr TText Words[] = {WaterWord, ShipWord, HitWord, SunkWord, MissWord, MarkedWord, ShipWord};
    return Words[static_cast<int>(CellViewOf(state, player, side, column, row))];
}

QString CellAccessibleName(const TMatchState& state, int player, TGridSide side, int column, int row)
{
    return CellCoordinate(column, row) + QLatin1Char(' ') + CellStateText(state, player, side, column, row);
}

TBoardAccessModel::TBoardAccessModel(QWidget* area, int player, const ICursorSource& cursor, const TMatchState& match,
                                     const QTabWidget* pages, int page)
    : QObject(area), area_(area), player_(player), cursor_(cursor), match_(match), pages_(pages), page_(page)
{
    setObjectName(QStringLiteral("boardAccessModel"));
}

bool TBoardAccessModel::OnShow() const
{
    // The computer's tab is hidden while a match runs; its grids then tell nothing but coordinates.
    return pages_ == nullptr || pages_->isTabVisible(page_);
}

// Made when first asked for: a player without a screen reader never pays for them.
void TBoardAccessModel::EnsureInterfaces() const
{
    if (gridIds_[0] != 0)
        return;
    for (TGridSide side : {TGridSide::Left, TGridSide::Right}) {
        const int s = SideIndex(side);
        gridIds_[s] = QAccessible::registerAccessibleInterface(new TGridAccessible(this, side));
        for (int index = 0; index < CellCount; ++index)
            cellIds_[s][index] = QAccessible::registerAccessibleInterface(
                new TCellAccessible(this, side, index % BoardSize + 1, index / BoardSize + 1));
    }
    statusId_ = QAccessible::registerAccessibleInterface(new TStatusAccessible(this));
    rulesId_ = QAccessible::registerAccessibleInterface(new TRulesAccessible(this));
}

TBoardAccessModel::~TBoardAccessModel()
{
    // The accessibility cache may already be gone at the very end of the program; then it has freed them.
    const auto release = [](unsigned id) {
        if (id != 0 && QAccessible::accessibleInterface(id) != nullptr)
            QAccessible::deleteAccessibleInterface(id);
    };
    for (const auto& ids : cellIds_)
        for (unsigned id : ids)
            release(id);
    for (unsigned id : gridIds_)
        release(id);
    for (unsigned id : noticeIds_)
        release(id);
    release(statusId_);
    release(rulesId_);
}

void TBoardAccessModel::Notify(const QString& text)
{
    constexpr std::size_t NoticesKept = 8;
    EnsureInterfaces();
    if (noticeIds_.size() >= NoticesKept) {
        if (QAccessible::accessibleInterface(noticeIds_.front()) != nullptr)
            QAccessible::deleteAccessibleInterface(noticeIds_.front());
        noticeIds_.erase(noticeIds_.begin());
    }
    // A new object each time: a reader keeps the names of objects it has seen.
    noticeIds_.push_back(QAccessible::registerAccessibleInterface(new TNoticeAccessible(this, text)));
    QAccessibleEvent shown(LatestNotice(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* TBoardAccessModel::LatestNotice() const
{
    return noticeIds_.empty() ? nullptr : QAccessible::accessibleInterface(noticeIds_.back());
}

void TBoardAccessModel::InstallFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(AreaFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TBoardAccessModel* TBoardAccessModel::Of(const QWidget* area)
{
    return area != nullptr ? area->findChild<TBoardAccessModel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QAccessibleInterface* TBoardAccessModel::Grid(TGridSide side) const
{
    EnsureInterfaces();
    return QAccessible::accessibleInterface(gridIds_[SideIndex(side)]);
}

QAccessibleInterface* TBoardAccessModel::Cell(TGridSide side, int column, int row) const
{
    if (column < 1 || column > BoardSize || row < 1 || row > BoardSize)
        return nullptr;
    EnsureInterfaces();
    return QAccessible::accessibleInterface(cellIds_[SideIndex(side)][(row - 1) * BoardSize + column - 1]);
}

QAccessibleInterface* TBoardAccessModel::StatusLine() const
{
    EnsureInterfaces();
    return QAccessible::accessibleInterface(statusId_);
}

QAccessibleInterface* TBoardAccessModel::RulesColumn() const
{
    EnsureInterfaces();
    return QAccessible::accessibleInterface(rulesId_);
}

QAccessibleInterface* TBoardAccessModel::CursorCellInterface() const
{
    const TGridCell cell = cursor_.CursorCell(player_);
    return Cell(cursor_.ActiveGrid(player_), cell.column, cell.row);
}

} // namespace vorlund
