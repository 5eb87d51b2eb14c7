// The grid's logical focus: getfocus when the focus arrives in the grid or
// its editor, SetFocus, and a modal box taking the focus away (losefocus) and
// giving it back.

#include "platform/widgets/datawindow.h"

#include "platform/widgets/datawindow_internal.h"

#include <QApplication>
#include <QFocusEvent>

namespace pf {

void DataWindow::raiseGetFocus()
{
    if (hasFocus_)
        return;  // the echo of a change we already reported
    hasFocus_ = true;
    focusCellGone_ = false;
    if (getfocus && forwardsEvents())
        getfocus();
}

int DataWindow::SetFocus()
{
    if (!enabled_ || !isEnabled())
        return -1;
    // The focus arrives when the grid did not have it, and also when the
    // rows it sat in were reset since: it then arrives in the new rows.
    const bool arrives = !hasFocus_ || focusCellGone_;
    hasFocus_ = true;
    focusCellGone_ = false;
    QWidget* target = boundRow_ > 0 && !editor_->isHidden() ? static_cast<QWidget*>(editor_) : this;
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
    if (arrives && getfocus && forwardsEvents())
        getfocus();
    return 1;
}

void DataWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (boundRow_ > 0 && !editor_->isHidden())
        editor_->setFocus(Qt::OtherFocusReason);
    raiseGetFocus();
}

void DataWindow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    editorFocusOut(event->reason());
}

void DataWindow::modalBegin()
{
    modalStack_.push_back(hasFocus_);
    if (hasFocus_) {
        hasFocus_ = false;
        focusCellGone_ = false;
        if (losefocus && forwardsEvents())
            losefocus();
    }
}

void DataWindow::modalEnd()
{
    if (modalStack_.empty())
        return;
    const bool had = modalStack_.back();
    modalStack_.pop_back();
    if (had)
        SetFocus();
}

}  // namespace pf
