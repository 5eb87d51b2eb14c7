// The accessible interface of a picture.

#include "platform/widgets/accessible_picture.h"

#include "platform/widgets/pictures.h"

namespace pf {

// Answers each accessibility query from the live picture control and keeps no state of its own. A
// click handler makes the picture a link; being enabled as well makes it offer a press. Both are
// read anew at each call, so role and actions can change between two queries.
AccessiblePicture::AccessiblePicture(Picture* control) : QAccessibleWidget(control, QAccessible::Graphic) {}

Picture* AccessiblePicture::control() const { return static_cast<Picture*>(widget()); }

// A disabled picture that has a handler stays a link but offers no action.
bool AccessiblePicture::acts() const { return control()->Enabled() && static_cast<bool>(control()->clicked); }

QAccessible::Role AccessiblePicture::role() const
{
    return control()->clicked ? QAccessible::Link : QAccessible::Graphic;
}

QString AccessiblePicture::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return control()->Design().accessibleName;
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessiblePicture::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Replaces the flag the base class took from the widget, so that the control's own Enabled()
    // decides.
    s.disabled = !control()->Enabled();
    return s;
}

void* AccessiblePicture::interface_cast(QAccessible::InterfaceType t)
{
    // A void pointer cannot be adjusted later, so the cast to the exact interface base has to
    // happen here.
    if (t == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QStringList AccessiblePicture::actionNames() const
{
    return acts() ? QStringList{pressAction()} : QStringList{};
}

// A client may hold a name it read earlier, so acts() is asked again; otherwise nothing runs.
void AccessiblePicture::doAction(const QString& actionName)
{
    // The same as the learner's click on it.
    if (actionName == pressAction() && acts())
        control()->clicked();
}

QStringList AccessiblePicture::keyBindingsForAction(const QString&) const { return {}; }

QString AccessiblePicture::imageDescription() const { return text(QAccessible::Name); }

QSize AccessiblePicture::imageSize() const { return control()->size(); }

QPoint AccessiblePicture::imagePosition() const { return rect().topLeft(); }

}  // namespace pf
