// The grid's rows and cells: inserting, resetting and importing rows,
// writing a cell, filter and sort, and Describe with the page's rows.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/datawindow_internal.h"

#include <algorithm>

namespace pf {

using namespace datawindow_detail;

// For changes that may replace or reorder the rows. The scroll bar comes first because updating it
// can pull topRow_ back into range; listeners are told last and find the grid already settled.
void DataWindow::rowsChanged()
{
    updateScrollBar();
    syncEditor(true);
    update();
    tell(*this, GridChange::Rows);
}

// Listeners are told first, and the row count and current row are read after that, so whatever a
// listener changed counts. A grid that was empty and has no current row makes row 1 current and
// raises the focus event; otherwise the current row stays.
void DataWindow::afterRowsAdded(long rowsBefore)
{
    tell(*this, GridChange::Rows);
    updateScrollBar();
    if (rowsBefore == 0 && RowCount() > 0 && currentRow_ == 0) {
        currentRow_ = 1;
        syncEditor(true);
        raiseItemFocusChanged();
    } else {
        syncEditor(false);
    }
    update();
}

long DataWindow::InsertRow(long before)
{
    const long rowsBefore = RowCount();
    long row;
    {
        Busy busy(*this);
        row = store_.InsertRow(before);
    }
    // A negative result goes back to the caller with no listener told and nothing repainted.
    if (row < 0)
        return row;
    afterRowsAdded(rowsBefore);
    return row;
}

int DataWindow::Reset()
{
    // The cell that held the focus goes with its row.
    if (hasFocus_)
        focusCellGone_ = true;
    {
        Busy busy(*this);
        store_.Reset();
        currentRow_ = 0;
        ++rowGeneration_;
        selected_.clear();
        topRow_ = 1;
    }
    rowsChanged();
    return 1;
}

long DataWindow::ImportFile(const QString& path, int firstLine)
{
    return importRows([&] { return store_.ImportFile(path, firstLine); });
}

long DataWindow::ImportString(const QString& text, int firstLine)
{
    return importRows([&] { return store_.ImportString(text, firstLine); });
}

// Both imports run their store call here, inside Busy. Only a positive count refreshes the grid;
// zero or a negative result is just handed back.
long DataWindow::importRows(const std::function<long()>& import)
{
    const long rowsBefore = RowCount();
    long added;
    {
        Busy busy(*this);
        added = import();
    }
    if (added > 0)
        afterRowsAdded(rowsBefore);
    return added;
}

int DataWindow::SetItem(long row, QStringView column, const Value& value)
{
    int result;
    {
        Busy busy(*this);
        const WrittenCell written{row, column};
        // The pointer leads to a local, so it is set only while the store writes and must be
        // cleared before the block ends.
        writtenCell_ = &written;
        result = store_.SetItem(row, column, value);
        writtenCell_ = nullptr;
    }
    if (result != 1)
        return result;
    tell(*this, GridChange::Cells);
    if (inItemChanged_ && row == boundRow_ && column.compare(boundColumn_, Qt::CaseInsensitive) == 0)
        editedCellWritten_ = true;
    // An editor bound to this cell must show the new value too; null is shown as empty text.
    if (boundRow_ > 0 && row == boundRow_ && column.compare(boundColumn_, Qt::CaseInsensitive) == 0)
        editor_->setText(value.value_or(QString()));  // setText raises no textEdited
    return result;
}

int DataWindow::Filter()
{
    int result;
    {
        Busy busy(*this);
        result = store_.Filter();
        selected_.clear();
        topRow_ = 1;
        const long rows = store_.RowCount();
        // The current row keeps its number, not its record, within the rows left: row 8 of 5
        // becomes 5, and no rows give 0.
        currentRow_ = rows == 0 ? 0 : std::clamp(currentRow_, 1L, rows);
    }
    rowsChanged();
    return result;
}

int DataWindow::Sort()
{
    int result;
    {
        Busy busy(*this);
        result = store_.Sort();
        // The selection is held by row number, and after sorting a number may mean another record.
        // currentRow_ keeps its number.
        selected_.clear();
        topRow_ = 1;
    }
    rowsChanged();
    return result;
}

QString DataWindow::Describe(const QString& what) const
{
    const QString key = what.trimmed().toLower();
    if (key == QLatin1String("datawindow.firstrowonpage"))
        return QString::number(FirstRowOnPage());
    if (key == QLatin1String("datawindow.lastrowonpage"))
        return QString::number(LastRowOnPage());
    if (key == QLatin1String("datawindow.detail.height"))
        return QString::number(object_.detailHeight);
    return store_.Describe(what);
}

}  // namespace pf
