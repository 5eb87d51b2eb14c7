// The static text control.

#include "platform/widgets/static_text.h"

#include "platform/services/runtime.h"
#include "platform/widgets/accessible.h"
#include "platform/widgets/borders.h"
#include "platform/widgets/controls_internal.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pf {

StaticText::StaticText(const ControlDesign& spec, QWidget* parent)
    : Control<QWidget>(spec, parent), text_(spec.text), border_(spec.border), centred_(spec.centred)
{
    initControl();
}

void StaticText::SetText(const QString& text)
{
    // An unchanged text causes neither a repaint nor an announcement.
    if (text == text_)
        return;
    const QString before = text_;
    text_ = text;
    update();
    if (accessibilityListening())
        announceTextChange(*this, before, text_);
}

void StaticText::SetBorder(Border border)
{
    border_ = border;
    update();
}

void StaticText::SetCentred(bool on)
{
    centred_ = on;
    update();
}

void StaticText::SetFontSpec(const FontSpec& font)
{
    setFont(makeFont(font));
    update();
}

void StaticText::applyEnabled()
{
    // The runtime greys nothing: a disabled label keeps its look and only
    // stops taking the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled_);
}

QRect StaticText::textRect() const
{
    const int frame = borderWidth(border_);
    const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
    // Only one-line labels give way to controls above them; wrapped text uses the whole area
    // inside the border.
    return spec_.oneLineDownTo > 0 ? uncoveredPart(inside) : inside;
}

QRect StaticText::uncoveredPart(QRect area) const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return area;
    // Siblings later in the parent's list are stacked above this label.
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<StaticText*>(this)) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        if (!above || above->isHidden() || above->isWindow())
            continue;
        // A sibling's geometry is in the parent's coordinates, so it is shifted into the label's
        // own before the two are compared.
        const QRect over = above->geometry().translated(-pos()).intersected(area);
        if (over.isEmpty())
            continue;
        // Only an overlap that reaches exactly one end shortens the area, and it does so for the
        // full height. With an area from 0 to 99, a button over 80 to 99 moves the right end to
        // 79; one in the middle or across the whole width changes nothing. Later siblings are
        // measured against the area already cut.
        if (over.left() == area.left() && over.right() < area.right())
            area.setLeft(over.right() + 1);
        else if (over.right() == area.right() && over.left() > area.left())
            area.setRight(over.left() - 1);
    }
    return area;
}

StaticText::Line StaticText::oneLine() const
{
    const int width = textRect().width();
    QFont shown = font();
    const double largest = shown.pointSizeF();
    // A smallest size above the font's own is lowered to it, so the loop still tries the font
    // once.
    const double smallest = std::min(spec_.oneLineDownTo, largest);
    for (double points = largest; points >= smallest; points -= 0.5) {
        shown.setPointSizeF(points);
        if (QFontMetrics(shown).horizontalAdvance(text_) <= width)
            return {shown, text_};
    }
    // Half-point steps can miss the smallest size: from 10 down to 8.25 the loop ends at 8.5. The
    // text is then measured at 8.25 and is shortened only if it is still too wide.
    shown.setPointSizeF(smallest);
    return {shown, QFontMetrics(shown).elidedText(text_, Qt::ElideRight, width)};
}

QFont StaticText::ShownFont() const
{
    // Worked out afresh at each call, as is the shown text, so both follow the present size, font
    // and covering controls.
    return spec_.oneLineDownTo > 0 ? oneLine().font : font();
}

QString StaticText::ShownText() const
{
    return spec_.oneLineDownTo > 0 ? oneLine().text : text_;
}

void StaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    // The background has to be painted before the border and the text, or it would cover them. A
    // transparent one is skipped, which leaves what lies behind the label visible.
    if (!isTransparent(backColor_))
        painter.fillRect(all, toQColor(backColor_));
    drawBorder(painter, all, border_, palette());
    painter.setPen(toQColor(textColor_));
    const int align = Qt::AlignTop | (centred_ ? Qt::AlignHCenter : Qt::AlignLeft);
    if (spec_.oneLineDownTo > 0) {
        const Line line = oneLine();
        painter.setFont(line.font);
        painter.drawText(textRect(), align | Qt::TextSingleLine, line.text);
    } else {
        painter.setFont(font());
        painter.drawText(textRect(), align | Qt::TextWordWrap, text_);
    }
}

void StaticText::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    releaseClick(*this, *event, afterDoubleClick_, clicked);
}

void StaticText::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    doubleClick(*this, *event, afterDoubleClick_, doubleclicked);
}

}  // namespace pf
