// Selected rows, scrolling a row into view, scrolling by the keys of a grid
// that only shows rows, the vertical scroll bar, and the border and
// transparency settings that change the grid's frame.

#include "platform/widgets/datawindow.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace pf {

// Row 0 stands for all rows: the selection is emptied and, when switching on, filled with 1 to
// RowCount(). Any other row out of range returns -1 and changes nothing.
int DataWindow::SelectRow(long row, bool on)
{
    if (row == 0) {
        selected_.clear();
        if (on)
            for (long r = 1; r <= RowCount(); ++r)
                selected_.insert(r);
    } else if (row < 0 || row > RowCount()) {
        return -1;
    } else if (on) {
        selected_.insert(row);
    } else {
        selected_.erase(row);
    }
    update();
    return 1;
}

// Moves the page no further than needed. With 10 whole rows from row 1, asking for row 15 sets
// topRow_ to 15 - 10 + 1 = 6, which makes it the last whole row.
void DataWindow::ensureVisible(long row)
{
    const long visible = wholeRows();
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + visible)
        topRow_ = row - visible + 1;
    topRow_ = std::max(1L, topRow_);
    updateScrollBar();
    syncEditor(false);
    update();
}

void DataWindow::scrollTo(long top)
{
    topRow_ = std::clamp(top, 1L, lastTopRow());
    updateScrollBar();
    syncEditor(false);
    update();
}

bool DataWindow::scrollKey(const QKeyEvent& event)
{
    if (event.modifiers() & Qt::AltModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Up: scrollTo(topRow_ - 1); return true;
    case Qt::Key_Down: scrollTo(topRow_ + 1); return true;
    case Qt::Key_PageUp: scrollTo(topRow_ - wholeRows()); return true;
    case Qt::Key_PageDown: scrollTo(topRow_ + wholeRows()); return true;
    case Qt::Key_Home: scrollTo(1); return true;
    case Qt::Key_End: scrollTo(lastTopRow()); return true;
    default: return false;
    }
}

int DataWindow::ScrollToRow(long row)
{
    const long rows = RowCount();
    if (rows == 0)
        return -1;
    row = std::clamp(row, 1L, rows);
    ensureVisible(row);
    // The row is scrolled into view either way, but the focus event is raised only when the
    // current row really changes.
    if (row != currentRow_) {
        currentRow_ = row;
        syncEditor(true);
        raiseItemFocusChanged();
    }
    return 1;
}

long DataWindow::LastRowOnPage() const
{
    const long rows = RowCount();
    if (rows == 0)
        return 0;
    // At least one row counts as seen. From topRow_ 5 with 10 visible, 12 rows give min(12, 14) =
    // 12.
    return std::min(rows, topRow_ + std::max(1, visibleRows()) - 1);
}

void DataWindow::SetVScrollBar(bool on)
{
    vScroll_ = on;
    vbar_->setVisible(on);
    updateScrollBar();
    syncEditor(false);
    update();
}

void DataWindow::SetBorderStyle(Border border)
{
    border_ = border;
    updateScrollBar();
    syncEditor(false);
    update();
}

void DataWindow::SetTransparency(int percent)
{
    transparency_ = std::clamp(percent, 0, 100);
    update();
}

void DataWindow::updateScrollBar()
{
    const int frame = border_ == Border::None ? 0 : border_ == Border::Box || border_ == Border::Shadow ? 1 : 2;
    const int width = vbar_->sizeHint().width();
    vbar_->setGeometry(this->width() - frame - width, frame, width, std::max(0, height() - 2 * frame));
    const long maxTop = lastTopRow() - 1;
    // Without the blocker, setting range and value here would send the bar's signals as if the
    // user had scrolled.
    const QSignalBlocker block(vbar_);
    vbar_->setRange(0, static_cast<int>(maxTop));
    vbar_->setPageStep(wholeRows());
    // The bar counts from 0 and rows from 1, so value 0 means topRow_ 1.
    if (topRow_ - 1 > maxTop)
        topRow_ = maxTop + 1;
    vbar_->setValue(static_cast<int>(topRow_ - 1));
}

}  // namespace pf
