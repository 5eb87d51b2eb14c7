// The in-place editor over the current cell: the line edit that lets the
// grid see every key first, its binding to the cell (text, font, colours,
// place), and the grid's side of its keys, focus and clicks.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/datawindow_internal.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace pf {

using namespace datawindow_detail;

// ---- the line edit ------------------------------------------------------------------

DataWindow::Editor::Editor(DataWindow* grid) : QLineEdit(grid), grid_(grid)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setAutoFillBackground(true);
}

bool DataWindow::Editor::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // The grid's key handler sees every plain key first; no window
        // shortcut takes one from it.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        QPointer<Editor> self(this);
        if (grid_->editorKey(static_cast<QKeyEvent*>(e)))
            return true;
        if (!self)
            return true;
        grid_->editorKeyEvent_ = e;
        const bool result = QLineEdit::event(e);
        // An ignored key travels on to the grid, which clears the mark.
        if (e->isAccepted())
            grid_->editorKeyEvent_ = nullptr;
        return result;
    }
    return QLineEdit::event(e);
}

void DataWindow::Editor::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    grid_->editorFocusIn();
}

void DataWindow::Editor::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    grid_->editorFocusOut(e->reason());
}

void DataWindow::Editor::mousePressEvent(QMouseEvent* e)
{
    QPointer<Editor> self(this);
    if (e->button() == Qt::LeftButton)
        grid_->editorClicked(mapToParent(e->position().toPoint()));
    if (self)
        QLineEdit::mousePressEvent(e);
}

void DataWindow::Editor::wheelEvent(QWheelEvent* e) { e->ignore(); }

// ---- the grid's side ----------------------------------------------------------------

QLineEdit* DataWindow::editor() const { return editor_; }

void DataWindow::bindEditor()
{
    const bool open = currentRow_ > 0 && currentRow_ <= RowCount() && enterable(currentColumn_);
    if (!open) {
        boundRow_ = 0;
        boundColumn_.clear();
        return;
    }
    const bool arrived = boundRow_ != currentRow_ || boundColumn_ != currentColumn_;
    boundRow_ = currentRow_;
    boundColumn_ = currentColumn_;
    editor_->setText(store_.GetItemString(boundRow_, boundColumn_).value_or(QString()));
    // Arriving in a cell selects its text, so that the first key, preedit,
    // paste or commit replaces what the cell held. That selection is not
    // highlighted: the cell goes on showing its value in its own colours (a
    // reopened cell the character it produced, in its check colour).
    if (arrived) {
        editor_->selectAll();
        arrivalSelection_ = true;
    }
}

void DataWindow::colourEditor(const Style& s)
{
    const QColor base = s.opaque ? s.back : toQColor(object_.backColor);
    QPalette colours = editor_->palette();
    colours.setColor(QPalette::Text, s.text);
    colours.setColor(QPalette::Base, base);
    // Filled with the colour of the cell, the editor is opaque: its typing
    // repaints the editor alone, not the grid and the window under it.
    colours.setColor(QPalette::Window, base);
    colours.setColor(QPalette::Highlight, arrivalSelection_ ? base : palette().color(QPalette::Highlight));
    colours.setColor(QPalette::HighlightedText,
                     arrivalSelection_ ? s.text : palette().color(QPalette::HighlightedText));
    editor_->setPalette(colours);
}

void DataWindow::editorSelectionChanged()
{
    // Any later selection, the learner's own, is highlighted as usual.
    if (!arrivalSelection_)
        return;
    arrivalSelection_ = false;
    if (const Style* s = boundRow_ > 0 ? styleOf(boundColumn_) : nullptr)
        colourEditor(*s);
}

void DataWindow::syncEditor(bool reload)
{
    const bool open = currentRow_ > 0 && currentRow_ <= RowCount() && enterable(currentColumn_);
    const bool moved = !open || boundRow_ != currentRow_ || boundColumn_ != currentColumn_;
    if (reload || moved || (open && editor_->isHidden()))
        bindEditor();
    if (boundRow_ <= 0) {
        if (editor_->hasFocus())
            setFocus(Qt::OtherFocusReason);  // stays inside the grid
        editor_->hide();
        return;
    }
    const Style* s = styleOf(boundColumn_);
    if (!s)
        return;
    editor_->setFont(s->font);
    colourEditor(*s);
    editor_->setAlignment(qtAlignment(s->alignment));
    editor_->setGeometry(cellRect(boundRow_, boundColumn_));
    if (editor_->isHidden()) {
        editor_->show();
        if (hasFocus())  // Qt focus on the grid itself goes on into the editor
            editor_->setFocus(Qt::OtherFocusReason);
    }
}

bool DataWindow::editorKey(QKeyEvent* event)
{
    const int vk = virtualKeyCode(*event);
    const long row = currentRow_;
    const QString column = currentColumn_;
    const long generation = rowGeneration_;
    if (vk != 0 && ue_key && forwardsEvents()) {
        QPointer<DataWindow> self(this);
        ue_key(vk, keyFlags(*event));
        if (!self)
            return true;
    }
    const int key = event->key();
    // Tab and Shift+Tab move between the cells of a grid the learner types
    // in (its key handler's business); a grid that only shows rows lets them
    // move the focus on, as Qt does with them.
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool focusMove = tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool swallow = (tab && !(focusMove && showsRowsOnly())) || key == Qt::Key_Return
                      || key == Qt::Key_Enter || row != currentRow_ || column != currentColumn_
                      || generation != rowGeneration_;
    if (swallow)
        event->accept();
    return swallow;
}

void DataWindow::editorFocusIn()
{
    if (editor_)
        raiseGetFocus();
}

void DataWindow::editorFocusOut(Qt::FocusReason reason)
{
    if (!editor_)
        return;
    QWidget* now = QApplication::focusWidget();
    if (now == this || now == editor_)
        return;
    if (!hasFocus_)
        return;
    hasFocus_ = false;
    focusCellGone_ = false;
    // The focus cleared with nowhere to go (the window being closed or
    // destroyed) is no loss the handlers need to hear of.
    if (losefocusReportable(reason) && losefocus && forwardsEvents())
        losefocus();
}

void DataWindow::editorClicked(const QPoint& gridPoint)
{
    if (clicked && forwardsEvents())
        clicked(rowAt(gridPoint), columnAt(gridPoint));
}

}  // namespace pf
