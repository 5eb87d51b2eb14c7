// The factory of the controls' accessible interfaces and the events the
// controls announce.

#include "platform/widgets/accessible.h"

#include "platform/services/runtime.h"
#include "platform/widgets/accessible_grid.h"
#include "platform/widgets/accessible_picture.h"
#include "platform/widgets/accessible_static_text.h"
#include "platform/widgets/accessible_window.h"
#include "platform/widgets/datawindow.h"
#include "platform/widgets/pictures.h"
#include "platform/widgets/static_text.h"

#include <QAccessible>
#include <QLineEdit>

namespace pf {

namespace {

// Qt asks with each class name of the object, the most derived first, and
// takes the first interface a factory gives. The controls drawn here have no
// class name of their own and are asked for as "QWidget"; so is a plain
// window (made straight from QWidget), after its own class name found
// nothing.
QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* text = dynamic_cast<StaticText*>(widget))
        return new AccessibleStaticText(text);
    if (auto* picture = dynamic_cast<Picture*>(widget))
        return new AccessiblePicture(picture);
    if (auto* grid = dynamic_cast<DataWindow*>(widget))
        return new AccessibleGrid(grid);
    if (auto* editor = qobject_cast<QLineEdit*>(widget); editor && dynamic_cast<DataWindow*>(widget->parentWidget()))
        return new AccessibleGridEditor(editor);
    const QMetaObject* type = widget->metaObject();
    const bool plain = type == &QWidget::staticMetaObject || type->superClass() == &QWidget::staticMetaObject;
    if (className == QLatin1String("QWidget") && widget->isWindow() && plain)
        return new AccessibleWindow(widget);
    return nullptr;
}

}  // namespace

void useAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceTextChange(QWidget& control, const QString& before, const QString& after)
{
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&control);
    if (item && item->text(QAccessible::Name) == after) {
        QAccessibleEvent named(&control, QAccessible::NameChanged);
        notifyAccessibility(named);
    }
    QAccessibleTextUpdateEvent text(&control, 0, before, after);
    notifyAccessibility(text);
}

void announceGridChange(DataWindow& grid, GridChange change)
{
    if (auto* table = dynamic_cast<AccessibleGrid*>(QAccessible::queryAccessibleInterface(&grid)))
        table->changed(change);
}

}  // namespace pf
