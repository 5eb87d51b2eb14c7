// The accessible interfaces of a grid: the table, its cells and its editor.

#include "platform/widgets/accessible_grid.h"

#include "platform/services/runtime.h"
#include "platform/widgets/accessible_colour_words.h"
#include "platform/widgets/datawindow.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <variant>
#include <vector>

namespace pf {

namespace {

// Presents a grid to assistive technology as a table whose cell interfaces are made only when
// asked for. Rows and columns count from 0 here, while the grid counts its rows from 1, so row
// numbers shift by one wherever the two meet. A cell stores just its place and the name last told;
// everything else it reads from the grid at each call. The table remembers the ids of the cells it
// has made, and cells find the table again through Qt's registry. After the grid has changed,
// changed() compares it with what was last told and sends the events. An open editor hangs below
// the current cell.
AccessibleGrid* tableOf(DataWindow* grid)
{
    return grid ? dynamic_cast<AccessibleGrid*>(QAccessible::queryAccessibleInterface(grid)) : nullptr;
}

// The shown columns in reading order: the lines of the band from the top,
// a column joining the line whose first column its middle lies beside; each
// line from the left.
QStringList readingOrder(const DataWindowObject& object)
{
    std::vector<const DwColumn*> shown;
    for (const DwObject& o : object.objects)
        if (const auto* c = std::get_if<DwColumn>(&o))
            shown.push_back(c);
    if (shown.empty())
        return object.columns;
    // Sorting by top edge makes the first column of each line its highest one, which the grouping
    // below relies on. The sort is stable, so columns with equal y keep the order of the object's
    // list.
    std::stable_sort(shown.begin(), shown.end(), [](const DwColumn* a, const DwColumn* b) { return a->y < b->y; });
    std::vector<std::vector<const DwColumn*>> lines;
    for (const DwColumn* c : shown) {
        const int middle = c->y + c->height / 2;
        if (!lines.empty()) {
            const DwColumn* first = lines.back().front();
            // Only the lower edge needs testing, because no later column starts above the first
            // one. With a first column at y 0 and height 20, a column at y 4 and height 20 has its
            // middle at 14 and joins; one at y 16 has it at 26 and opens a new line.
            if (middle < first->y + first->height) {
                lines.back().push_back(c);
                continue;
            }
        }
        lines.push_back({c});
    }
    QStringList order;
    for (auto& line : lines) {
        // Lines are put in left-to-right order only once all are complete: sorting earlier could
        // replace front(), the column against which the grouping measures.
        std::stable_sort(line.begin(), line.end(), [](const DwColumn* a, const DwColumn* b) { return a->x < b->x; });
        for (const DwColumn* c : line)
            order << c->name;
    }
    return order;
}

// One cell of the table, or the header cell of a column (row -1).
class AccessibleGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    AccessibleGridCell(DataWindow* grid, long row, QString column)
        : grid_(grid), row_(row), column_(std::move(column)), toldName_(name()), toldDescription_(description())
    {
    }

    bool header() const { return row_ < 0; }
    long row() const { return row_; }
    const QString& column() const { return column_; }

    // The name told last; false when it is the same as before.
    bool takeNewName()
    {
        const QString now = name();
        if (now == toldName_)
            return false;
        toldName_ = now;
        return true;
    }
    // The same for the description.
    bool takeNewDescription()
    {
        const QString now = description();
        if (now == toldDescription_)
            return false;
        toldDescription_ = now;
        return true;
    }

