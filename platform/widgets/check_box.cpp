// The check box.

#include "platform/widgets/check_box.h"

namespace pf {

CheckBox::CheckBox(const ControlDesign& spec, QWidget* parent) : Control<QCheckBox>(spec, parent)
{
    setText(spec.text);
    setChecked(spec.checked);
    // QAbstractButton::clicked comes only from the learner (or click()),
    // after the state has changed.
    QObject::connect(this, &QCheckBox::clicked, this, [this] {
        if (clicked && forwardsEvents())
            clicked();
    });
    initControl();
}

void CheckBox::SetChecked(bool on) { setChecked(on); }

}  // namespace pf
