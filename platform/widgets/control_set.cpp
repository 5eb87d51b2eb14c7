// Making, stacking and ordering a window's controls.

#include "platform/widgets/control_set.h"

#include "platform/widgets/check_box.h"
#include "platform/widgets/command_button.h"
#include "platform/widgets/datawindow.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/frames.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/pictures.h"
#include "platform/widgets/static_text.h"

#include <QVariant>

#include <algorithm>

namespace pf {

// Builds a window's controls from its list of designs. The ControlSet constructor makes the
// controls in list order through createControl, then passes the finished list to stackControls and
// to orderTabs, which read the properties that the Control base set from the design. The widgets
// belong to their Qt parent; made_ keeps plain pointers beside the design names for find.
QWidget* createControl(const ControlDesign& spec, QWidget* parent)
{
    switch (spec.kind) {
    case ControlKind::StaticText: return new StaticText(spec, parent);
    case ControlKind::CommandButton: return new CommandButton(spec, parent);
    case ControlKind::Picture: return new Picture(spec, parent);
    case ControlKind::PictureButton: return new PictureButton(spec, parent);
    case ControlKind::DropDownList: return new DropDownList(spec, parent);
    case ControlKind::ListBox: return new ListBox(spec, parent);
    case ControlKind::SingleLineEdit:
    case ControlKind::EditMask: return new SingleLineEdit(spec, parent);
    case ControlKind::MultiLineEdit: return new MultiLineEdit(spec, parent);
    case ControlKind::CheckBox: return new CheckBox(spec, parent);
    case ControlKind::GroupBox: return new GroupBox(spec, parent);
    case ControlKind::Rectangle: return new Rectangle(spec, parent);
    case ControlKind::DataWindow: return new DataWindow(spec, parent);
    }
    return nullptr;
}

void stackControls(const std::vector<QWidget*>& creationOrder)
{
    // Raising from last to first leaves the first control on top: for A, B, C the calls raise C,
    // B, then A.
    for (auto it = creationOrder.rbegin(); it != creationOrder.rend(); ++it)
        if (*it)
            (*it)->raise();
    // A second pass is needed because the first one buries flagged controls under earlier ones.
    // With B and C flagged the order from the top is B, C, A.
    for (auto it = creationOrder.rbegin(); it != creationOrder.rend(); ++it)
        if (*it && (*it)->property("bringToTop").toBool())
            (*it)->raise();
}

void orderTabs(const std::vector<QWidget*>& controls)
{
    std::vector<QWidget*> chain;
    for (QWidget* w : controls)
        if (w && w->property("tabOrderNumber").toInt() > 0)
            chain.push_back(w);
    // The stable sort keeps controls with equal tab numbers in list order.
    std::stable_sort(chain.begin(), chain.end(), [](QWidget* a, QWidget* b) {
        return a->property("tabOrderNumber").toInt() < b->property("tabOrderNumber").toInt();
    });
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

ControlSet::ControlSet(const std::vector<ControlDesign>& design, QWidget* parent)
{
    std::vector<QWidget*> order;
    order.reserve(design.size());
    for (const ControlDesign& spec : design) {
        QWidget* control = createControl(spec, parent);
        made_.emplace_back(spec.name, control);
        order.push_back(control);
    }
    stackControls(order);
    orderTabs(order);
}

QWidget* ControlSet::find(const QString& name) const
{
    // With duplicate names the control made first is found.
    for (const auto& [controlName, control] : made_)
        if (controlName == name)
            return control;
    return nullptr;
}

}  // namespace pf
