#pragma once
// The text interface of a text a control shows: offsets count UTF-16 code
// units from 0, as Qt's do. A shown text has no selection and no cursor; an
// edited one overrides those. Character boxes are not told.

#include <QAccessibleInterface>
#include <QString>

namespace pf {

class ShownTextInterface : public QAccessibleTextInterface {
public:
    virtual QString shownText() const = 0;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
};

}  // namespace pf
