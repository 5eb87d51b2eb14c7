#pragma once
// The spin control of a number edit mask: two arrow buttons at the right
// edge of the edit, and the Up and Down keys and the mouse wheel in it, step
// the number by one, never below 0 nor above the mask's largest number. The
// arrows are named for assistive technology by what they do (增大, 减小).

#include <QObject>

class QEvent;
class QToolButton;

namespace pf {

class SingleLineEdit;

class SpinControl final : public QObject {
public:
    // Attaches to the edit, which owns it.
    SpinControl(SingleLineEdit* edit, long maximum);

    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int by);
    void placeArrows();

    SingleLineEdit* edit_;
    long maximum_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace pf