    // A cell stands for a place, not for a record. It stops being valid when its row or column is
    // gone, or, for a header cell, when the grid no longer shows titles. The table is tested first
    // because it is null once the grid is gone, and grid_ must not be used then.
    bool isValid() const override
    {
        const AccessibleGrid* table = tableOf(grid_);
        return table && row_ < grid_->RowCount() && table->columns().contains(column_) && (!header() || table->titled());
    }
    // Cells are drawn by the grid and have no object of their own, so events about them have to be
    // built from the interface instead of from a QObject.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* editor = child(0);
        return editor && editor->rect().contains(x, y) ? editor : nullptr;
    }
    QAccessibleInterface* parent() const override { return tableOf(grid_); }
    // The editor is one widget shared by the whole grid, so it appears as child 0 of the current
    // cell and of no other. AccessibleGridEditor::parent() gives the matching answer upwards; the
    // two must agree or the tree contradicts itself.
    QAccessibleInterface* child(int index) const override
    {
        if (index != 0 || !holdsEditor())
            return nullptr;
        return QAccessible::queryAccessibleInterface(grid_->editor());
    }
    int childCount() const override { return holdsEditor() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return holdsEditor() && child && child->object() == grid_->editor() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return name();
        return t == QAccessible::Description ? description() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!grid_ || row_ >= grid_->RowCount())
            return {};
        QRect r;
        if (header()) {
            const long first = std::max(grid_->FirstRowOnPage(), 1L);
            r = grid_->cellRect(first, column_).translated(0, -unitsToPixelsY(grid_->DataObject().headerHeight));
        } else {
            r = grid_->cellRect(row_ + 1, column_);
        }
        return r.isNull() ? QRect() : QRect(grid_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return header() ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!grid_)
            return s;
        s.disabled = !grid_->isEnabled();
        s.invisible = !grid_->isVisible();
        if (header())
            return s;
        const long row = row_ + 1;
        s.offscreen = row < grid_->FirstRowOnPage() || row > grid_->LastRowOnPage();
        s.selectable = true;
        s.selected = isSelected();
        s.focusable = grid_->TabOrder(column_) > 0;
        s.focused = current() && grid_->HasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // The current cell counts as selected even when its row is not; otherwise the whole row's
    // selection decides. AccessibleGrid::selectedCells() follows the same rule.
    bool isSelected() const override { return !header() && grid_ && (current() || grid_->IsSelected(row_ + 1)); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        const AccessibleGrid* table = tableOf(grid_);
        if (header() || !table || !table->titled())
            return {};
        return {table->headerCell(columnIndex())};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override
    {
        const AccessibleGrid* table = tableOf(grid_);
        return table ? static_cast<int>(table->columns().indexOf(column_)) : -1;
    }
    int rowIndex() const override { return static_cast<int>(row_); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return tableOf(grid_); }

private:
    QString name() const
    {
        if (!grid_)
            return {};
        if (header()) {
            const AccessibleGrid* table = tableOf(grid_);
            return table ? table->title(columnIndex()) : QString();
        }
        return grid_->GetItemString(row_ + 1, column_).value_or(QString());
    }
    // What the cell's colour says, where its column's colour has words.
    QString description() const { return grid_ && !header() ? colourWordsOf(*grid_, column_) : QString(); }
    bool current() const
    {
        return !header() && grid_->GetRow() == row_ + 1
            && grid_->GetColumnName().compare(column_, Qt::CaseInsensitive) == 0;
    }
    bool holdsEditor() const { return grid_ && current() && grid_->editorOpen() && !grid_->editor()->isHidden(); }

    QPointer<DataWindow> grid_;
    long row_;
    QString column_;
    QString toldName_;
    QString toldDescription_;
};

}  // namespace

// ---- the table -----------------------------------------------------------------------------

AccessibleGrid::AccessibleGrid(DataWindow* grid)
    : QAccessibleWidget(grid, QAccessible::Table), currentRowTold_(grid->GetRow()),
      currentColumnTold_(grid->GetColumnName())
{
}

// Cells have no QObject whose end would remove them from Qt's registry, so the table has to delete
// them itself.
AccessibleGrid::~AccessibleGrid() { dropCells(); }

DataWindow* AccessibleGrid::grid() const { return static_cast<DataWindow*>(widget()); }

QAccessible::State AccessibleGrid::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // The grid takes no click focus from Qt (a press on its scroll bar must
    // leave the focus where it is); it takes the focus itself on a press on
    // its rows, so it is focusable also outside the tab order.
    s.focusable = true;
    return s;
}

void* AccessibleGrid::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

// Worked out afresh at each call, so column numbers follow the grid's present object. A number
// kept from before a change of object may mean another column, which is why cells are identified
// by column name.
QStringList AccessibleGrid::columns() const { return readingOrder(grid()->DataObject()); }

int AccessibleGrid::columnCount() const { return static_cast<int>(columns().size()); }

int AccessibleGrid::rowCount() const { return static_cast<int>(grid()->RowCount()); }

bool AccessibleGrid::titled() const
{
    const DataWindowObject& object = grid()->DataObject();
    return object.headerHeight > 0 && !object.headerTexts.empty();
}

