#pragma once
// The accessible interface of a plain top-level window (the practice window,
// the tool windows): a window whose children are the controls that can be
// seen. A control hidden, or placed wholly outside the window (as the design
// places the holders it never shows), is not among them; one shown again is.
// The controls come topmost first, as the learner sees them stacked.

#include <QAccessibleWidget>

namespace pf {

class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Whether a child widget of the window is in its tree.
    static bool inView(const QWidget& control);

private:
    QList<QWidget*> shownControls() const;
};

}  // namespace pf
