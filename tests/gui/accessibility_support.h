#pragma once
// What assistive technology reads of a widget: its accessible interface and
// the texts of that interface, with a marker in place of a missing one.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QString>

namespace accessibility_test {

inline QAccessibleInterface* item(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

inline QString nameOf(QAccessibleInterface* item)
{
    return item ? item->text(QAccessible::Name) : QStringLiteral("<none>");
}

inline QString descriptionOf(QAccessibleInterface* item)
{
    return item ? item->text(QAccessible::Description) : QStringLiteral("<none>");
}

inline QString textOf(QAccessibleInterface* item)
{
    QAccessibleTextInterface* text = item ? item->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

}  // namespace accessibility_test