QString AccessibleGrid::title(int column) const
{
    // The title of a column is the header text above it: the one that
    // overlaps it most across.
    const QStringList all = columns();
    if (!titled() || column < 0 || column >= all.size())
        return {};
    const DataWindowObject& object = grid()->DataObject();
    const DwColumn* shown = object.displayOf(all.at(column));
    if (!shown)
        return {};
    QString best;
    int bestOverlap = 0;
    for (const DwText& t : object.headerTexts) {
        // The width shared by text and column, zero or negative when they only touch or lie apart.
        // For a column at x 100 and width 80, a text at 90 and width 30 shares 20, and one at 120
        // and width 70 shares 60 and wins.
        const int overlap = std::min(t.x + t.width, shown->x + shown->width) - std::max(t.x, shown->x);
        // Starting from 0 with a strict comparison, a text that shares nothing is never taken, and
        // on equal shares the earlier text stays.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = t.text;
        }
    }
    return best;
}

QString AccessibleGrid::columnDescription(int column) const { return title(column); }

// Gives the same interface for the same place until it is dropped, so clients can compare pointers
// and ids. A remembered cell is reused only if its column name still fits the number; otherwise it
// is deleted and the insert below replaces its id under the same key.
QAccessibleInterface* AccessibleGrid::cellAt(int row, int column) const
{
    const QStringList all = columns();
    if (row < 0 || row >= rowCount() || column < 0 || column >= all.size())
        return nullptr;
    const QPair<long, int> key(row, column);
    if (const auto it = cells_.constFind(key); it != cells_.constEnd()) {
        auto* known = static_cast<AccessibleGridCell*>(QAccessible::accessibleInterface(*it));
        if (known && known->column() == all.at(column))
            return known;
        QAccessible::deleteAccessibleInterface(*it);  // the grid has another object now
    }
    auto* made = new AccessibleGridCell(grid(), row, all.at(column));
    // Registering hands the interface to Qt's registry, which then owns it; the table keeps only
    // the id. It must be released with deleteAccessibleInterface(), not with delete.
    cells_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

// Works as cellAt() does, but keeps its ids in a separate map by column, so that dropping or
// renaming row cells need not sort out row -1.
QAccessibleInterface* AccessibleGrid::headerCell(int column) const
{
    const QStringList all = columns();
    if (!titled() || column < 0 || column >= all.size())
        return nullptr;
    if (const auto it = headers_.constFind(column); it != headers_.constEnd()) {
        auto* known = static_cast<AccessibleGridCell*>(QAccessible::accessibleInterface(*it));
        if (known && known->column() == all.at(column))
            return known;
        QAccessible::deleteAccessibleInterface(*it);
    }
    auto* made = new AccessibleGridCell(grid(), -1, all.at(column));
    headers_.insert(column, QAccessible::registerAccessibleInterface(made));
    return made;
}

// Null when the grid has no current row (0) or its current column is not among the shown ones.
QAccessibleInterface* AccessibleGrid::currentCell() const
{
    const long row = grid()->GetRow();
    const int column = static_cast<int>(columns().indexOf(grid()->GetColumnName()));
    return row > 0 && column >= 0 ? cellAt(static_cast<int>(row - 1), column) : nullptr;
}

QWidget* AccessibleGrid::scrollBar() const
{
    auto* bar = grid()->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    // isHidden() rather than isVisible(): a bar inside a window that is not on screen yet still
    // counts, so the child numbers do not depend on whether the window is shown.
    return bar && !bar->isHidden() ? bar : nullptr;
}

int AccessibleGrid::childCount() const
{
    const int perRow = columnCount();
    return (titled() ? perRow : 0) + rowCount() * perRow + (scrollBar() ? 1 : 0);
}

// Children are numbered header cells first, then the cells row by row, then the scroll bar. With 3
// titled columns, 2 rows and a bar these are 0 to 2, 3 to 8 and 9; index 7 becomes 4 after the
// headers, which is row 1, column 1. childCount() and indexOfChild() must keep to the same
// numbering.
QAccessibleInterface* AccessibleGrid::child(int index) const
{
    const int perRow = columnCount();
    if (index < 0)
        return nullptr;
    if (titled()) {
        if (index < perRow)
            return headerCell(index);
        index -= perRow;
    }
    const int cells = rowCount() * perRow;
    // With no columns, cells is 0 and this test fails, so the division by perRow is never reached.
    if (index < cells)
        return cellAt(index / perRow, index % perRow);
    if (index == cells && scrollBar())
        return QAccessible::queryAccessibleInterface(scrollBar());
    return nullptr;
}

int AccessibleGrid::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    const int perRow = columnCount();
    const int headers = titled() ? perRow : 0;
    if (QWidget* bar = scrollBar(); bar && child->object() == bar)
        return headers + rowCount() * perRow;
    const auto* cell = dynamic_cast<const AccessibleGridCell*>(child);
    if (!cell || cell->parent() != this)
        return -1;
    const int column = cell->columnIndex();
    if (column < 0)
        return -1;
    // The reverse of child(): with 3 titled columns, row 1 and column 1 give 3 + 1 * 3 + 1 = 7.
    return cell->header() ? column : headers + static_cast<int>(cell->row()) * perRow + column;
}

