// The accessible interface of a plain window.

#include "platform/widgets/accessible_window.h"

#include <QWidget>

namespace pf {

// Builds the list of children anew from the window's widgets at each query, so showing, hiding,
// moving or restacking a control needs no notice here. Count, index lookup and hit test share that
// list, which keeps their indices in agreement until the next such change.
AccessibleWindow::AccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

bool AccessibleWindow::inView(const QWidget& control)
{
    const QWidget* window = control.parentWidget();
    // One pixel inside is enough: in a window 400 wide, a control at x 390 counts and one at x 400
    // does not. isHidden, unlike isVisible, does not depend on the window itself being shown.
    return !control.isWindow() && !control.isHidden() && window
        && window->rect().intersects(control.geometry());
}

QList<QWidget*> AccessibleWindow::shownControls() const
{
    QList<QWidget*> shown;
    const QObjectList& children = widget()->children();
    // Qt keeps the children bottom first; the topmost control is read first.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QObject* object = *it;
        if (!object->isWidgetType())
            continue;
        auto* control = static_cast<QWidget*>(object);
        if (inView(*control))
            shown.append(control);
    }
    return shown;
}

int AccessibleWindow::childCount() const { return static_cast<int>(shownControls().size()); }

QAccessibleInterface* AccessibleWindow::child(int index) const
{
    const QList<QWidget*> shown = shownControls();
    if (index < 0 || index >= shown.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown.at(index));
}

int AccessibleWindow::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    // A widget that is not among the shown ones also gives -1.
    return static_cast<int>(shownControls().indexOf(static_cast<QWidget*>(child->object())));
}

QAccessibleInterface* AccessibleWindow::childAt(int x, int y) const
{
    // Where controls overlap, the upper one is met first and wins; x and y are screen coordinates,
    // as rect() is.
    for (QWidget* control : shownControls()) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(control);
        if (item && item->isValid() && item->rect().contains(x, y))
            return item;
    }
    return nullptr;
}

}  // namespace pf
