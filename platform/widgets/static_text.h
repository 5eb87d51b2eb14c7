#pragma once
// The static text control: a label drawn in its own colours, with an
// optional border, wrapped at its width or kept on one line in the largest
// font that fits; clicked and doubleclicked come from the left button.

#include "platform/widgets/control_base.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

namespace pf {

// A text label. A disabled static text still draws in its own colours; it
// only lets mouse input through to what lies below. Its text wraps at the
// label's width, unless the design gives a smallest size (oneLineDownTo):
// then it stays on one line, drawn in the largest font from the design size
// down to that size (in half points) that fits the width, and a text that
// fits at none of them is cut short with "…". Such a one-line text keeps to
// the part of the label that no control stacked above it covers at either
// end, so a button laid over the end of a label never hides the text.
class StaticText : public Control<QWidget> {
public:
    explicit StaticText(const ControlDesign& spec, QWidget* parent = nullptr);
    QString Text() const { return text_; }
    void SetText(const QString& text);
    // What is drawn: the font and the text as shown (cut short or whole).
    QFont ShownFont() const;
    QString ShownText() const;
    Border BorderStyle() const { return border_; }
    void SetBorder(Border border);
    bool Centred() const { return centred_; }
    void SetCentred(bool on);
    void SetFontSpec(const FontSpec& font);

    std::function<void()> clicked;
    std::function<void()> doubleclicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void applyEnabled() override;
    void applyColours() override { update(); }

private:
    struct Line {
        QFont font;
        QString text;
    };
    Line oneLine() const;
    QRect textRect() const;
    QRect uncoveredPart(QRect area) const;

    QString text_;
    Border border_;
    bool centred_;
    bool afterDoubleClick_ = false;
};

}  // namespace pf