QAccessibleInterface* AccessibleGrid::childAt(int x, int y) const
{
    const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
    // The bar is a direct child of the grid, so its geometry and the mapped point share one
    // coordinate system. It is tried before the cells, so a point on it never yields a cell.
    if (QWidget* bar = scrollBar(); bar && bar->geometry().contains(at))
        return QAccessible::queryAccessibleInterface(bar);
    const long row = grid()->rowAt(at);
    const int column = static_cast<int>(columns().indexOf(grid()->columnAt(at)));
    return row > 0 && column >= 0 ? cellAt(static_cast<int>(row - 1), column) : nullptr;
}

QAccessibleInterface* AccessibleGrid::focusChild() const
{
    // The editor is asked first because, while it has the keyboard focus, it is the innermost
    // focused item and the cell is merely its parent.
    if (grid()->editorOpen() && grid()->editor()->hasFocus())
        return QAccessible::queryAccessibleInterface(grid()->editor());
    return grid()->HasFocus() ? currentCell() : nullptr;
}

QList<QAccessibleInterface*> AccessibleGrid::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const int perRow = columnCount();
    for (int row : selectedRows())
        for (int column = 0; column < perRow; ++column)
            cells << cellAt(row, column);
    // The current cell is added when its row is not selected. The search by pointer finds
    // duplicates because cellAt() hands out one interface for each place.
    if (QAccessibleInterface* current = currentCell(); current && !cells.contains(current))
        cells << current;
    return cells;
}

int AccessibleGrid::selectedCellCount() const { return static_cast<int>(selectedCells().size()); }

QList<int> AccessibleGrid::selectedRows() const
{
    QList<int> rows;
    for (long row = 1; row <= grid()->RowCount(); ++row)
        if (grid()->IsSelected(row))
            rows << static_cast<int>(row - 1);
    return rows;
}

int AccessibleGrid::selectedRowCount() const { return static_cast<int>(selectedRows().size()); }

bool AccessibleGrid::isRowSelected(int row) const { return grid()->IsSelected(row + 1L); }

// ---- what the grid tells ----------------------------------------------------------------------

void AccessibleGrid::dropCells()
{
    for (QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
    for (QAccessible::Id id : std::as_const(headers_))
        QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
    headers_.clear();
}

void AccessibleGrid::tellChangedCells()
{
    const QList<QAccessible::Id> ids = cells_.values();
    for (QAccessible::Id id : ids) {
        auto* cell = static_cast<AccessibleGridCell*>(QAccessible::accessibleInterface(id));
        if (!cell)
            continue;
        if (cell->takeNewName()) {
            QAccessibleEvent event(cell, QAccessible::NameChanged);
            notifyAccessibility(event);
        }
        if (cell->takeNewDescription()) {
            QAccessibleEvent event(cell, QAccessible::DescriptionChanged);
            notifyAccessibility(event);
        }
    }
}

void AccessibleGrid::moveCurrent()
{
    const long row = grid()->GetRow();
    const QString column = grid()->GetColumnName();
    if (row == currentRowTold_ && column == currentColumnTold_)
        return;
    const int before = static_cast<int>(columns().indexOf(currentColumnTold_));
    // Only looked up, not made: a cell nobody has asked for needs no notice that it lost the
    // selection. A column that has gone gives -1, which matches no key. The iterator must be used
    // before currentCell() below, which may insert into the map.
    const auto old = cells_.constFind(QPair<long, int>(currentRowTold_ - 1, before));
    currentRowTold_ = row;
    currentColumnTold_ = column;
    if (old != cells_.constEnd()) {
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*old)) {
            QAccessibleEvent event(cell, QAccessible::SelectionRemove);
            notifyAccessibility(event);
        }
    }
    // Here the cell is made if need be, since the events need an interface to point at.
    QAccessibleInterface* now = currentCell();
    if (!now)
        return;
    QAccessibleEvent selected(now, QAccessible::SelectionAdd);
    notifyAccessibility(selected);
    if (!grid()->HasFocus())
        return;
    // The editor keeps the keyboard focus as it moves from cell to cell: it
    // is told to have it again, now inside the new cell.
    if (grid()->editorOpen() && grid()->editor()->hasFocus()) {
        QAccessibleEvent focus(grid()->editor(), QAccessible::Focus);
        notifyAccessibility(focus);
    } else {
        QAccessibleEvent focus(now, QAccessible::Focus);
        notifyAccessibility(focus);
    }
}

