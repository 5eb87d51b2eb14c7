#pragma once
// The accessible interfaces of a grid (DataWindow control): a table with a
// row per grid row and a column per column the grid shows, in reading order
// (the lines of the row band top to bottom, each left to right); a grid that
// shows no column (a holder of data) has a column per data column. Each cell
// is named by its text; a grid with column titles has a header cell per
// column before the rows. The current cell is focused (while the grid has
// the focus) and selected, and so are the cells of highlighted rows; the
// open editor is an editable text inside the current cell. Cells of rows out
// of view are off screen. A cell of a column whose colour has words (see
// accessible_colour_words.h) is described by them, and so is the editor
// inside it.
//
// Cells are made when a client first asks for them and live until the rows
// change; the grid tells of its changes through announceGridChange, which
// tells the cells whose name or description changed, drops the cells when
// the rows change and moves the focus with the current cell.

#include "platform/widgets/accessible.h"
#include "platform/widgets/accessible_text.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QStringList>

class QLineEdit;

namespace pf {

class DataWindow;

class AccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleGrid(DataWindow* grid);
    ~AccessibleGrid() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    // The grid's selection belongs to the program: a client cannot change it.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    void changed(GridChange change);

    // For the cells and the editor.
    DataWindow* grid() const;
    QStringList columns() const;  // the table's columns, by column name
    bool titled() const;          // whether the grid shows column titles
    QString title(int column) const;
    QAccessibleInterface* headerCell(int column) const;
    QAccessibleInterface* currentCell() const;  // nullptr when there is none

private:
    void dropCells();
    void tellChangedCells();
    void moveCurrent();
    QWidget* scrollBar() const;  // the grid's own scroll bar while shown

    mutable QHash<QPair<long, int>, QAccessible::Id> cells_;  // (row, column) from 0
    mutable QHash<int, QAccessible::Id> headers_;
    long currentRowTold_;
    QString currentColumnTold_;
};

// The open editor of a grid: an editable text whose parent is the cell it
// edits.
class AccessibleGridEditor : public QAccessibleWidget, public ShownTextInterface {
public:
    explicit AccessibleGridEditor(QLineEdit* editor);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QString shownText() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int offsetAtPoint(const QPoint& point) const override;

private:
    QLineEdit* editor() const;
};

}  // namespace pf
