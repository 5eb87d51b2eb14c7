#pragma once
// The drawn frames that hold or mark out other controls: the group box, the
// rectangle and the sunken edge of a window's client area. They have no
// events of their own; the group box and the edge let the mouse through.

#include "platform/widgets/control_base.h"

#include <QString>
#include <QWidget>

namespace pf {

// A frame with an optional caption, drawn only when not fully transparent.
// It never takes mouse input, so it lies harmlessly below its controls.
class GroupBox : public Control<QWidget> {
public:
    explicit GroupBox(const ControlDesign& spec, QWidget* parent = nullptr);
    QString Text() const { return text_; }
    void SetText(const QString& text);
    int Transparency() const { return transparency_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void applyEnabled() override {}
    void applyColours() override { update(); }

private:
    QString text_;
    int transparency_;
};

// A filled rectangle: fill from the background colour, line from the text
// colour.
class Rectangle : public Control<QWidget> {
public:
    explicit Rectangle(const ControlDesign& spec, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void applyEnabled() override;
    void applyColours() override { update(); }
};

// The sunken edge around a window's client area, drawn above the window's
// controls (which lie inside it). It follows the window's size and takes no
// input and no focus.
class ClientEdge : public QWidget {
public:
    explicit ClientEdge(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void follow();
};

}  // namespace pf
