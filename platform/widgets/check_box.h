#pragma once
// The check box control: its caption and checked state, and `clicked` after
// the learner toggled it.

#include "platform/widgets/control_base.h"

#include <QCheckBox>
#include <QString>

#include <functional>

namespace pf {

// A check box; `clicked` runs after the learner toggled it, never for
// SetChecked.
class CheckBox : public Control<QCheckBox> {
public:
    explicit CheckBox(const ControlDesign& spec, QWidget* parent = nullptr);
    QString Text() const { return QCheckBox::text(); }
    void SetText(const QString& text) { setText(text); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on);

    std::function<void()> clicked;
};

}  // namespace pf
