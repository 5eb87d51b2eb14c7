// Where things are in the grid, in pixels: the content inside the frame and
// scroll bar, row heights and the rows seen, cell boxes, and the row and
// column under a point.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/datawindow_internal.h"

#include <QScrollBar>

#include <algorithm>

namespace pf {

using namespace datawindow_detail;

QRect DataWindow::contentRect() const
{
    const int frame = border_ == Border::None ? 0 : border_ == Border::Box || border_ == Border::Shadow ? 1 : 2;
    QRect r = rect().adjusted(frame, frame, -frame, -frame);
    if (vScroll_)
        r.setRight(r.right() - vbar_->sizeHint().width());
    return r;
}

int DataWindow::rowPixels() const { return std::max(1, unitsToPixelsY(object_.detailHeight)); }

int DataWindow::headerPixels() const { return unitsToPixelsY(object_.headerHeight); }

int DataWindow::visibleRows() const
{
    const int space = contentRect().height() - headerPixels();
    return std::max(0, (space + rowPixels() - 1) / rowPixels());
}

int DataWindow::wholeRows() const
{
    const int space = contentRect().height() - headerPixels();
    return std::max(1, space / rowPixels());
}

// Scrolling ends where the last row is seen whole, not merely in part.
long DataWindow::lastTopRow() const { return std::max(1L, RowCount() - wholeRows() + 1); }

QRect DataWindow::cellRect(long row, const QString& column) const
{
    const Style* s = styleOf(column);
    if (!s || row < 1)
        return {};
    const QRect content = contentRect();
    const int top = content.top() + headerPixels() + static_cast<int>(row - topRow_) * rowPixels();
    return unitRect(s->units.x(), s->units.y(), s->units.width(), s->units.height())
        .translated(content.left(), top);
}

QFont DataWindow::cellFont(const QString& column) const
{
    const Style* s = styleOf(column);
    return s ? s->font : font();
}

long DataWindow::rowAt(const QPoint& point) const
{
    const QRect content = contentRect();
    const int y = point.y() - content.top() - headerPixels();
    if (!content.contains(point) || y < 0)
        return 0;
    const long row = topRow_ + y / rowPixels();
    return row <= RowCount() ? row : 0;
}

QString DataWindow::columnAt(const QPoint& point) const
{
    const long row = rowAt(point);
    if (row <= 0)
        return {};
    for (const Style& s : styles())
        if (cellRect(row, s.name).contains(point))
            return s.name;
    return {};
}

}  // namespace pf
