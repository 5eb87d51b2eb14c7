// The accessible interface of a static text.

#include "platform/widgets/accessible_static_text.h"

#include "platform/widgets/static_text.h"

namespace pf {

// Gives a label's text to clients both as its name and as text content, read from the control at
// each query. shownText feeds the range and count methods of ShownTextInterface, which
// interface_cast hands out.
AccessibleStaticText::AccessibleStaticText(StaticText* control)
    : QAccessibleWidget(control, QAccessible::StaticText)
{
}

StaticText* AccessibleStaticText::control() const { return static_cast<StaticText*>(widget()); }

QString AccessibleStaticText::shownText() const { return control()->Text(); }

QString AccessibleStaticText::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString& given = control()->Design().accessibleName;
        // The given name replaces only the name: a label drawn as "Qty" and named "Quantity" still
        // has "Qty", 3 characters, as its text.
        return given.isEmpty() ? control()->Text() : given;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleStaticText::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.disabled = !control()->Enabled();
    return s;
}

void* AccessibleStaticText::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

}  // namespace pf
