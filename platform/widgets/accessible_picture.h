#pragma once
// The accessible interface of a picture: an image named by its design's
// accessible name, which says what it shows; a picture that only decorates
// has none and stays unnamed. A picture that a click acts on is a link whose
// press runs that click. A disabled picture reports that it is disabled.

#include <QAccessibleWidget>

namespace pf {

class Picture;

class AccessiblePicture : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit AccessiblePicture(Picture* control);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    Picture* control() const;
    bool acts() const;
};

}  // namespace pf
