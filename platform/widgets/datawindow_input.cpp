// Input to the grid itself: keys that reach it (its key handler first, then
// the scrolling keys of a grid that only shows rows), the mouse wheel, presses
// that take the focus and move the current cell, double clicks, and resizing.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/datawindow_internal.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWheelEvent>

namespace pf {

namespace {

constexpr unsigned WheelMessage = 522;

}  // namespace

bool DataWindow::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        if (e == editorKeyEvent_) {
            // Passed up by the editor, whose key handler has already run.
            editorKeyEvent_ = nullptr;
            e->ignore();
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(e);
        if (editorKey(key))
            return true;
        if (showsRowsOnly() && scrollKey(*key)) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            e->accept();
            return true;
        }
    }
    return Control<QWidget>::event(e);
}

void DataWindow::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (other && forwardsEvents() && other(WheelMessage) == 1)
        return;
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    scrollTo(topRow_ - steps * 3);
}

void DataWindow::mousePressEvent(QMouseEvent* event)
{
    // The focus first, with any button, as Qt gives a widget of click focus
    // before the press arrives. A press on the scroll bar stays there.
    QPointer<DataWindow> self(this);
    setFocus(Qt::MouseFocusReason);
    // The runtime's clicked is the left button's; the others only focus.
    if (!self || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const long row = rowAt(at);
    const QString column = columnAt(at);
    if (clicked && forwardsEvents())
        clicked(row, column);
    if (self && row > 0 && enterable(column))
        moveCurrent(row, column);
}

void DataWindow::moveCurrent(long row, const QString& column)
{
    if (row == currentRow_ && column == currentColumn_)
        return;
    currentRow_ = row;
    currentColumn_ = column;
    syncEditor(true);
    if (hasFocus_ && !editor_->isHidden())
        editor_->setFocus(Qt::MouseFocusReason);
    raiseItemFocusChanged();
}

void DataWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPointer<DataWindow> self(this);
    setFocus(Qt::MouseFocusReason);  // as the press's (a clicked handler may have moved it)
    if (!self)
        return;
    const QPoint at = event->position().toPoint();
    if (doubleclicked && event->button() == Qt::LeftButton && forwardsEvents())
        doubleclicked(rowAt(at), columnAt(at));
}

void DataWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A grid made lower keeps its current row in sight.
    if (currentRow_ >= 1 && currentRow_ <= RowCount())
        ensureVisible(currentRow_);
    updateScrollBar();
    syncEditor(false);
}

}  // namespace pf
