#pragma once
// A window's controls made from its design: the factory that makes the
// control a design describes, the stacking of overlapping controls, the Tab
// order from the tab numbers, and ControlSet, which does all three for a
// design and finds its controls by name.

#include "platform/widgets/control_design.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace pf {

// A window's controls made from its design: created in creation order,
// stacked and put in tab order; the window then binds its members by name.
class ControlSet {
public:
    ControlSet(const std::vector<ControlDesign>& design, QWidget* parent);
    QWidget* find(const QString& name) const;  // nullptr when the design has none
    template <class T>
    void bind(const char* name, T*& member) const
    {
        member = dynamic_cast<T*>(find(QString::fromLatin1(name)));
        Q_ASSERT(member);
    }

private:
    std::vector<std::pair<QString, QWidget*>> made_;
};

// Makes the control that a design describes (a DataWindow for
// ControlKind::DataWindow, a SingleLineEdit for EditMask).
QWidget* createControl(const ControlDesign& spec, QWidget* parent);

// Stacking of overlapping controls: a control earlier in the creation
// order lies above later ones, except the controls brought to the top
// (property "bringToTop", set from the spec), which lie above all.
void stackControls(const std::vector<QWidget*>& creationOrder);
// Tab order from the controls' tab numbers (property "tabOrderNumber");
// controls with 0 are left out of the Tab chain.
void orderTabs(const std::vector<QWidget*>& controls);

}  // namespace pf
