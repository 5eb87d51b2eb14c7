#pragma once
// The accessible interface of a static text: a label whose name and text
// are the text it draws (the design's accessible name, when it gives one,
// names it instead). A disabled static text reports that it is disabled,
// though it is drawn as an enabled one.

#include "platform/widgets/accessible_text.h"

#include <QAccessibleWidget>

namespace pf {

class StaticText;

class AccessibleStaticText : public QAccessibleWidget, public ShownTextInterface {
public:
    explicit AccessibleStaticText(StaticText* control);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QString shownText() const override;

private:
    StaticText* control() const;
};

}  // namespace pf
