// The current cell: moving it by row and column (itemfocuschanged), setting
// tab orders, and accepting the open cell's edit into the store through
// itemchanged; the open cell's text and its selection.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/datawindow_internal.h"

#include <QPointer>

#include <algorithm>

namespace pf {

using namespace datawindow_detail;

void DataWindow::raiseItemFocusChanged()
{
    tell(*this, GridChange::Current);
    if (itemfocuschanged && forwardsEvents())
        itemfocuschanged(currentRow_, currentColumn_);
}

int DataWindow::SetRow(long row)
{
    if (row < 1 || row > RowCount())
        return -1;
    if (row == currentRow_)
        return 1;
    currentRow_ = row;
    ensureVisible(row);
    syncEditor(true);
    raiseItemFocusChanged();
    return 1;
}

int DataWindow::GetColumn() const
{
    const int i = store_.ColumnIndex(currentColumn_);
    return currentColumn_.isEmpty() || i < 0 ? 0 : i + 1;
}

int DataWindow::SetColumn(const QString& column)
{
    const QString name = canonicalColumn(column);
    if (name.isEmpty() || !enterable(name))
        return -1;
    if (name == currentColumn_)
        return 1;
    currentColumn_ = name;
    syncEditor(true);
    raiseItemFocusChanged();
    return 1;
}

int DataWindow::SetColumn(int number)
{
    if (number < 1 || number > store_.Columns().size())
        return -1;
    return SetColumn(store_.Columns().at(number - 1));
}

int DataWindow::SetTabOrder(const QString& column, int tabOrder)
{
    const QString name = canonicalColumn(column);
    if (name.isEmpty())
        return -1;
    const int previous = TabOrder(name);
    {
        Busy busy(*this);
        store_.DefineProperty(name, QStringLiteral("TabSequence"), QString::number(std::max(tabOrder, 0)));
    }
    stylesDirty_ = true;
    syncEditor(false);
    return previous;
}

int DataWindow::AcceptText()
{
    if (inItemChanged_)
        return 1;  // a commit asked for by the item-changed handler itself
    if (boundRow_ <= 0)
        return 1;
    const long row = boundRow_;
    const QString column = boundColumn_;
    const QString data = editor_->text();
    // An edit by the learner counts even when it gives the text the cell
    // holds (the character a reopened cell shows, entered once more).
    if (!editor_->isModified() && data == store_.GetItemString(row, column).value_or(QString()))
        return 1;
    const auto settled = [&] {
        if (boundRow_ == row && boundColumn_ == column)
            editor_->setModified(false);
    };
    if (itemchanged && forwardsEvents()) {
        const long generation = rowGeneration_;
        const long rowBefore = currentRow_;
        const QString columnBefore = currentColumn_;
        QPointer<DataWindow> self(this);
        inItemChanged_ = true;
        editedCellWritten_ = false;
        const long result = itemchanged(row, column, data);
        if (!self)
            return -1;
        inItemChanged_ = false;
        if (result == 1)
            return -1;  // the edit stays pending
        if (result == 2) {
            if (boundRow_ == row && boundColumn_ == column)
                editor_->setText(store_.GetItemString(row, column).value_or(QString()));
            return 1;
        }
        // The handler placed what belongs there itself.
        if (editedCellWritten_ || generation != rowGeneration_ || rowBefore != currentRow_
            || columnBefore != currentColumn_) {
            settled();
            return 1;
        }
    }
    {
        Busy busy(*this);
        const WrittenCell written{row, column};
        writtenCell_ = &written;
        store_.SetItem(row, column, data);
        writtenCell_ = nullptr;
    }
    settled();
    tell(*this, GridChange::Cells);
    return 1;
}

QString DataWindow::GetText() const
{
    return boundRow_ > 0 ? editor_->text() : QString(QLatin1String(""));
}

int DataWindow::SelectText(int start, int length)
{
    if (boundRow_ <= 0)
        return 0;
    const int from = std::clamp(start - 1, 0, static_cast<int>(editor_->text().size()));
    const int count = std::clamp(length, 0, static_cast<int>(editor_->text().size()) - from);
    editor_->setSelection(from, count);
    return count;
}

}  // namespace pf