void AccessibleGrid::changed(GridChange change)
{
    // Cells are told by place: one whose row now holds another text, or
    // whose column's colour now says another thing, is told so, also after
    // changes made while no client listened.
    if (change == GridChange::Rows) {
        dropCells();
        QAccessibleTableModelChangeEvent event(grid(), QAccessibleTableModelChangeEvent::ModelReset);
        notifyAccessibility(event);
        currentRowTold_ = grid()->GetRow();
        currentColumnTold_ = grid()->GetColumnName();
        return;
    }
    if (change == GridChange::Cells)
        tellChangedCells();
    else
        moveCurrent();
}

// ---- the editor -------------------------------------------------------------------------------

AccessibleGridEditor::AccessibleGridEditor(QLineEdit* editor) : QAccessibleWidget(editor, QAccessible::EditableText)
{
}

QLineEdit* AccessibleGridEditor::editor() const { return static_cast<QLineEdit*>(widget()); }

// Matches AccessibleGridCell::child(): the editor belongs to the current cell, or to the table
// itself when there is no current cell. Outside a grid, Qt's own answer holds.
QAccessibleInterface* AccessibleGridEditor::parent() const
{
    AccessibleGrid* table = tableOf(dynamic_cast<DataWindow*>(editor()->parentWidget()));
    if (!table)
        return QAccessibleWidget::parent();
    QAccessibleInterface* cell = table->currentCell();
    return cell ? cell : table;
}

QString AccessibleGridEditor::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return editor()->text();
    if (t == QAccessible::Description) {
        // The editor shows its text in the cell's colour.
        QAccessibleInterface* cell = parent();
        if (cell && cell->tableCellInterface())
            return cell->text(QAccessible::Description);
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleGridEditor::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !editor()->isReadOnly();
    s.readOnly = editor()->isReadOnly();
    s.selectableText = true;
    return s;
}

void* AccessibleGridEditor::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString AccessibleGridEditor::shownText() const { return editor()->text(); }

void AccessibleGridEditor::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so 0 is the only index with a meaning; for others
    // both offsets stay 0.
    if (selectionIndex != 0 || !editor()->hasSelectedText())
        return;
    *startOffset = editor()->selectionStart();
    *endOffset = editor()->selectionEnd();
}

int AccessibleGridEditor::selectionCount() const { return editor()->hasSelectedText() ? 1 : 0; }

// Replaces the present selection, as a line edit cannot hold a second one.
void AccessibleGridEditor::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleGridEditor::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        editor()->deselect();
}

void AccessibleGridEditor::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The interface gives an end offset, the line edit wants a length: from 2 to 5 becomes start
    // 2, length 3.
    if (selectionIndex == 0)
        editor()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleGridEditor::cursorPosition() const { return editor()->cursorPosition(); }

void AccessibleGridEditor::setCursorPosition(int position) { editor()->setCursorPosition(position); }

int AccessibleGridEditor::offsetAtPoint(const QPoint& point) const
{
    // The point arrives in screen coordinates and is mapped into the editor first.
    return editor()->cursorPositionAt(editor()->mapFromGlobal(point));
}

}  // namespace pf
